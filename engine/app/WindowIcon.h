#pragma once

/// \file
/// setWindowIcon, which gives the window its icon (ProgramSetup::icon).

#include <cstddef>

namespace sf {
class Window;
} // namespace sf

/// Gives the window the icon in a PNG picture's bytes (the title bar, the task bar, the window
/// switcher), and the renderer its pixels for a window made anew. No bytes, or bytes that are no
/// picture, leave the window as it is, and a window made anew gets no icon.
void setWindowIcon(sf::Window& window, const unsigned char* png, std::size_t size);
