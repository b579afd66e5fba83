#pragma once

/// \file
/// GBlock, a panel that shows a pixel canvas.

#include <cstdint>
#include <vector>

#include "gui/GForm.h"

/// A panel that shows a pixel canvas held in memory, uploaded into a texture slot of its own.
/// The canvas is RGBA, row by row from the top, and is layer 0 of the slot.
class GBlock : public GForm {
public:
    /// Takes a texture slot (GHandler::allocTextureSlot) and prints its number; with none free
    /// its textureSlot is -1 and it draws a plain panel. It starts 128 by 128 units.
    GBlock();
    /// Releases the pixels; the texture slot stays taken.
    ~GBlock() override;

    /// (Re)allocates the canvas at the canvas size, all zero, and gives the slot a blank white
    /// texture of that size.
    void createCanvas();
    /// Sets one pixel of the canvas. Does nothing before the canvas exists or outside it.
    void setPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    /// Copies the canvas into the texture, creating the canvas first when it does not exist.
    void upload();

    int canvasWidth = 128;  ///< the width in pixels that createCanvas makes the canvas
    int canvasHeight = 128; ///< the height in pixels that createCanvas makes the canvas
    /// The canvas has changed since it was made. Left set by upload, so every upload copies.
    bool dirty = true;

    /// The canvas's bytes, RGBA row by row. Empty until the canvas is made.
    const std::vector<std::uint8_t>& pixels() const { return canvas; }

private:
    std::vector<std::uint8_t> canvas;
    /// The size the canvas and its texture were made at: the size fields may change later, and
    /// reads and writes of the canvas keep to what was made.
    int madeWidth = 0;
    int madeHeight = 0;
    bool made = false;
};
