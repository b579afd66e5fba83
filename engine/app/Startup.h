#pragma once

/// \file
/// The start-up in pieces, for runProgram (app/Program.h) and for programs that draw as the game
/// does (tests, benchmarks), and the main loop.

#include <string>

#include "services/DataFolders.h"

#ifndef _WIN32
struct _XDisplay;
/// The X library's connection to a display, named here without the X headers.
using Display = struct _XDisplay;
#endif

class Game;

namespace sf {
class Event;
class RenderWindow;
class Window;
} // namespace sf

/// Opens the 800 by 400 window, titled "Tarnivel" at (10, 10) unless told otherwise (another
/// size, a resize border, another antialiasing level to ask for), with its GL context current and
/// GLEW ready, and gives it to the renderer (GHandler::window), which keeps its title and its
/// border for a window made anew.
void openGameWindow(sf::RenderWindow& window, const std::string& title = "Tarnivel", int x = 10,
                    int y = 10, int width = 800, int height = 400, bool resizable = false,
                    unsigned antialiasing = 8);
/// What a program that draws as the game does runs before it makes its window (making one
/// already talks to the display): an unfit display (displayProblem) prints its one line and
/// gives false; otherwise the input globals are reset and the random generator is seeded.
bool readyForWindow();
/// Builds the scene program from "Vert.shader" and "Frag.shader" and the post program from
/// "Vert.shader" and "Post.shader", read from the engine's data (engineFile), into
/// GHandler::sceneProgram and GHandler::postProgram.
void loadPrograms();
/// Sets up the renderer's GL state, loads the font ("Font.png" from the engine's data) into
/// slot 0, takes slots 0 and 1 and adopts width by height as the window's size.
void startRenderer(int width = 800, int height = 400);

/// The main loop: drains the window's events into the renderer and, whenever a step of 1/60 s is
/// due, runs one Game::update and draws and shows one frame, until the window is closed or
/// endMainLoop is called.
void runMainLoop(sf::RenderWindow& window, Game& game);
/// Ends the main loop at the end of the current pass (the step under way, if any, is finished
/// and its frame shown). Called before the loop starts, the loop runs no pass at all.
void endMainLoop();

/// Whether F11 switches the window to the whole screen and back (ProgramSetup::fullscreen).
extern bool fullscreenKeyOn;

/// Hands one window event to the renderer; a Closed event sets quit. With fullscreenKeyOn, F11
/// toggles fullscreen instead of reaching the renderer.
void dispatchEvent(const sf::Event& event, sf::Window& window, bool& quit);

/// Why the window cannot be opened, as the one line the program ends with: no display, or one
/// whose X server has no GL extension. Empty when the display is fit; the connection it made is
/// then kept open until the window is open. Always empty on Windows.
std::string displayProblem();

#ifndef _WIN32
/// Opens an X connection through open, trying again for two seconds while the X server turns it
/// away. After displayProblem found the display fit, a connection still refused ends the program
/// with one line and status 1; before, it gives null. The XOpenDisplay that comes with
/// runProgram (app/Program.cpp) goes through it, so that the window library's connections are
/// patient too. It first ignores SIGPIPE for the whole program, so that a server that drops the
/// connection fails the open instead of ending the program.
Display* openDisplayPatiently(const char* name, Display* (*open)(const char*));
#endif
