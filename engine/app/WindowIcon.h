#pragma once

/// \file
/// setWindowIcon, which gives the window its icon (ProgramSetup::icon).

#include <cstddef>

namespace sf {
class Window;
} // namespace sf

/// Gives the window the icon in a PNG picture's bytes (the title bar, the task bar, the window
/// switcher), and the renderer its pixels for a window made anew. Nothing happens for no bytes,
/// or for bytes that are no picture.
void setWindowIcon(sf::Window& window, const unsigned char* png, std::size_t size);
