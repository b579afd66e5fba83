#include "services/SReport.h"

#include <iostream>
#include <sstream>

#include <SFML/System/Err.hpp>

bool engineQuiet = false;

namespace {

std::ostringstream& keptLibraryLines() {
    static std::ostringstream kept;
    return kept;
}

// The library's own buffer while its lines are kept; null while they go straight through.
std::streambuf* libraryBuffer = nullptr;

void endKeeping(bool print) {
    if (!libraryBuffer)
        return;
    sf::err().rdbuf(libraryBuffer);
    libraryBuffer = nullptr;
    if (print)
        std::cerr << keptLibraryLines().str() << std::flush;
    keptLibraryLines().str("");
}

} // namespace

std::ostream& engineReport() {
    // Without a buffer the stream is bad, and what is written to it goes nowhere.
    static std::ostream nowhere(nullptr);
    return engineQuiet ? nowhere : std::cout;
}

void holdLibraryLines() {
    if (!libraryBuffer)
        libraryBuffer = sf::err().rdbuf(keptLibraryLines().rdbuf());
}

void passLibraryLines() {
    endKeeping(!engineQuiet);
}

void printLibraryLines() {
    endKeeping(true);
}
