/*
 * Tests how the global renderer loads pictures into numbered texture slots, each one a 2D texture
 * array. An image cut into cells becomes one layer per whole cell, and an image with no cell size
 * becomes a single layer. Slots are handed out lowest first, and binding a different slot while
 * drawing flushes the batch. Blank textures and region updates must write the expected bytes, and
 * an unloadable picture ends the process with status 67. Images come from writeCoordinateImage and
 * contents are read back through slotTexels, which binds behind the renderer and so resets
 * boundSlot.
 */
#include <GL/glew.h>

#include <algorithm>
#include <string>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include "render/GHandler.h"
#include "support/GlTestContext.h"
#include "support/TestFiles.h"

namespace {

// An image whose pixel (x, y) is (x, y, 7, 255): every pixel tells where it came from.
std::string writeCoordinateImage(const TempDir& dir, unsigned w, unsigned h) {
    sf::Image image;
    // The coordinates are cast to 8 bits and would wrap above 255; the images here are at most 128
    // wide, so every value stays exact.
    image.create(w, h);
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x)
            image.setPixel(x, y, sf::Color(sf::Uint8(x), sf::Uint8(y), 7, 255));
    const std::string path = dir.file("coords.png");
    image.saveToFile(path);
    return path;
}

std::vector<sf::Uint8> slotTexels(int slot, glm::ivec3 size) {
    // Room for every layer as RGBA bytes, ordered layer by layer and then row by row, the order in
    // which glGetTexImage writes the array.
    std::vector<sf::Uint8> texels(static_cast<std::size_t>(size.x * size.y * size.z * 4));
    glBindTexture(GL_TEXTURE_2D_ARRAY, theRenderer.slotTextures[slot]);
    // A pack alignment of 1 keeps rows tightly packed, so the index arithmetic in the tests holds
    // for any width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // The renderer's cached binding is now stale, so -1 makes its next bindTextureSlot bind again.
    theRenderer.boundSlot = -1;
    return texels;
}

class TextureSlotTest : public GlTest {
protected:
    // Each test starts as the game does: only slots 0 and 1 taken.
    void SetUp() override {
        GlTest::SetUp();
        // Slots 0 and 1 keep their state; every later slot is freed, so loads from earlier tests
        // do not shift the numbers handed out.
        std::fill(std::begin(theRenderer.slotFree) + 2, std::end(theRenderer.slotFree), true);
    }
    TempDir dir;
};

TEST_F(TextureSlotTest, AnImageCutIntoCellsBecomesOneLayerPerCell) {
    const std::string path = writeCoordinateImage(dir, 128, 64);
    testing::internal::CaptureStdout();
    theRenderer.loadTextureSlot(5, path, 8, 8);
    // 128 / 8 gives 16 cells across and 64 / 8 gives 8 down, so the texture has 128 layers of 8 by
    // 8.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "A=16 B=8\n");
    EXPECT_FALSE(theRenderer.slotFree[5]);
    EXPECT_EQ(theRenderer.textureSize[5], glm::vec3(8, 8, 128));
    // After loading, no slot is recorded as bound, because loading changed the GL binding.
    EXPECT_EQ(theRenderer.boundSlot, -1);

    const std::vector<sf::Uint8> texels = slotTexels(5, {8, 8, 128});
    // The cell in the second cell row, third column is layer 18; check its corners.
    const auto texel = [&](int layer, int x, int y) {
        // Layer-major RGBA offset: for example, layer 18 at (0, 0) starts at 18 * 8 * 8 * 4 =
        // 4608.
        const std::size_t at = ((static_cast<std::size_t>(layer) * 8 + y) * 8 + x) * 4;
        return glm::ivec3(texels[at], texels[at + 1], texels[at + 2]);
    };
    // Layer 18 is cell column 18 % 16 = 2 and row 18 / 16 = 1, so its corners come from image
    // pixels (16, 8) and (23, 15).
    EXPECT_EQ(texel(18, 0, 0), glm::ivec3(16, 8, 7));
    EXPECT_EQ(texel(18, 7, 7), glm::ivec3(23, 15, 7));
    // Checks one interior texel of every layer against the same columns-first numbering.
    for (int layer = 0; layer < 128; ++layer)
        ASSERT_EQ(texel(layer, 3, 5), glm::ivec3(layer % 16 * 8 + 3, layer / 16 * 8 + 5, 7));
}

TEST_F(TextureSlotTest, PartialCellsAtTheEdgesAreDropped) {
    const std::string path = writeCoordinateImage(dir, 100, 70);
    testing::internal::CaptureStdout();
    theRenderer.loadTextureSlot(6, path, 32, 32);
    // 100 / 32 gives 3 whole cells across (96 pixels) and 70 / 32 gives 2 down (64 pixels); the
    // leftover strips are dropped.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "A=3 B=2\n");
    EXPECT_EQ(theRenderer.textureSize[6], glm::vec3(32, 32, 6));
    const std::vector<sf::Uint8> texels = slotTexels(6, {32, 32, 6});
    // Texel (31, 31) of layer 5, the cell at column 2 and row 1, must come from image pixel (95,
    // 63), the last pixel inside the cut.
    const std::size_t lastTexel = (((5 * 32) + 31) * 32 + 31) * 4;
    EXPECT_EQ(texels[lastTexel], 95);
    EXPECT_EQ(texels[lastTexel + 1], 63);
}

