/*
 * Tests a pixel block element. It takes the lowest free texture slot when made and keeps a canvas
 * of RGBA bytes that exists only after createCanvas or upload. It writes pixels only inside the
 * canvas as made, and it shows that canvas in the frame through upload and the renderer.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/GBlock.h"
#include "render/GHandler.h"
#include "support/GlTestContext.h"

namespace {

// Slots are never given back by a block; the fixture gives back the ones each test took.
using GBlockTest = GlTest;

TEST_F(GBlockTest, TakesASlotOfItsOwnAndShowsAllOfIt) {
    // The lowest index still free when the test began is the slot the block should take; its
    // constructor prints that number.
    const int expected = static_cast<int>(
        std::find(std::begin(slotsBefore), std::end(slotsBefore), true) - std::begin(slotsBefore));
    testing::internal::CaptureStdout();
    GBlock block;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::to_string(expected) + "\n");
    EXPECT_EQ(block.textureSlot, expected);
    EXPECT_FALSE(theRenderer.slotFree[expected]);
    EXPECT_EQ(block.layer, -1);
    EXPECT_EQ(block.uvMin, glm::vec2(0, 0));
    EXPECT_EQ(block.uvMax, glm::vec2(1, 1));
    EXPECT_EQ(block.width, 128);
    EXPECT_EQ(block.height, 128);
    EXPECT_EQ(block.canvasWidth, 128);
    EXPECT_EQ(block.canvasHeight, 128);
    EXPECT_TRUE(block.dirty);
    EXPECT_TRUE(block.pixels().empty());
}

TEST_F(GBlockTest, SetPixelWritesOnlyInsideTheCanvas) {
    testing::internal::CaptureStdout();
    GBlock block;
    testing::internal::GetCapturedStdout();
    block.setPixel(0, 0, 1, 2, 3, 4); // before the canvas exists
    EXPECT_TRUE(block.pixels().empty());

    block.createCanvas();
    ASSERT_EQ(block.pixels().size(), 128u * 128u * 4u);
    // Cleared so that the out-of-range writes below can be shown not to mark the block as changed.
    block.dirty = false;
    for (const glm::ivec2& outside : {glm::ivec2(128, 0), glm::ivec2(0, 128), glm::ivec2(-1, 0),
                                      glm::ivec2(0, -1), glm::ivec2(100000, 100000)})
        block.setPixel(outside.x, outside.y, 1, 2, 3, 4);
    EXPECT_TRUE(std::all_of(block.pixels().begin(), block.pixels().end(),
                            [](std::uint8_t b) { return b == 0; }));
    EXPECT_FALSE(block.dirty);

    block.setPixel(127, 127, 1, 2, 3, 4);
    block.setPixel(1, 0, 5, 6, 7, 8);
    const std::vector<std::uint8_t>& p = block.pixels();
    // Rows hold 128 pixels of 4 bytes each: (127, 127) starts at byte (127 * 128 + 127) * 4 =
    // 65532, which is the last four bytes, and (1, 0) starts at byte 4.
    EXPECT_EQ(std::vector<std::uint8_t>(p.end() - 4, p.end()),
              (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(std::vector<std::uint8_t>(p.begin() + 4, p.begin() + 8),
              (std::vector<std::uint8_t>{5, 6, 7, 8}));
    EXPECT_TRUE(block.dirty);

    // A larger size asked for after the canvas was made: the canvas as made is the bound.
    block.canvasWidth = block.canvasHeight = 256;
    // The canvas is still 128 by 128, so this write is ignored; only after createCanvas does (200,
    // 200) land at byte (200 * 256 + 200) * 4 = 205600.
    block.setPixel(200, 200, 1, 2, 3, 4);
    EXPECT_EQ(p.size(), 128u * 128u * 4u);
    block.createCanvas();
    block.setPixel(200, 200, 1, 2, 3, 4);
    EXPECT_EQ(p[(200 * 256 + 200) * 4], 1);
}

TEST_F(GBlockTest, APixelSetOnTheCanvasShowsInTheFrame) {
    testing::internal::CaptureStdout();
    GBlock block;
    testing::internal::GetCapturedStdout();
    // Canvas pixel (x, y) lands at window pixel (100 + x, 100 + y): (10, 20) at (110, 120) and
    // (127, 127) at (227, 227).
    block.position = glm::vec3(100, 100, 0);
    block.setPixel(10, 20, 255, 0, 0, 255); // no canvas yet: lost
    block.upload();                         // makes the canvas, all clear
    block.setPixel(10, 20, 255, 0, 0, 255);
    block.setPixel(127, 127, 0, 255, 0, 255);
    // Alpha 128 blends blue at about half strength over the clear frame.
    block.setPixel(64, 0, 0, 0, 255, 128);
    block.upload();
    theRenderer.layerElements[0] = {&block};
    renderFrame();
    EXPECT_EQ(pixelAt(110, 120), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(pixelAt(227, 227), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(pixelAt(111, 120), glm::u8vec4(0, 0, 0, 0)); // a clear canvas pixel
    const glm::u8vec4 half = pixelAt(164, 100);            // blended at half strength
    EXPECT_EQ(half.r, 0);
    EXPECT_NEAR(half.b, 128, 1);

    // Every upload copies the canvas again.
    block.setPixel(10, 20, 0, 0, 255, 255);
    block.upload();
    renderFrame();
    EXPECT_EQ(pixelAt(110, 120), glm::u8vec4(0, 0, 255, 255));
    // The dirty flag is not cleared by upload.
    EXPECT_TRUE(block.dirty);
}

} // namespace
