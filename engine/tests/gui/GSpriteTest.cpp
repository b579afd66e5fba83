/*
 * Checks GSprite's defaults, its copy constructor and setLook, the two triangles it adds to the
 * renderer's batch, and the pixels it renders with tint, horizontal mirroring and children. The
 * fixture writes a two-colour PNG to a temporary folder and loads it into a newly allocated
 * renderer texture slot, so pixel tests can tell the sprite's left half from its right. Shape
 * tests read theRenderer.batch directly and clear it before and after use.
 */
#include <algorithm>
#include <iterator>

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include "gui/GSprite.h"
#include "render/GHandler.h"
#include "support/GlTestContext.h"
#include "support/TestFiles.h"

namespace {

// uvMin.z (3) and uvMax.z (9) differ, so the shape test can show which one supplies the texture
// coordinate's third component: the expected vertices carry 3.
GSprite textured(int slot) {
    GSprite sprite;
    sprite.textureSlot = slot;
    sprite.uvMin = glm::vec3(0.25f, 0.125f, 3.0f);
    sprite.uvMax = glm::vec3(0.5f, 0.75f, 9.0f);
    sprite.width = 20.0f;
    sprite.height = 10.0f;
    return sprite;
}

class GSpriteTest : public GlTest {
protected:
    // A 64 by 32 picture: white on the left half, blue on the right.
    int loadTwoTone() {
        sf::Image image;
        image.create(64, 32, sf::Color::White);
        for (unsigned y = 0; y < 32; ++y)
            for (unsigned x = 32; x < 64; ++x)
                image.setPixel(x, y, sf::Color::Blue);
        image.saveToFile(dir.file("two.png"));
        const int slot = theRenderer.allocTextureSlot();
        theRenderer.loadTextureSlot(slot, dir.file("two.png"), 0, 0);
        return slot;
    }

    TempDir dir;
};

} // namespace

// Copying keeps the look (slot, uv corners, size, flipX) and resets placement and state to
// defaults: position 0, colour 1, visible, pickMode 255, rotation 0, pivot 0, parent null.
TEST(GSprite, ANewSpriteIsBlankAndACopyTakesOnlyTheLook) {
    const GSprite blank;
    EXPECT_EQ(blank.width, 0.0f);
    EXPECT_EQ(blank.height, 0.0f);
    EXPECT_EQ(blank.textureSlot, -1);
    EXPECT_FALSE(blank.flipX);

    GSprite original = textured(4);
    original.flipX = true;
    original.position = glm::vec3(5.0f, 6.0f, 7.0f);
    original.colour = glm::vec4(0.5f);
    original.visible = false;
    original.pickMode = 1;
    original.rotation = 1.0f;
    original.pivot = glm::vec2(3.0f, 3.0f);
    GElement parent;
    original.parent = &parent;

    const GSprite copy(original);
    EXPECT_EQ(copy.textureSlot, 4);
    EXPECT_EQ(copy.uvMin, original.uvMin);
    EXPECT_EQ(copy.uvMax, original.uvMax);
    EXPECT_EQ(copy.width, 20.0f);
    EXPECT_EQ(copy.height, 10.0f);
    EXPECT_TRUE(copy.flipX);
    EXPECT_EQ(copy.position, glm::vec3(0.0f));
    EXPECT_EQ(copy.colour, glm::vec4(1.0f));
    EXPECT_TRUE(copy.visible);
    EXPECT_EQ(copy.pickMode, 255);
    EXPECT_EQ(copy.rotation, 0.0f);
    EXPECT_EQ(copy.pivot, glm::vec2(0.0f));
    EXPECT_EQ(copy.parent, nullptr);
    // parent is declared after original, so it is destroyed first; clearing the pointer stops
    // original from referring to a dead element.
    original.parent = nullptr;

    // setLook gives a sprite a new picture and keeps where and how it is shown.
    original.setLook(blank);
    EXPECT_EQ(original.width, 0.0f);
    EXPECT_EQ(original.textureSlot, -1);
    EXPECT_FALSE(original.flipX);
    EXPECT_EQ(original.position, glm::vec3(5.0f, 6.0f, 7.0f));
    EXPECT_EQ(original.colour, glm::vec4(0.5f));
    EXPECT_FALSE(original.visible);
}

