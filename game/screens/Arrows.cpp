/*
 * Keeps the two corner arrows and their icons in step with the keys: setArrowLooks gives both
 * arrows their look and place, placeArrowIcons reads the held keys each step and moves the icons,
 * and forwardArrowKey turns a key press into the screen handler's onLeft or onRight.
 */
#include "screens/Arrows.h"

#include <SFML/Window/Keyboard.hpp>

#include "app/GameInputHandler.h"
#include "gui/GSprite.h"
#include "gui/GSpriteManager.h"
#include "render/InputState.h"
#include "screens/IconSprites.h"

namespace {

// Where each arrow stands, and where its icon rests on it while the key is up.
const glm::vec3 leftArrowAt(32.0f, 272.0f, 0.0f);
const glm::vec3 rightArrowAt(560.0f, 272.0f, 0.0f);
const glm::vec3 leftIconAt(120.0f, 295.0f, 0.0f);
const glm::vec3 rightIconAt(612.0f, 295.0f, 0.0f);

// A held key shifts its icon by 1 in y; a free key leaves it at rest.
glm::vec3 pressedBy(bool held) {
    return glm::vec3(0.0f, held ? 1.0f : 0.0f, 0.0f);
}

} // namespace

void setArrowLooks(GSprite& leftArrow, GSprite& rightArrow, const GSpriteManager& icons) {
    leftArrow.setLook(icons.get(iconSprite::arrow));
    leftArrow.flipX = true;
    leftArrow.position = leftArrowAt;
    rightArrow.setLook(icons.get(iconSprite::arrow));
    rightArrow.position = rightArrowAt;
}

void placeArrowIcons(GSprite& leftArrow, GSprite& rightArrow, GSprite& leftIcon,
                     GSprite& rightIcon) {
    const bool leftHeld = isKeyHeld(sf::Keyboard::Left);
    const bool rightHeld = isKeyHeld(sf::Keyboard::Right);
    // With its arrow hidden, only the icon stays shown while the key is held.
    rightArrow.visible = !rightHeld;
    leftArrow.visible = !leftHeld;
    leftIcon.position = leftIconAt + pressedBy(leftHeld);
    rightIcon.position = rightIconAt + pressedBy(rightHeld);
}

// The key is compared with SFML's key codes.
void forwardArrowKey(int key, GameInputHandler& handler) {
    if (key == sf::Keyboard::Left)
        handler.onLeft();
    else if (key == sf::Keyboard::Right)
        handler.onRight();
}
