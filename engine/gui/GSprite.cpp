/*
 * Draws an atlas picture as a single quad in the element's frame, plain or textured. setLook and
 * the copy constructor carry only the look from another sprite. scaledCopy starts from such a copy
 * and enlarges its size.
 */
#include "gui/GSprite.h"

#include "render/GHandler.h"

GSprite::GSprite() {
    width = 0.0f;
    height = 0.0f;
}

// Starts from a default GElement, so position, colour and children are not taken from other.
GSprite::GSprite(const GSprite& other) : GElement() {
    setLook(other);
}

void GSprite::setLook(const GSprite& other) {
    width = other.width;
    height = other.height;
    flipX = other.flipX;
    textureSlot = other.textureSlot;
    uvMin = other.uvMin;
    uvMax = other.uvMax;
}

void GSprite::draw(GHandler* renderer) {
    drawShapeAndChildren(renderer);
}

void GSprite::drawShape(GHandler* renderer) {
    enterFrame(renderer);
    const glm::vec2 size(width, height);
    if (textureSlot < 0) {
        // Without a slot, no texture is bound and the quad is plain.
        renderer->rectangle(glm::vec2(0.0f), size, -1.0f, glm::vec2(-1.0f), glm::vec2(-1.0f), 0.0f);
    } else {
        renderer->bindTextureSlot(textureSlot);
        // The mirrored picture swaps the u of the left and right edges.
        const float uLeft = flipX ? uvMax.x : uvMin.x;
        const float uRight = flipX ? uvMin.x : uvMax.x;
        // The array layer comes from uvMin.z; uvMax.z is never read.
        renderer->rectangle(glm::vec2(0.0f), size, -1.0f, glm::vec2(uLeft, uvMin.y),
                            glm::vec2(uRight, uvMax.y), uvMin.z);
    }
    leaveFrame(renderer);
}

GSprite scaledCopy(const GSprite& sprite, float factor) {
    GSprite copy(sprite);
    copy.width *= factor;
    copy.height *= factor;
    return copy;
}
