#pragma once

class GSprite;
class GSpriteManager;
class GameInputHandler;

// The two arrows in the bottom corners of the pet-care, shop and battle screens and the action
// icon that each carries on its shaft, one for each of the screen's two keys.

// The icon atlas's arrow on both, the left one mirrored.
void setArrowLooks(GSprite& leftArrow, GSprite& rightArrow, const GSpriteManager& icons);

// Once a step: a held Left or Right hides its arrow and presses its icon down by one unit.
void placeArrowIcons(GSprite& leftArrow, GSprite& rightArrow, GSprite& leftIcon,
                     GSprite& rightIcon);

// Left and Right go on to the screen's input handler; other keys do nothing.
void forwardArrowKey(int key, GameInputHandler& handler);
