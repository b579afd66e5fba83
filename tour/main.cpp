// The engine tour: one page for each engine part that the game's own screens leave unused. It
// starts the engine as the game does, in the folder of the game's data files, and reads its own
// files (a model and two sounds) from ../tour/files/ or the folder given with --files.
//
//   tarnivel-tour [--files DIR] [--port PORT] [--peer HOST:PORT] [--position X,Y]
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/Game.h"
#include "app/Program.h"
#include "gui/GlyphTable.h"
#include "services/SAudio.h"
#include "tour/Pages.h"
#include "tour/TourLink.h"
#include "tour/TourPage.h"

namespace {

struct Options {
    int port = -1;
    std::string peer;
    int x = 10;
    int y = 10;
};

const char* const usage =
    "usage: tarnivel-tour [--files DIR] [--port PORT] [--peer HOST:PORT] [--position X,Y]\n"
    "Run it in the game's data/ folder.\n";

bool readOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc)
            return false;
        const std::string value = argv[++i];
        if (name == "--files")
            tourFiles = value.back() == '/' ? value : value + "/";
        else if (name == "--port")
            options.port = std::atoi(value.c_str());
        else if (name == "--peer")
            options.peer = value;
        else if (name != "--position" ||
                 std::sscanf(value.c_str(), "%d,%d", &options.x, &options.y) != 2)
            return false;
    }
    // A peer needs a socket to call from: any free port does.
    if (!options.peer.empty() && options.port < 0)
        options.port = 0;
    return options.port < 65536;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!readOptions(argc, argv, options)) {
        std::cerr << usage;
        return 2;
    }
    // The engine's start-up, as every program's: the window, the shader programs, the renderer
    // and the font from the working directory, then the pages.
    ProgramSetup setup;
    setup.name = "tarnivel-tour";
    setup.title = "Tarnivel engine tour";
    setup.x = options.x;
    setup.y = options.y;
    setup.start = [&options](Game&) -> GameState* {
        // The glyph description cannot name the blank (its records are cut at blanks), so words
        // would run together: the tour gives the blank the width of a narrow letter.
        glyphTable[' '].width = 3.0f;
        tourLink.start(options.port, options.peer);
        // Each page adds itself to tourPages in the order of the page buttons.
        for (TourPage* (*make)() : {makeTextPage, makeListPage, makeModelPage, makeCanvasPage,
                                    makePostPage, makeEffectsPage, makeAudioPage, makeLinkPage})
            tourPages.push_back(make());
        return tourPages.front();
    };
    setup.finish = [](Game& game) {
        game.setState(nullptr);
        for (TourPage* page : tourPages)
            delete page;
        tourPages.clear();
        audio.clear();
    };
    return runProgram(setup);
}
