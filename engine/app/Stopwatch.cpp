/*
 * A process-wide sf::Clock, running from static initialisation, that dtimeReset restarts and
 * dtimePrint reads in microseconds.
 */
#include "app/Stopwatch.h"

#include <iostream>

#include <SFML/System/Clock.hpp>

namespace {
sf::Clock stopwatch;
}

void dtimeReset() {
    stopwatch.restart();
}

void dtimePrint() {
    std::cout << "DTIME=" << static_cast<long long>(stopwatch.getElapsedTime().asMicroseconds())
              << std::endl;
}
