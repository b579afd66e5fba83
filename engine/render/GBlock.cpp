/*
 * A panel backed by an RGBA canvas in memory. The constructor takes a texture slot. createCanvas
 * sizes the canvas and the slot's texture. setPixel writes into the canvas, and upload copies the
 * whole made area into layer 0, making the canvas first if needed. madeWidth and madeHeight keep
 * the made size, so the size fields may change without moving writes past the buffer.
 */
#include "render/GBlock.h"

#include <iostream>

#include "render/GHandler.h"
#include "services/SReport.h"

GBlock::GBlock() {
    textureSlot = theRenderer.allocTextureSlot();
    engineReport() << textureSlot << std::endl;
    uvMin = glm::vec2(0.0f, 0.0f);
    uvMax = glm::vec2(1.0f, 1.0f);
    width = 128.0f;
    height = 128.0f;
}

GBlock::~GBlock() = default;

void GBlock::createCanvas() {
    // A negative size makes an empty canvas rather than a huge one.
    madeWidth = canvasWidth > 0 ? canvasWidth : 0;
    madeHeight = canvasHeight > 0 ? canvasHeight : 0;
    // A size of 0 in either direction leaves the canvas empty, and upload then copies nothing.
    canvas.assign(static_cast<std::size_t>(madeWidth) * static_cast<std::size_t>(madeHeight) * 4,
                  0);
    made = true;
    theRenderer.createBlankSlotTexture(textureSlot, madeWidth, madeHeight, 1);
    dirty = true;
}

void GBlock::setPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                      std::uint8_t a) {
    if (!made || x < 0 || y < 0 || x >= canvasWidth || y >= canvasHeight)
        return;
    // The canvas as made may be smaller than the size asked for since.
    if (x >= madeWidth || y >= madeHeight)
        return;
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(madeWidth);
    // At x = 2, y = 1 on a canvas 128 wide, the pixel starts at byte (128 + 2) * 4 = 520.
    const std::size_t at = (row + static_cast<std::size_t>(x)) * 4;
    canvas[at] = r;
    canvas[at + 1] = g;
    canvas[at + 2] = b;
    canvas[at + 3] = a;
    dirty = true;
}

void GBlock::upload() {
    if (!made)
        createCanvas();
    if (!dirty || canvas.empty())
        return;
    theRenderer.updateSlotRegion(
        textureSlot, glm::vec2(0.0f, 0.0f),
        glm::vec2(static_cast<float>(madeWidth), static_cast<float>(madeHeight)), 0, canvas.data());
}
