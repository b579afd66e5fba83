#pragma once

#include <string>

#ifndef _WIN32
struct _XDisplay;
using Display = struct _XDisplay;
#endif

class Game;

namespace sf {
class Event;
class RenderWindow;
class Window;
} // namespace sf

// Opens the window, loads the shaders and the font, shows the title screen and runs the main
// loop until the window is closed. Returns the process's exit status.
int runGame();

// The start-up in pieces, for the entry function and for programs that draw as the game does
// (tests, benchmarks). openGameWindow opens the 800 by 400 window titled "Tarnivel" at (10, 10)
// with its GL context current and GLEW ready, and gives it to the renderer; loadPrograms builds
// the scene and post programs from the shader files; startRenderer sets up the renderer's GL
// state, loads the font into slot 0, takes slots 0 and 1 and adopts the 800 by 400 size.
void openGameWindow(sf::RenderWindow& window);
// What a program that draws as the game does runs before it makes its window (making one
// already talks to the display): an unfit display (displayProblem) prints its one line and
// gives false; otherwise the input globals are reset and the random generator is seeded.
bool readyForWindow();
void loadPrograms();
void startRenderer();

// The main loop: drains the window's events into the renderer and, whenever a step of 1/60 s is
// due, runs one Game::update and draws and shows one frame, until the window is closed.
void runMainLoop(sf::RenderWindow& window, Game& game);

// Hands one window event to the renderer; a Closed event sets quit.
void dispatchEvent(const sf::Event& event, sf::Window& window, bool& quit);

// Why the window cannot be opened, as the one line the program ends with: no display, or one
// whose X server has no GL extension. Empty when the display is fit; the connection it made is
// then kept open until runGame has opened the window.
std::string displayProblem();

#ifndef _WIN32
// Opens an X connection through open, trying again for two seconds while the X server turns it
// away. After displayProblem found the display fit, a connection still refused ends the program
// with one line and status 1; before, it gives null. The game's own XOpenDisplay (main.cpp)
// goes through it, so that the window library's connections are patient too.
Display* openDisplayPatiently(const char* name, Display* (*open)(const char*));
#endif
