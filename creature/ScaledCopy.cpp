/*
 * Copies the sprite and multiplies its width and height by factor.
 */
#include "creature/ScaledCopy.h"

GSprite scaledCopy(const GSprite& sprite, float factor) {
    GSprite copy(sprite);
    copy.width *= factor;
    copy.height *= factor;
    return copy;
}
