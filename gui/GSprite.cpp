/*
 * Draws a sprite as one quad of width by height at depth -1, in two triangles, either untextured
 * or sampled between uvMin and uvMax on layer uvMin.z of its texture slot. setLook, used by the
 * copy constructor and so by scaledCopy, carries only the look (size, flip, slot and coordinates),
 * so a placed sprite can take another picture without moving.
 */
#include "gui/GSprite.h"

#include "render/GHandler.h"

// GSpriteManager::get returns a default sprite for an unknown name; with zero size its quad covers
// nothing.
GSprite::GSprite() {
    width = 0.0f;
    height = 0.0f;
}

// GElement cannot be copied, so position, colour, visibility and the tree links start at their
// defaults.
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
    const float w = width;
    const float h = height;
    if (textureSlot < 0) {
        renderer->setTexCoord(-1.0f, -1.0f);
        renderer->vertex(w, 0.0f, -1.0f);
        renderer->vertex(0.0f, 0.0f, -1.0f);
        renderer->vertex(0.0f, h, -1.0f);
        renderer->vertex(w, 0.0f, -1.0f);
        renderer->vertex(0.0f, h, -1.0f);
        renderer->vertex(w, h, -1.0f);
    } else {
        renderer->bindTextureSlot(textureSlot);
        const float layer = uvMin.z;
        // The mirrored picture swaps the u of the left and right edges.
        const float uLeft = flipX ? uvMax.x : uvMin.x;
        // With uvMin.x 0.2, uvMax.x 0.4 and flipX set, the left edge samples 0.4 and the right
        // edge 0.2.
        const float uRight = flipX ? uvMin.x : uvMax.x;
        const float vTop = uvMin.y;
        const float vBottom = uvMax.y;
        renderer->setTexCoord(uRight, vTop, layer);
        renderer->vertex(w, 0.0f, -1.0f);
        renderer->setTexCoord(uLeft, vTop, layer);
        renderer->vertex(0.0f, 0.0f, -1.0f);
        renderer->setTexCoord(uLeft, vBottom, layer);
        renderer->vertex(0.0f, h, -1.0f);
        renderer->setTexCoord(uRight, vTop, layer);
        renderer->vertex(w, 0.0f, -1.0f);
        renderer->setTexCoord(uLeft, vBottom, layer);
        renderer->vertex(0.0f, h, -1.0f);
        renderer->setTexCoord(uRight, vBottom, layer);
        renderer->vertex(w, h, -1.0f);
    }
    leaveFrame(renderer);
}

// Only the size is scaled: a 16 by 16 sprite at factor 2 becomes 32 by 32 with the same
// coordinates, so the picture stretches.
GSprite scaledCopy(const GSprite& sprite, float factor) {
    GSprite copy(sprite);
    copy.width *= factor;
    copy.height *= factor;
    return copy;
}
