// The engine tour: one page for each engine part that the game's own screens leave unused. It
// starts the engine as the game does, in the folder of the game's data files, and reads its own
// files (a model and two sounds) from ../tour/files/ or the folder given with --files.
//
//   tarnivel-tour [--files DIR] [--port PORT] [--peer HOST:PORT] [--position X,Y]
//   tarnivel-tour --pages | --version | --help
// A malformed option prints the usage and ends the tour with status 2.
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <string>

#include "Pages.h"
#include "TourLink.h"
#include "TourPage.h"
#include "app/Game.h"
#include "app/Program.h"

namespace {

struct Options {
    int port = -1;
    std::string peer;
    int x = 10;
    int y = 10;
    bool listPages = false;
    bool version = false;
    bool help = false;
};

const char* const usage =
    "usage: tarnivel-tour [--files DIR] [--port PORT] [--peer HOST:PORT] [--position X,Y]\n"
    "       tarnivel-tour --pages   (prints the pages: number, button label, the button's\n"
    "                                centre X,Y in the window, name)\n"
    "       tarnivel-tour --version | --help\n"
    "Run it in the game's data/ folder.\n";

// A whole number in [lowest, highest] and nothing else.
bool readNumber(const std::string& text, long lowest, long highest, int& number) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())))
        return false;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < lowest || value > highest)
        return false;
    number = static_cast<int>(value);
    return true;
}

bool readPosition(const std::string& text, int& x, int& y) {
    const std::size_t comma = text.find(',');
    const long widest = std::numeric_limits<int>::max();
    return comma != std::string::npos && readNumber(text.substr(0, comma), -widest, widest, x) &&
           readNumber(text.substr(comma + 1), -widest, widest, y);
}

// Reads the options; on a malformed one, problem says which and false is returned.
bool readOptions(int argc, char** argv, Options& options, std::string& problem) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--pages" || name == "--version" || name == "--help") {
            (name == "--pages"     ? options.listPages
             : name == "--version" ? options.version
                                   : options.help) = true;
            continue;
        }
        if (name != "--files" && name != "--port" && name != "--peer" && name != "--position") {
            problem = "unknown option " + name;
            return false;
        }
        if (i + 1 >= argc) {
            problem = name + " needs a value";
            return false;
        }
        const std::string value = argv[++i];
        std::string host;
        unsigned short peerPort = 0;
        bool good = true;
        if (name == "--files") {
            good = !value.empty();
            if (good)
                tourFiles = value.back() == '/' ? value : value + "/";
        } else if (name == "--port") {
            good = readNumber(value, 0, 65535, options.port);
        } else if (name == "--peer") {
            good = TourLink::readPeer(value, host, peerPort);
            options.peer = value;
        } else {
            good = readPosition(value, options.x, options.y);
        }
        if (!good) {
            problem = name + " \"" + value + "\" is not " +
                      (name == "--files"  ? "a folder"
                       : name == "--port" ? "a port from 0 to 65535"
                       : name == "--peer" ? "HOST:PORT with a port from 1 to 65535"
                                          : "X,Y in whole numbers");
            return false;
        }
    }
    // A peer needs a socket to call from: any free port does.
    if (!options.peer.empty() && options.port < 0)
        options.port = 0;
    return true;
}

// One line a page, in the order of their buttons: its number, its button's label, the button's
// centre in window pixels and its name.
void printPages() {
    for (int i = 0; i < tourPageCount; ++i) {
        const glm::ivec2 at = pageButtonCentre(i);
        std::cout << i + 1 << " " << tourPageList[i].label << " " << at.x << "," << at.y << " "
                  << tourPageList[i].name << "\n";
    }
    std::cout << std::flush;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    std::string problem;
    if (!readOptions(argc, argv, options, problem)) {
        std::cerr << "tarnivel-tour: " << problem << "\n" << usage;
        return 2;
    }
    if (options.version) {
        std::cout << "tarnivel-tour " << TARNIVEL_VERSION << std::endl;
        return 0;
    }
    if (options.help) {
        std::cout << usage << std::flush;
        return 0;
    }
    if (options.listPages) {
        printPages();
        return 0;
    }
    // The engine's start-up, as every program's: the window, the shader programs, the renderer
    // and the font from the working directory, then the pages.
    ProgramSetup setup;
    setup.name = "tarnivel-tour";
    setup.title = "Tarnivel engine tour";
    setup.x = options.x;
    setup.y = options.y;
    setup.start = [&options](Game&) -> GameState* {
        tourLink.start(options.port, options.peer);
        // Each page takes its place in tourPages in the order of the list.
        for (const TourPageEntry& page : tourPageList)
            tourPages.push_back(page.make());
        return tourPages.front();
    };
    setup.finish = [](Game& game) {
        game.setState(nullptr);
        for (TourPage* page : tourPages)
            delete page;
        tourPages.clear();
    };
    return runProgram(setup);
}
