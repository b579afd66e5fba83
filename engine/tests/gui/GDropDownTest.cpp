/*
 * Tests GDropDown: a press on a closed list only opens it, and a press on an open list either
 * picks a row or only closes it. It also covers duplicate items, no items and zero height, the
 * vertices the list hands the renderer closed and open, and that a drawn frame shows and picks the
 * full open column. fill sets the geometry the row cases depend on: rows 20 high from y = 100, so
 * the header spans 100–120 and the items 120–140, 140–160 and 160–180.
 */
#include <GL/glew.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CapturedBatch.h"
#include "gui/GDropDown.h"
#include "gui/GText.h"
#include "render/GHandler.h"
#include "support/GlTestContext.h"

namespace {

// A list at y = 100, rows 20 high, with three choices.
void fill(GDropDown& list) {
    list.position = glm::vec3(100, 100, 0);
    list.width = 200;
    list.height = 20;
    for (const char* item : {"one", "two", "three"})
        list.addItem(item);
}

TEST(GDropDownTest, StartsClosedWithNothingChosen) {
    GDropDown list;
    EXPECT_FALSE(list.open);
    EXPECT_EQ(list.getSelected(), "");
    EXPECT_TRUE(list.items.empty());
    list.addItem("same");
    list.addItem("same");
    // Duplicate texts are kept as separate items, not merged.
    EXPECT_EQ(list.items, (std::vector<std::string>{"same", "same"}));
}

TEST(GDropDownTest, PressesToggleAndChooseByRow) {
    struct Case {
        std::string what;
        bool openBefore;
        bool pressed;
        int y;
        bool openAfter;
        std::string selected;
    };
    // With fill's layout, y 145 falls in 140–160, the second item, and 179 falls in 160–180, the
    // third. 95 above the list and 105 both count as the header. 185 and beyond lie past the last
    // item and only close.
    const Case cases[] = {
        {"a press on the closed header opens", false, true, 105, true, "old"},
        {"a press on the closed list anywhere opens", false, true, 165, true, "old"},
        {"row 2 chooses the second item", true, true, 145, false, "two"},
        {"row 3 chooses the third item", true, true, 179, false, "three"},
        {"the open header only closes", true, true, 105, false, "old"},
        {"just above the list counts as the header", true, true, 95, false, "old"},
        {"a row below the last item only closes", true, true, 185, false, "old"},
        {"far below the last item only closes", true, true, 100000, false, "old"},
        {"a release on the open list changes nothing", true, false, 145, true, "old"},
        {"a release on the closed list changes nothing", false, false, 145, false, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case runs with both buttons, and both must give the same outcome.
        for (bool otherButton : {false, true}) {
            GDropDown list;
            fill(list);
            list.selected = "old";
            list.open = c.openBefore;
            list.clickedAt(&theRenderer, otherButton, c.pressed, 150, c.y);
            EXPECT_EQ(list.open, c.openAfter);
            EXPECT_EQ(list.getSelected(), c.selected);
        }
    }
}

TEST(GDropDownTest, EqualTextsAndEmptyListsChooseSafely) {
    GDropDown twice;
    fill(twice);
    twice.items = {"same", "same"};
    twice.open = true;
    twice.clickedAt(&theRenderer, false, true, 150, 145);
    EXPECT_EQ(twice.getSelected(), "same");

    GDropDown empty;
    empty.position.y = 100;
    empty.height = 20;
    // With no items, presses only toggle open, and the selection stays empty.
    empty.clickedAt(&theRenderer, false, true, 0, 125);
    EXPECT_TRUE(empty.open);
    empty.clickedAt(&theRenderer, false, true, 0, 125);
    EXPECT_FALSE(empty.open);
    EXPECT_EQ(empty.getSelected(), "");

    // A list without height has no rows to choose.
    GDropDown flat;
    fill(flat);
    flat.height = 0;
    flat.open = true;
    flat.clickedAt(&theRenderer, false, true, 0, 145);
    EXPECT_FALSE(flat.open);
    EXPECT_EQ(flat.getSelected(), "");
}

// Every glyph the lists draw is 8 by 8, one unit apart; the test gives the table back.
class GDropDownDrawTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // The table is copied out before the lowercase widths are set to 7, so TearDown can put
        // every entry back for later tests.
        std::copy(std::begin(glyphTable), std::end(glyphTable), saved.begin());
        for (int c = 'a'; c <= 'z'; ++c)
            glyphTable[c].width = 7;
    }
    void TearDown() override {
        std::copy(saved.begin(), saved.end(), glyphTable);
        GlTest::TearDown();
    }
    // Sized fontCount * glyphsPerFont to hold the whole glyph table.
    std::vector<GlyphInfo> saved = std::vector<GlyphInfo>(fontCount * glyphsPerFont);
};