TEST_F(TextureSlotTest, AnImageLoadedWholeIsOneLayer) {
    const std::string path = writeCoordinateImage(dir, 40, 20);
    // A cell size of 0 in either direction loads the whole picture as one layer and prints
    // nothing.
    for (const auto& cells : {std::pair<int, int>{0, 16}, {16, 0}, {0, 0}}) {
        testing::internal::CaptureStdout();
        theRenderer.loadTextureSlot(7, path, cells.first, cells.second);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(theRenderer.textureSize[7], glm::vec3(40, 20, 1));
    }
    const std::vector<sf::Uint8> texels = slotTexels(7, {40, 20, 1});
    // The last texel, (39, 19), must hold its own coordinates, so the picture was neither cropped
    // nor scaled.
    EXPECT_EQ(texels[(19 * 40 + 39) * 4], 39);
    EXPECT_EQ(texels[(19 * 40 + 39) * 4 + 1], 19);
}

TEST_F(TextureSlotTest, SlotsAreHandedOutLowestFirstAfterTheFontSlots) {
    // SetUp left only 0 and 1 taken, so allocation starts at 2 and returns the lowest free slot
    // each time.
    EXPECT_EQ(theRenderer.allocTextureSlot(), 2);
    EXPECT_EQ(theRenderer.allocTextureSlot(), 3);
    theRenderer.loadTextureSlot(4, writeCoordinateImage(dir, 8, 8), 0, 0);
    EXPECT_EQ(theRenderer.allocTextureSlot(), 5) << "loading takes a slot";
    // Takes every remaining slot; once none is left, -1 keeps being returned.
    while (theRenderer.allocTextureSlot() != -1) {
    }
    EXPECT_EQ(theRenderer.allocTextureSlot(), -1);
}

TEST_F(TextureSlotTest, BindingFlushesOnlyWhenTheSlotChangesWhileDrawing) {
    // Applying the first layer and setting drawing directly puts the renderer in the state it has
    // during a frame.
    theRenderer.applyLayer(theRenderer.layers[0]);
    theRenderer.drawing = true;
    theRenderer.bindTextureSlot(2);
    for (int i = 0; i < 3; ++i)
        theRenderer.vertex(0, 0, 0);
    theRenderer.bindTextureSlot(2);
    EXPECT_EQ(theRenderer.batch.size(), 1u) << "the bound slot again costs nothing";
    theRenderer.bindTextureSlot(3);
    EXPECT_TRUE(theRenderer.batch.empty()) << "drawn with slot 2 before slot 3 is bound";
    EXPECT_EQ(theRenderer.boundSlot, 3);

    // Outside a frame a change of slot does not flush.
    theRenderer.drawing = false;
    for (int i = 0; i < 3; ++i)
        theRenderer.vertex(0, 0, 0);
    theRenderer.bindTextureSlot(4);
    // Without drawing, the pending vertices stay in the batch; they are cleared by hand so they do
    // not reach a later draw.
    EXPECT_EQ(theRenderer.batch.size(), 1u);
    theRenderer.batch.clear();

    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D_ARRAY, &bound);
    // Binding leaves the slot's texture bound in GL with nearest filtering, repeat wrapping and
    // anisotropy 1.
    EXPECT_EQ(static_cast<GLuint>(bound), theRenderer.slotTextures[4]);
    GLint filter = 0, wrap = 0;
    glGetTexParameteriv(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, &filter);
    glGetTexParameteriv(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(filter, GL_NEAREST);
    EXPECT_EQ(wrap, GL_REPEAT);
    GLfloat anisotropy = 0;
    glGetTexParameterfv(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
    EXPECT_EQ(anisotropy, 1.0f);

    // Loading elsewhere replaces the binding, so the same slot binds again.
    theRenderer.loadTextureSlot(5, writeCoordinateImage(dir, 8, 8), 0, 0);
    // Loading slot 5 rebound GL, so asking for slot 4 again must bind it again even though it was
    // the last slot requested.
    theRenderer.bindTextureSlot(4);
    glGetIntegerv(GL_TEXTURE_BINDING_2D_ARRAY, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), theRenderer.slotTextures[4]);
}

