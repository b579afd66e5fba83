#pragma once

#include <glm/glm.hpp>

namespace sf {
class Window;
}

// The keyboard and pointer as the game reads them between events: the real devices, unless a
// test has put its own source in front of them.

// Whether the key (an sf::Keyboard::Key code) is held down right now.
bool isKeyHeld(int key);
// The pointer position in pixels relative to the window.
glm::ivec2 pointerInWindow(const sf::Window& window);

using KeyStateSource = bool (*)(int key);
using PointerSource = glm::ivec2 (*)(const sf::Window& window);
// A null source restores the real device.
void setKeyStateSource(KeyStateSource source);
void setPointerSource(PointerSource source);
