#include "services/SReport.h"

#include <iostream>

bool engineQuiet = false;

std::ostream& engineReport() {
    // Without a buffer the stream is bad, and what is written to it goes nowhere.
    static std::ostream nowhere(nullptr);
    return engineQuiet ? nowhere : std::cout;
}
