#pragma once

/// \file
/// The checks that end a start-up on a graphics driver that cannot run the engine, each with one
/// line on standard error (starting with the program's name) and exit status 1, as a display
/// without GL does. Both name what the driver offers and what is needed.

namespace sf {
class Window;
} // namespace sf

/// The window's context must be OpenGL 3.3 or newer: the shaders are written for it.
void requireOpenGL33(const sf::Window& window);
/// The scene and post programs, just loaded, must have linked.
void requireLinkedPrograms();
