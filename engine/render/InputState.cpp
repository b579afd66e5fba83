/*
 * Answers key and pointer queries from function pointers a test installs, or else from SFML's live
 * keyboard and mouse; a null source restores the device.
 */
#include "render/InputState.h"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>
#include <SFML/Window/Window.hpp>

namespace {
KeyStateSource keySource = nullptr;
PointerSource pointerSource = nullptr;
} // namespace

bool isKeyHeld(int key) {
    if (keySource)
        return keySource(key);
    // Codes outside SFML's key range read as not held instead of being cast to a Key.
    if (key < 0 || key >= sf::Keyboard::KeyCount)
        return false;
    return sf::Keyboard::isKeyPressed(static_cast<sf::Keyboard::Key>(key));
}

glm::ivec2 pointerInWindow(const sf::Window& window) {
    if (pointerSource)
        return pointerSource(window);
    const sf::Vector2i position = sf::Mouse::getPosition(window);
    return glm::ivec2(position.x, position.y);
}

void setKeyStateSource(KeyStateSource source) {
    keySource = source;
}

void setPointerSource(PointerSource source) {
    pointerSource = source;
}
