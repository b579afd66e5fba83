#pragma once

namespace sf {
class Event;
class Window;
} // namespace sf

// Opens the window, loads the shaders and the font, shows the title screen and runs the main
// loop until the window is closed. Returns the process's exit status.
int runGame();

// Hands one window event to the renderer; a Closed event sets quit.
void dispatchEvent(const sf::Event& event, sf::Window& window, bool& quit);

// Whether a display can be opened for the window.
bool displayAvailable();
