/*
 * Gives both arrows the atlas's Arrow look and fixed places at height 272, the left one at x 32
 * and the right one at x 560.
 */
#include "screens/Arrows.h"

#include "gui/GSprite.h"
#include "gui/GSpriteManager.h"

void setArrowLooks(GSprite& leftArrow, GSprite& rightArrow, const GSpriteManager& icons) {
    leftArrow.setLook(icons.get("Arrow"));
    leftArrow.flipX = true;
    leftArrow.position = glm::vec3(32.0f, 272.0f, 0.0f);
    rightArrow.setLook(icons.get("Arrow"));
    rightArrow.position = glm::vec3(560.0f, 272.0f, 0.0f);
}