TEST_F(GSpriteTest, ShapeIsTwoTrianglesWithTheRectanglesCornersMirroredOnRequest) {
    struct Corner {
        glm::vec2 at;
        glm::vec2 uv;
    };
    // Emission order: (w, 0), (0, 0), (0, h), (w, 0), (0, h), (w, h).
    const struct {
        bool flip;
        float uLeft;
        float uRight;
    } cases[] = {{false, 0.25f, 0.5f}, {true, 0.5f, 0.25f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flip);
        GSprite sprite = textured(2);
        sprite.flipX = c.flip;
        sprite.position = glm::vec3(100.0f, 50.0f, 2.0f);
        theRenderer.batch.clear();
        sprite.drawShape(&theRenderer);
        ASSERT_EQ(theRenderer.batch.size(), 2u);
        // Corners come from position (100, 50) plus width 20 and height 10, giving x 100 to 120
        // and y 50 to 60. Vertex z is 1 whatever position.z is, and flipping only swaps u between
        // 0.25 and 0.5.
        const Corner corners[6] = {{{120, 50}, {c.uRight, 0.125f}}, {{100, 50}, {c.uLeft, 0.125f}},
                                   {{100, 60}, {c.uLeft, 0.75f}},   {{120, 50}, {c.uRight, 0.125f}},
                                   {{100, 60}, {c.uLeft, 0.75f}},   {{120, 60}, {c.uRight, 0.75f}}};
        for (int i = 0; i < 6; ++i) {
            const GVertex v = theRenderer.batch[i / 3].vertices[i % 3];
            EXPECT_EQ(v.position, glm::vec3(corners[i].at, 1.0f)) << i;
            EXPECT_EQ(v.texCoord, glm::vec3(corners[i].uv, 3.0f)) << i;
        }
        // drawShape binds the sprite's slot and leaves the renderer's translation back at zero.
        EXPECT_EQ(theRenderer.boundSlot, 2);
        EXPECT_EQ(theRenderer.translation, glm::vec3(0.0f));
    }

    GSprite plain;
    plain.width = 4.0f;
    plain.height = 4.0f;
    theRenderer.batch.clear();
    plain.drawShape(&theRenderer);
    ASSERT_EQ(theRenderer.batch.size(), 2u);
    // A sprite without a texture slot gets texCoord (-1, -1, 0) on every vertex.
    for (const GTriangle& t : theRenderer.batch)
        for (const GVertex& v : t.vertices)
            EXPECT_EQ(v.texCoord, glm::vec3(-1.0f, -1.0f, 0.0f));
    theRenderer.batch.clear();
}

TEST_F(GSpriteTest, DrawnSpriteShowsItsTexelsTintedAndMirrored) {
    const int slot = loadTwoTone();
    GSprite sprite;
    sprite.textureSlot = slot;
    sprite.uvMax = glm::vec3(1.0f, 1.0f, 0.0f);
    sprite.uvMin = glm::vec3(0.0f, 0.0f, -1.0f);
    sprite.width = 64.0f;
    sprite.height = 32.0f;
    sprite.position = glm::vec3(100.0f, 100.0f, 0.0f);
    sprite.colour = glm::vec4(0.5f, 1.0f, 0.25f, 1.0f);
    theRenderer.layerElements[2].push_back(&sprite);

    renderFrame();
    // x 80 lies left of the sprite, which starts at x 100, so the cleared background shows.
    EXPECT_EQ(glm::u8vec3(pixelAt(80, 116)), glm::u8vec3(0, 0, 0));
    // x 116 is in the white half: white times colour (0.5, 1, 0.25) gives about 128, 255, 64.
    const glm::u8vec4 left = pixelAt(116, 116);
    EXPECT_NEAR(left.r, 128, 1);
    EXPECT_EQ(left.g, 255);
    EXPECT_NEAR(left.b, 64, 1);
    // The blue half times the colour keeps only 0.25 of blue: 255 * 0.25 is about 64.
    EXPECT_EQ(pixelAt(148, 116), glm::u8vec4(0, 0, 64, 255));

    sprite.flipX = true;
    renderFrame();
    // With flipX the blue half moves to the left and the white half to the right.
    EXPECT_EQ(pixelAt(116, 116), glm::u8vec4(0, 0, 64, 255));
    EXPECT_NEAR(pixelAt(148, 116).r, 128, 1);
}

TEST_F(GSpriteTest, ChildrenAreDrawnFromTheSpritesPositionUnlessHidden) {
    GSprite parentSprite;
    parentSprite.position = glm::vec3(200.0f, 100.0f, 0.0f);
    GSprite shown;
    shown.width = 8.0f;
    shown.height = 8.0f;
    shown.position = glm::vec3(10.0f, 10.0f, 0.0f);
    shown.colour = glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
    GSprite hidden;
    hidden.width = 8.0f;
    hidden.height = 8.0f;
    hidden.position = glm::vec3(30.0f, 10.0f, 0.0f);
    hidden.colour = glm::vec4(0.0f, 1.0f, 0.0f, 1.0f);
    hidden.visible = false;
    parentSprite.children = {&shown, &hidden};
    shown.parent = &parentSprite;
    hidden.parent = &parentSprite;
    theRenderer.layerElements[2].push_back(&parentSprite);

    renderFrame();
    // shown is drawn at parent (200, 100) plus (10, 10), covering x 210 to 218, so 214 is red.
    EXPECT_EQ(pixelAt(214, 114), glm::u8vec4(255, 0, 0, 255));
    // hidden would cover x 230 to 238; it is not visible, so 234 stays at the background.
    EXPECT_EQ(glm::u8vec3(pixelAt(234, 114)), glm::u8vec3(0, 0, 0));
}
