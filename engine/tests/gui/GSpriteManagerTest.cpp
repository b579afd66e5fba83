/*
 * Tests GSpriteManager loading an atlas description, one value per line. The description holds the
 * cell width, the cell height and the picture's file, then records of a name and two corner
 * points. The fixture writes a 64 by 32 picture and the description into a temporary folder. It
 * loads the description while capturing standard output, whose first line is the texture slot the
 * loader took. expectSprites compares the stored sprites, in their stored order, with the expected
 * names, sizes, texture coordinates and slot.
 */
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include "gui/GSpriteManager.h"
#include "render/GHandler.h"
#include "support/GlTestContext.h"
#include "support/TestFiles.h"

namespace {

struct Expected {
    std::string name;
    glm::vec2 size;
    glm::vec3 uvMin;
    glm::vec3 uvMax;
};

// Atlases are loaded from files the test writes; the slots they take are given back after.
class GSpriteManagerTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        sf::Image whole;
        // A single-colour picture is enough for the tests that only check coordinates.
        whole.create(64, 32, sf::Color::Red);
        whole.saveToFile(dir.file("whole.png"));
    }

    // Writes the description and loads it; the number the loader printed goes to printed.
    void load(GSpriteManager& atlas, const std::string& description) {
        writeFile(dir.file("atlas.sprt"), description);
        // The loader reports its slot on standard output, so output is captured around the load.
        testing::internal::CaptureStdout();
        atlas.load(dir.file("atlas.sprt"));
        printed = testing::internal::GetCapturedStdout();
    }

    void expectSprites(const GSpriteManager& atlas, const std::vector<Expected>& expected,
                       int slot) {
        // ASSERT here so that a count mismatch stops before the iterator walks past the end.
        ASSERT_EQ(atlas.sprites.size(), expected.size());
        auto stored = atlas.sprites.begin();
        for (const Expected& e : expected) {
            SCOPED_TRACE(e.name);
            EXPECT_EQ(stored->first, e.name);
            const GSprite& sprite = stored->second;
            EXPECT_EQ(glm::vec2(sprite.width, sprite.height), e.size);
            EXPECT_EQ(sprite.uvMin, e.uvMin);
            EXPECT_EQ(sprite.uvMax, e.uvMax);
            EXPECT_EQ(sprite.textureSlot, slot);
            ++stored;
        }
    }

    TempDir dir;
    std::string printed;
};

// With no cells, each corner is a pixel position divided by the picture's size, and z is -1.
// Arrow's corners (0, 0) and (16, 16) in 64 by 32 give 0 to 0.25 across and 0 to 0.5 down; Food's
// 16 to 32 gives 0.25 to 0.5.
const std::vector<Expected> arrowAndFood = {
    {"Arrow", {16, 16}, {0, 0, -1}, {0.25f, 0.5f, -1}},
    {"Food", {16, 16}, {0.25f, 0, -1}, {0.5f, 0.5f, -1}},
};

} // namespace

TEST_F(GSpriteManagerTest, DescriptionsAreReadOneValueALine) {
    const std::string img = dir.file("whole.png");
    // Blank lines and any mix of \n, \r\n and lone \r separate values, and a name keeps its
    // blanks. A number is read from its leading digits after any leading blanks, giving 16 from
    // "16 px" and 0 from "abc". A final record with fewer than five values is dropped.
    const struct {
        const char* name;
        std::string text;
        std::vector<Expected> sprites;
    } cases[] = {
        {"unix line ends", "0\n0\n" + img + "\nArrow\n0\n0\n16\n16\nFood\n16\n0\n32\n16\n",
         arrowAndFood},
        {"windows line ends and no final line end",
         "0\r\n0\r\n" + img + "\r\nArrow\r\n0\r\n0\r\n16\r\n16\r\nFood\r\n16\r\n0\r\n32\r\n16",
         arrowAndFood},
        {"lone carriage returns and blank lines anywhere",
         "\n\n0\r0\r\r\n\n" + img + "\n\r\nArrow\n0\n\n\n0\n16\r16\rFood\n16\n0\n32\n16\n\n\r\n",
         arrowAndFood},
        {"an incomplete last record is ignored",
         "0\n0\n" + img + "\nArrow\n0\n0\n16\n16\nFood\n16\n0\n32\n16\nSword\n0\n0\n16\n",
         arrowAndFood},
        {"blanks belong to the value and text after a number is ignored",
         "0\n0\n" + img + "\nFood \n16 px\n0\n 32\n16x\n",
         {{"Food ", {16, 16}, {0.25f, 0, -1}, {0.5f, 0.5f, -1}}}},
        {"reversed corners run the picture backwards",
         "0\n0\n" + img + "\nBack\n32\n16\n16\n0\n",
         {{"Back", {16, 16}, {0.5f, 0.5f, -1}, {0.25f, 0, -1}}}},
        {"a number line without a number reads as 0",
         "0\n0\n" + img + "\nOdd\nabc\n0\n16\n16\n",
         {{"Odd", {16, 16}, {0, 0, -1}, {0.25f, 0.5f, -1}}}},
    };
    // The first corner always gives uvMin and the second uvMax, even when reversed, while the size
    // stays 16 by 16.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GSpriteManager atlas;
        load(atlas, c.text);
        // The output must be exactly the slot and one line end, and the slot's recorded size must
        // be the picture's 64 by 32 with one layer.
        const int slot = std::stoi(printed);
        EXPECT_EQ(printed, std::to_string(slot) + "\n");
        EXPECT_EQ(theRenderer.textureSize[slot], glm::vec3(64, 32, 1));
        expectSprites(atlas, c.sprites, slot);
    }
}

