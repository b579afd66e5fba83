#pragma once

/// \file
/// The keyboard and pointer as the game reads them between events: the real devices, unless a
/// test has put its own source in front of them.

#include <glm/glm.hpp>

namespace sf {
class Window;
}

/// Whether the key (an sf::Keyboard::Key code) is held down right now. Read it where it is
/// needed, once per step.
bool isKeyHeld(int key);
/// The pointer position in pixels relative to the window.
glm::ivec2 pointerInWindow(const sf::Window& window);

/// What answers isKeyHeld in place of the keyboard.
using KeyStateSource = bool (*)(int key);
/// What answers pointerInWindow in place of the mouse.
using PointerSource = glm::ivec2 (*)(const sf::Window& window);
/// Puts a source in front of the keyboard, or of the pointer. A null source restores the real
/// device.
///@{
void setKeyStateSource(KeyStateSource source);
void setPointerSource(PointerSource source);
///@}