TEST_F(GDropDownDrawTest, DrawsItsColumnInItsColourAndTheTextsWhite) {
    GDropDown list;
    fill(list);
    list.selected = "two";
    list.setColour(0.2f, 0.4f, 0.6f, 1);
    // Set so the test can show the column ignores the renderer's last texture coordinate.
    theRenderer.setTexCoord(0.5f, 0.5f, 3);   // a textured parent's last coordinate
    glUseProgram(theRenderer.currentProgram); // which the colours go to

    // Closed: one row, and the chosen text in the header.
    std::vector<GVertex> v = capturedVertices(list, false);
    // Closed, the list gives its 6-vertex column plus 6 vertices per glyph of the chosen "two".
    // v[5] at (300, 120) is the far corner: position plus width and height.
    ASSERT_EQ(v.size(), 6u + 3 * 6u);
    EXPECT_EQ(v[5].position, glm::vec3(300, 120, 0));
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(v[i].colour, glm::vec4(0.2f, 0.4f, 0.6f, 1));
        EXPECT_EQ(v[i].texCoord, glm::vec3(-1, -1, -1)); // always a plain quad
    }
    for (std::size_t i = 6; i < v.size(); ++i)
        EXPECT_EQ(v[i].colour, glm::vec4(1)) << i;
    // v[7], the first glyph's second vertex, sits at the list's top-left (100, 100).
    EXPECT_EQ(v[6 + 1].position, glm::vec3(100, 100, 0));

    // Open: four rows, the header and each item on its row.
    list.open = true;
    v = capturedVertices(list, false);
    // Open, the header's "two" and the items "one", "two" and "three" give 3 + 3 + 3 + 5 glyphs,
    // and the column grows to four rows, ending at y 180.
    ASSERT_EQ(v.size(), 6u + 6 * (3 + 3 + 3 + 5));
    EXPECT_EQ(v[5].position, glm::vec3(300, 180, 0));
    const float rowTops[] = {100, 120, 140, 160};
    // Each three-letter text takes 18 vertices, so the rows start 18 apart after the column's 6.
    const std::size_t firstGlyph[] = {6, 6 + 18, 6 + 36, 6 + 54};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(v[firstGlyph[row] + 1].position, glm::vec3(100, rowTops[row], 0)) << row;
    // Drawing must leave the renderer's translation back at zero.
    EXPECT_EQ(theRenderer.translation, glm::vec3(0));

    // The shape is the column alone.
    v = capturedVertices(list);
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[5].position, glm::vec3(300, 180, 0));
}

TEST_F(GDropDownDrawTest, TheOpenColumnIsShownAndPickedWhole) {
    GDropDown list;
    fill(list);
    list.setColour(0.2f, 0.4f, 0.6f, 1);
    theRenderer.layerElements[0] = {&list};

    // Closed, the third row is not the list's.
    theRenderer.mouseButton(250, 165, false, true);
    EXPECT_FALSE(list.open);
    renderFrame();
    // The column colour in bytes: 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153.
    EXPECT_EQ(pixelAt(250, 110), glm::u8vec4(51, 102, 153, 255));
    EXPECT_EQ(pixelAt(250, 165), glm::u8vec4(0, 0, 0, 0));

    theRenderer.mouseButton(250, 110, false, true);
    EXPECT_TRUE(list.open);
    renderFrame();
    EXPECT_EQ(pixelAt(250, 165), glm::u8vec4(51, 102, 153, 255));
    // Open, the column reaches y 180, so 165 is coloured and 185 is clear.
    EXPECT_EQ(pixelAt(250, 185), glm::u8vec4(0, 0, 0, 0));

    // A release leaves the list open. The press that follows at y 165 falls in the third row and
    // chooses "three".
    theRenderer.mouseButton(250, 165, false, false);
    EXPECT_TRUE(list.open);
    theRenderer.mouseButton(250, 165, false, true);
    EXPECT_FALSE(list.open);
    EXPECT_EQ(list.getSelected(), "three");
}

} // namespace