// A program started elsewhere names its atlas with a folder; the picture's bare name is then
// found beside the description, not in the working directory (which holds no "whole.png").
TEST_F(GSpriteManagerTest, APictureNamedWithoutAFolderIsTheOneBesideItsDescription) {
    GSpriteManager atlas;
    // whole.png is named with no folder, so it loads only if it is looked up in the description's
    // folder.
    load(atlas, "0\n0\nwhole.png\nArrow\n0\n0\n16\n16\nFood\n16\n0\n32\n16\n");
    const int slot = std::stoi(printed);
    EXPECT_EQ(theRenderer.textureSize[slot], glm::vec3(64, 32, 1));
    expectSprites(atlas, arrowAndFood, slot);
}

TEST_F(GSpriteManagerTest, GetReturnsACopyOfTheFirstSpriteOfThatNameOrABlankOne) {
    GSpriteManager atlas;
    load(atlas, "0\n0\n" + dir.file("whole.png") +
                    "\nFood\n0\n0\n16\n16\nFood\n16\n0\n32\n16\nFood \n32\n0\n48\n16\n");
    // The description holds two records named Food and one named "Food " with a trailing blank;
    // get takes the first exact match.
    GSprite first = atlas.get("Food");
    EXPECT_EQ(first.uvMin, glm::vec3(0, 0, -1));
    // "Food " is a different name: its corner x of 32 over 64 gives 0.5.
    EXPECT_EQ(atlas.get("Food ").uvMin, glm::vec3(0.5f, 0, -1));
    first.width = 99.0f;
    // first is a copy, so changing it leaves the stored sprite's width at 16.
    EXPECT_EQ(atlas.get("Food").width, 16.0f);

    // Names match case-sensitively, so food finds nothing and comes back blank.
    const GSprite missing = atlas.get("food");
    EXPECT_EQ(missing.textureSlot, -1);
    EXPECT_EQ(missing.width, 0.0f);
    EXPECT_EQ(missing.height, 0.0f);

    // A missing name blanks a visible sprite and keeps where and how it is shown.
    first.position = glm::vec3(4.0f, 5.0f, 0.0f);
    first.colour = glm::vec4(0.5f);
    first.setLook(missing);
    EXPECT_EQ(first.textureSlot, -1);
    EXPECT_EQ(first.width, 0.0f);
    EXPECT_EQ(first.position, glm::vec3(4.0f, 5.0f, 0.0f));
    EXPECT_EQ(first.colour, glm::vec4(0.5f));
}

