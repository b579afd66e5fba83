#pragma once

/// \file
/// ProgramSetup and runProgram, the start-up every program on the engine uses.

#include <cstddef>
#include <functional>
#include <string>

#include "app/Startup.h"

class Game;
class GameState;

/// What a program built on the engine gives runProgram.
struct ProgramSetup {
    /// Starts the engine's one-line reports of a problem on standard error: a display that cannot
    /// be used, a graphics driver that cannot run the engine, a shader file, a picture or an atlas
    /// description that cannot be used (each of which ends the program), a missing audio device.
    /// The renderer keeps it in GHandler::programName.
    std::string name = "tarnivel";
    /// The window: width by height pixels, with this title, its top-left corner at (x, y) on
    /// the desktop.
    std::string title = "Tarnivel";
    int x = 10;       ///< the window's left edge on the desktop, in pixels
    int y = 10;       ///< the window's top edge on the desktop, in pixels
    int width = 800;  ///< the window's width in pixels, and the layout's at start
    int height = 400; ///< the window's height in pixels, and the layout's at start
    /// Gives the window a border to drag: it may be resized, and the layout follows its size.
    bool resizable = false;
    /// Lets F11 switch between the whole screen and the window, which comes back at the size and
    /// the place it had, with its border, its icon and its cursor as they were; F11 then never
    /// reaches the screens.
    bool fullscreen = false;
    /// The samples of a pixel to ask the GL context for; the driver may give fewer, and the
    /// context report's "antialiasing level:" says how many it gave.
    unsigned antialiasing = 8;
    /// A healthy start prints nothing: none of the engine's reports on standard output
    /// (services/SReport.h), the context report and the window's size included, nor the window
    /// library's lines as the window is made. Failures are printed either way, a failed start's
    /// line after the window library's.
    bool quiet = false;
    /// The window's icon: a PNG picture's bytes (not owned), or none for the system's own.
    /// Bytes that are no picture leave the system's icon too.
    const unsigned char* icon = nullptr;
    std::size_t iconSize = 0; ///< the count of bytes at icon
    /// The folder of the engine's data ("Vert.shader", "Frag.shader", "Post.shader", "Font.png",
    /// "Font.txt"), which engineFile puts in front of a name (services/DataFolders.h). Empty: the
    /// working directory; a separator is added at the end when it has none.
    std::string engineData;
    /// The folder of the program's own files, which it names with programFile
    /// (services/DataFolders.h). Empty: the working directory; a separator is added at the end
    /// when it has none.
    std::string programData;
    /// Makes the first screen, once the window, the shader programs, the renderer and the font
    /// are ready. The screen is the program's: runProgram never deletes it. Unset: no screen.
    std::function<GameState*(Game& game)> start;
    /// Runs when the main loop has ended, with the last screen still current: the program leaves
    /// it (game.setState(nullptr)) and deletes what it made. Then runProgram stops and frees every
    /// sound and music track left in the audio registry, closes the link, deletes the game and
    /// the font, and returns.
    std::function<void(Game& game)> finish;
};

/// The start-up every program uses, and its shutdown: looks at the display (no display, or one
/// without GL, prints one line on standard error and gives 1), opens the window patiently (an X
/// server that keeps turning it away ends the program with one line and status 1), reports the
/// GL context, checks that it is OpenGL 3.3 or newer, loads the shader programs and checks that
/// they link, starts the renderer (the font in texture slot 0, slot 1 kept free, the layout at
/// the window's size), reads the glyph description, makes the first screen and runs the main
/// loop until the window is closed or endMainLoop is called; then the program's finish, the
/// engine's shutdown (the audio registry and the link emptied while the libraries they use are
/// whole), and 0. A driver below OpenGL 3.3 or shader programs that do not link end the program
/// with status 1, a shader file that is missing or empty with 310, a picture that cannot be
/// loaded with 67.
int runProgram(const ProgramSetup& setup);

/// The folder of the running program's executable, ending in a separator; empty when it cannot
/// be told. A program that keeps its data beside itself gives this as its data folder.
std::string executableFolder();