TEST_F(TextureSlotTest, BlankTexturesAndRegionUpdates) {
    // Slot 8 becomes a 4 by 2 texture with 2 layers, every byte 255.
    theRenderer.createBlankSlotTexture(8, 4, 2, 2);
    std::vector<sf::Uint8> texels = slotTexels(8, {4, 2, 2});
    EXPECT_TRUE(std::all_of(texels.begin(), texels.end(), [](sf::Uint8 b) { return b == 255; }));

    const sf::Uint8 region[2 * 1 * 4] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The expected bytes land at column 1 of row 1 in layer 1, two texels wide, so the corners
    // (1.5, 1.0) and (3.9, 2.0) act as columns 1 to 3 and rows 1 to 2.
    theRenderer.updateSlotRegion(8, glm::vec2(1.5f, 1.0f), glm::vec2(3.9f, 2.0f), 1, region);
    EXPECT_EQ(theRenderer.boundSlot, -1);
    texels = slotTexels(8, {4, 2, 2});
    const std::size_t at = ((1 * 2 + 1) * 4 + 1) * 4; // layer 1, row 1, column 1
    EXPECT_EQ(std::vector<sf::Uint8>(texels.begin() + at, texels.begin() + at + 8),
              std::vector<sf::Uint8>(region, region + 8));
    // The texels just before and just after the region keep 255, so nothing outside the region was
    // written.
    EXPECT_EQ(texels[at - 4], 255);
    EXPECT_EQ(texels[at + 8], 255);
}

TEST_F(TextureSlotTest, AnImageThatCannotBeLoadedEndsTheProgramWith67) {
    // One line names the picture, its folder and the image library's reason.
    EXPECT_EXIT(theRenderer.loadTextureSlot(9, dir.file("missing.png"), 0, 0),
                testing::ExitedWithCode(67),
                "tarnivel: the picture missing.png cannot be loaded from the folder /[^\n]* "
                "[(]Failed to load image [^\n]*[)]\n");
    // A file that exists but is not an image fails the same way, with whatever reason the library
    // gives, even when a cell size is set.
    writeFile(dir.file("broken.png"), "not a picture");
    EXPECT_EXIT(theRenderer.loadTextureSlot(9, dir.file("broken.png"), 8, 8),
                testing::ExitedWithCode(67),
                "tarnivel: the picture broken.png cannot be loaded from the folder /[^\n]* "
                "[(][^\n]+[)]\n");
    // Another program on the engine puts its own name first.
    EXPECT_EXIT(
        {
            theRenderer.programName = "hello";
            theRenderer.loadTextureSlot(9, dir.file("missing.png"), 0, 0);
        },
        testing::ExitedWithCode(67), "(^|\n)hello: the picture missing.png cannot be loaded");
}

TEST_F(TextureSlotTest, TexturedGeometryIsTintedByItsColour) {
    theRenderer.loadTextureSlot(10, writeCoordinateImage(dir, 100, 100), 0, 0);
    struct TexturedQuad : GElement {
        void draw(GHandler* renderer) override {
            renderer->bindTextureSlot(10);
            renderer->setColour(1.0f, 0.5f, 1.0f, 1.0f);
            const float corners[6][2] = {{1, 0}, {0, 0}, {0, 1}, {1, 0}, {0, 1}, {1, 1}};
            for (const auto& c : corners) {
                renderer->setTexCoord(c[0], c[1], 0.0f);
                renderer->vertex(100 + 100 * c[0], 100 + 100 * c[1], 0);
            }
        }
    } quad;
    theRenderer.layerElements[0] = {&quad};
    renderFrame();
    // Pixel (160, 130) lies 60 and 30 pixels into the quad, on texel (60, 30) with colour (60, 30,
    // 7); the tint of 1, 0.5, 1 halves green, giving (60, 15, 7).
    const glm::u8vec4 pixel = pixelAt(160, 130);
    EXPECT_EQ(pixel.r, 60);
    EXPECT_EQ(pixel.g, 15);
    EXPECT_EQ(pixel.b, 7);
}

} // namespace

namespace {

// Pixel art is magnified by whole factors; every screen pixel must show exactly one texel.
TEST_F(TextureSlotTest, MagnifiedTexelsStaySharp) {
    // A 4 by 4 checkerboard whose black squares are where x + y is even.
    sf::Image checks;
    checks.create(4, 4);
    for (unsigned y = 0; y < 4; ++y)
        for (unsigned x = 0; x < 4; ++x)
            checks.setPixel(x, y, (x + y) % 2 ? sf::Color::White : sf::Color::Black);
    checks.saveToFile(dir.file("checks.png"));
    theRenderer.loadTextureSlot(11, dir.file("checks.png"), 0, 0);
    struct Magnified : GElement {
        void draw(GHandler* renderer) override {
            renderer->bindTextureSlot(11);
            renderer->setColour(1, 1, 1, 1);
            const float corners[6][2] = {{1, 0}, {0, 0}, {0, 1}, {1, 0}, {0, 1}, {1, 1}};
            for (const auto& c : corners) {
                renderer->setTexCoord(c[0], c[1], 0.0f);
                // The quad spans 64 pixels for 4 texels, so each texel must cover a 16 by 16
                // block.
                renderer->vertex(100 + 64 * c[0], 100 + 64 * c[1], 0);
            }
        }
    } quad;
    theRenderer.layerElements[0] = {&quad};
    renderFrame();
    for (int y = 100; y < 164; ++y)
        for (int x = 100; x < 164; ++x) {
            // For example, pixel (117, 100) falls in texel (1, 0), which is white, so the expected
            // red is 255.
            const sf::Uint8 expected = ((x - 100) / 16 + (y - 100) / 16) % 2 ? 255 : 0;
            ASSERT_EQ(pixelAt(x, y).r, expected) << x << ", " << y;
        }
}

} // namespace