TEST_F(GSpriteManagerTest, InCellsASpriteTakesTheLayerOfItsTopLeftCell) {
    // 4 columns and 3 rows of 16 by 16 cells; each cell light on its left half, dark on its right.
    sf::Image cells;
    cells.create(64, 48);
    for (unsigned y = 0; y < 48; ++y)
        for (unsigned x = 0; x < 64; ++x) {
            // Each pixel's red is its cell index times 20, so cell 11 gives 220. Its green is 255
            // on the left half of its cell and 100 on the right. A pixel read back therefore tells
            // both which cell and which half is shown.
            const unsigned cell = (y / 16) * 4 + x / 16;
            const auto shade = static_cast<sf::Uint8>(x % 16 < 8 ? 255 : 100);
            cells.setPixel(x, y, sf::Color(static_cast<sf::Uint8>(cell * 20), shade, 0));
        }
    cells.saveToFile(dir.file("cells.png"));
    GSpriteManager atlas;
    // Corners are measured from the top-left of the cell holding the smaller x and y, and divided
    // by the cell size; the layer is row * 4 + column of that cell. Last at (48, 32) is cell 11
    // and spans 0 to 1. Across at (20, 18) is cell 5, giving (20 - 16) / 16 = 0.25 and 0.125, and
    // it reaches past its cell to 1.25 and 1.125. Mirrored's smaller corner (16, 16) is also cell
    // 5, and its reversed x runs from 1 to 0.
    load(atlas, "16\n16\n" + dir.file("cells.png") +
                    "\nLast\n48\n32\n64\n48\nAcross\n20\n18\n36\n34\nMirrored\n32\n16\n16\n32\n");
    const int slot = std::stoi(printed);
    // When the picture is cut into cells, a second line follows the slot.
    EXPECT_EQ(printed, std::to_string(slot) + "\nA=4 B=3\n");
    expectSprites(atlas,
                  {{"Last", {16, 16}, {0, 0, 11}, {1, 1, 11}},
                   {"Across", {16, 16}, {0.25f, 0.125f, 5}, {1.25f, 1.125f, 5}},
                   {"Mirrored", {16, 16}, {1, 0, 5}, {0, 1, 5}}},
                  slot);

    // Drawn, each shows its own cell, the mirrored one with its halves swapped.
    GSprite last = atlas.get("Last");
    last.position = glm::vec3(100.0f, 100.0f, 0.0f);
    GSprite mirrored = atlas.get("Mirrored");
    mirrored.position = glm::vec3(200.0f, 100.0f, 0.0f);
    theRenderer.layerElements[2] = {&last, &mirrored};
    renderFrame();
    // Last shows cell 11, red 220, light on its left at 102 and dark on its right at 113. Mirrored
    // shows cell 5, red 100, with the dark half on its left and the light half on its right.
    EXPECT_EQ(pixelAt(102, 108), glm::u8vec4(220, 255, 0, 255));
    EXPECT_EQ(pixelAt(113, 108), glm::u8vec4(220, 100, 0, 255));
    EXPECT_EQ(pixelAt(202, 108), glm::u8vec4(100, 100, 0, 255));
    EXPECT_EQ(pixelAt(213, 108), glm::u8vec4(100, 255, 0, 255));
}

TEST_F(GSpriteManagerTest, AnEmptyDescriptionOrNoFreeSlotLeavesTheAtlasEmpty) {
    // Allocating and at once freeing a slot gives the slot the test expects each load below to
    // leave free.
    const int nextSlot = [] {
        const int slot = theRenderer.allocTextureSlot();
        theRenderer.slotFree[slot] = true;
        return slot;
    }();
    const struct {
        const char* name;
        std::string text;
    } cases[] = {{"empty file", ""}, {"blank lines", "\n\r\n\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GSpriteManager atlas;
        load(atlas, c.text);
        // With no header, nothing is printed and no slot is taken.
        EXPECT_EQ(printed, "");
        EXPECT_TRUE(atlas.sprites.empty());
        EXPECT_TRUE(theRenderer.slotFree[nextSlot]);
        EXPECT_EQ(atlas.get("Arrow").textureSlot, -1);
    }

    // A missing description is created empty and read as empty.
    GSpriteManager missing;
    // Loading a file that does not exist creates it, empty.
    missing.load(dir.file("nowhere.sprt"));
    EXPECT_TRUE(missing.sprites.empty());
    EXPECT_TRUE(fileExists(dir.file("nowhere.sprt")));
    EXPECT_TRUE(theRenderer.slotFree[nextSlot]);

    // With every slot taken the image is not even read: a missing one would end the program.
    std::fill(std::begin(theRenderer.slotFree), std::end(theRenderer.slotFree), false);
    GSpriteManager full;
    load(full, "0\n0\n" + dir.file("absent.png") + "\nArrow\n0\n0\n16\n16\n");
    // The loader prints -1 for the slot it could not get and keeps no sprites.
    EXPECT_EQ(printed, "-1\n");
    EXPECT_TRUE(full.sprites.empty());
    EXPECT_EQ(full.get("Arrow").textureSlot, -1);
}

// A description written from memory, its header short or its cell lines left out, would
// otherwise take a record's name or number for the picture's file.
TEST_F(GSpriteManagerTest, ADescriptionWithoutItsHeaderEndsTheProgramWithOneLineSayingSo) {
    const struct {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"two values", "0\n0\n", "is too short to hold its header"},
        {"the cell lines left out", "hero.png\nHero\n0\n0\n32\n32\n",
         "does not begin with its header: its first two lines must be numbers"},
        {"a cell line with a word after its number", "16\n16 px\nhero.png\n",
         "does not begin with its header: its first two lines must be numbers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GSpriteManager atlas;
        // EXPECT_EXIT runs the load in a child process and matches the message as a regular
        // expression: [^\n]* skips the temporary folder's path before atlas.sprt, and [(] and [)]
        // match literal parentheses. Unlike a record's numbers, "16 px" as the header's second
        // line is rejected.
        EXPECT_EXIT(load(atlas, c.text), testing::ExitedWithCode(67),
                    std::string("tarnivel: the atlas description [^\n]*atlas.sprt ") + c.says +
                        " [(]a description begins with three lines: the cell width, the cell "
                        "height, 0 and 0 for a picture not cut into cells, and the picture's "
                        "file[)]\n");
    }
}
