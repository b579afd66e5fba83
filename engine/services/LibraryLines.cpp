#include "services/LibraryLines.h"

#include <iostream>
#include <sstream>

#include <SFML/System/Err.hpp>

#include "services/SReport.h"

namespace {

std::ostringstream& keptLines() {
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
        std::cerr << keptLines().str() << std::flush;
    keptLines().str("");
}

} // namespace

void holdLibraryLines() {
    if (!libraryBuffer)
        libraryBuffer = sf::err().rdbuf(keptLines().rdbuf());
}

void passLibraryLines() {
    endKeeping(!engineQuiet);
}

void printLibraryLines() {
    endKeeping(true);
}
