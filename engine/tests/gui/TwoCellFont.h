#pragma once

#include <string>

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include "render/GHandler.h"
#include "support/TestFiles.h"

// A font picture of our own in a texture slot of its own: cell 0 clear, cell 1 solid white. The
// slot is given back at the end, so that many tests fit in the 64 slots.
class TwoCellFont {
public:
    explicit TwoCellFont(const TempDir& dir) {
        sf::Image picture;
        picture.create(16, 8, sf::Color::Transparent);
        for (unsigned y = 0; y < 8; ++y)
            for (unsigned x = 8; x < 16; ++x)
                picture.setPixel(x, y, sf::Color::White);
        EXPECT_TRUE(picture.saveToFile(dir.file("Cells.png")));
        slot = theRenderer.allocTextureSlot();
        EXPECT_GE(slot, 0);
        theRenderer.loadTextureSlot(slot, dir.file("Cells.png"), 8, 8);
    }
    ~TwoCellFont() { theRenderer.slotFree[slot] = true; }
    TwoCellFont(const TwoCellFont&) = delete;
    TwoCellFont& operator=(const TwoCellFont&) = delete;

    int slot = -1;
};
