#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "app/Startup.h"

class Game;
class GameState;

// What a program built on the engine gives runProgram.
struct ProgramSetup {
    // Starts the lines the program ends with when the window cannot be opened.
    std::string name = "tarnivel";
    // The window: width by height pixels, with this title, its top-left corner at (x, y) on
    // the desktop. resizable gives it a border to drag; fullscreen lets F11 switch between the
    // whole screen and the window, which comes back at the size and the place it had, with its
    // border, its icon and its cursor as they were.
    std::string title = "Tarnivel";
    int x = 10;
    int y = 10;
    int width = 800;
    int height = 400;
    bool resizable = false;
    bool fullscreen = false;
    // The samples of a pixel to ask the GL context for; the driver may give fewer.
    unsigned antialiasing = 8;
    // None of the engine's reports on standard output (services/SReport.h), nor the window
    // library's lines as the window is made; failures are printed either way.
    bool quiet = false;
    // The window's icon: a PNG picture's bytes (not owned), or none for the system's own.
    const unsigned char* icon = nullptr;
    std::size_t iconSize = 0;
    // The folder of the engine's data ("Vert.shader", "Frag.shader", "Post.shader", "Font.png",
    // "Font.txt") and the folder of the program's own files, which it names with programFile
    // (app/Startup.h). Empty: the working directory.
    std::string engineData;
    std::string programData;
    // Makes the first screen, once the window, the shader programs, the renderer and the font
    // are ready. The screen is the program's: runProgram never deletes it.
    std::function<GameState*(Game& game)> start;
    // Runs when the main loop has ended, with the last screen still current: the program leaves
    // it (game.setState(nullptr)) and deletes what it made. Then runProgram stops and frees every
    // sound and music track left in the audio registry, closes the link, deletes the game and
    // the font, and returns.
    std::function<void(Game& game)> finish;
};

// The start-up every program uses, and its shutdown: looks at the display (no display, or one
// without GL, prints one line on standard error and gives 1), opens the window patiently (an X
// server that keeps turning it away ends the program with one line and status 1), reports the
// GL context, loads the shader programs and the font, starts the renderer, makes the first
// screen and runs the main loop until the window is closed or endMainLoop is called; then the
// program's finish, the engine's shutdown (the audio registry and the link emptied while the
// libraries they use are whole), and 0. A missing shader file ends the program with status 310, a
// picture that cannot be loaded with 67.
int runProgram(const ProgramSetup& setup);

// The folder of the running program's executable, ending in a separator; empty when it cannot
// be told. A program that keeps its data beside itself gives this as its data folder.
std::string executableFolder();
