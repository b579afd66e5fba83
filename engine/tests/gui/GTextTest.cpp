#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include "CapturedBatch.h"
#include "TwoCellFont.h"
#include "gui/GText.h"
#include "gui/TextLayout.h"
#include "render/GHandler.h"
#include "support/GlTestContext.h"
#include "support/TestFiles.h"

// Found by argument lookup next to GlyphInfo, in the global namespace (so not static).
bool operator==(const GlyphInfo& a, const GlyphInfo& b) {
    return a.layer == b.layer && a.spare1 == b.spare1 && a.spare2 == b.spare2 && a.width == b.width;
}
void PrintTo(const GlyphInfo& g, std::ostream* out) {
    *out << "{" << g.layer << ", " << g.spare1 << ", " << g.spare2 << ", " << g.width << "}";
}

namespace {

const float infinity = std::numeric_limits<float>::infinity();

std::vector<GlyphInfo> tableNow() {
    return std::vector<GlyphInfo>(std::begin(glyphTable), std::end(glyphTable));
}

// The entries that differ from an earlier copy of the table.
std::vector<int> changedEntries(const std::vector<GlyphInfo>& before) {
    std::vector<int> changed;
    for (int i = 0; i < fontCount * glyphsPerFont; ++i)
        if (!(glyphTable[i] == before[i]))
            changed.push_back(i);
    return changed;
}

GlyphInfo glyph(float layer, float spare1, float spare2, float width) {
    GlyphInfo g;
    g.layer = layer;
    g.spare1 = spare1;
    g.spare2 = spare2;
    g.width = width;
    return g;
}

// Every test leaves the shared glyph table as it found it.
class GlyphTableTest : public ::testing::Test {
protected:
    void SetUp() override { saved = tableNow(); }
    void TearDown() override { std::copy(saved.begin(), saved.end(), glyphTable); }
    std::vector<GlyphInfo> saved;
    TempDir dir;
};

TEST_F(GlyphTableTest, LoadFontReadsFiveTokenRecordsIntoItsFontRow) {
    glyphTable[0] = glyph(9, 9, 9, 9);
    glyphTable[' '] = glyph(9, 9, 9, 9);
    const std::vector<GlyphInfo> before = tableNow();
    writeFile(dir.file("Font.txt"), "A 33 1.5 2.5 5\nB 34\n0 0\n6\tCat 35 x 0 7\n\x7f 3 0 0 2\n");
    GText text(0);
    text.loadFont(dir.file("Font.txt"));
    EXPECT_EQ(glyphTable['A'], glyph(33, 1.5f, 2.5f, 5));
    EXPECT_EQ(glyphTable['B'], glyph(34, 0, 0, 6));
    EXPECT_EQ(glyphTable['C'], glyph(35, 0, 0, 7)); // the rest of the key and "x" do not count
    EXPECT_EQ(glyphTable[127], glyph(3, 0, 0, 2));
    // The pass after the trailing line end finds no token and stores zeros under code 0.
    EXPECT_EQ(glyphTable[0], glyph(0, 0, 0, 0));
    // No blank and no t in the description: the blank takes the default width, nothing else.
    EXPECT_EQ(glyphTable[' '], glyph(9, 9, 9, defaultBlankWidth));
    EXPECT_EQ(changedEntries(before), (std::vector<int>{0, ' ', 'A', 'B', 'C', 127}));

    // Another row; no trailing white space, so code 0 stays.
    const int row2 = 2 * glyphsPerFont;
    glyphTable[row2 + ' '] = glyph(0, 0, 0, defaultBlankWidth);
    const std::vector<GlyphInfo> beforeRow2 = tableNow();
    writeFile(dir.file("Two.txt"), "A 1 0 0 4");
    text.font = 2;
    text.loadFont(dir.file("Two.txt"));
    EXPECT_EQ(changedEntries(beforeRow2), std::vector<int>{row2 + 'A'});
}

// A text element that drops word spaces would be wrong for any sentence: the blank takes the
// width of the letter t unless the description gives it one under the key "blank".
TEST_F(GlyphTableTest, TheBlankIsAsWideAsTheLetterTUnlessTheDescriptionNamesIt) {
    const struct {
        const char* name;
        std::string description;
        float blank;
    } cases[] = {
        {"a t", "a 1 0 0 4\nt 2 0 0 2\n", 2.0f},
        {"no t", "a 1 0 0 4\n", defaultBlankWidth},
        {"a blank of its own", "a 1 0 0 4\nt 2 0 0 2\nblank 0 0 0 6\n", 6.0f},
        {"a blank before the t", "blank 0 0 0 5\nt 2 0 0 2\n", 5.0f},
        {"a narrow blank", "t 2 0 0 2\nblank 0 0 0 0\n", 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::fill(glyphTable + glyphsPerFont, glyphTable + 2 * glyphsPerFont, GlyphInfo());
        writeFile(dir.file("Font.txt"), c.description);
        GText text(0);
        text.font = 1;
        text.loadFont(dir.file("Font.txt"));
        EXPECT_EQ(glyphTable[glyphsPerFont + ' '].width, c.blank);
        EXPECT_EQ(glyphTable[glyphsPerFont + 'b'], GlyphInfo()) << "the key blank is not a b";
    }
}

// The game's own font and a sentence: each word starts a blank (3 units) after the pen left the
// last one.
TEST_F(GlyphTableTest, ASentenceKeepsItsWordSpacesInTheGamesFont) {
    GText text(0);
    text.font = 1;
    text.loadFont("Font.txt");
    std::vector<float> pens;
    const glm::vec2 size =
        layOutText({"a", "big", "pet"}, glyphTable + glyphsPerFont, 2.0f, infinity,
                   [&](const GlyphInfo&, float penX, float) { pens.push_back(penX); });
    // a is 4 wide, b 4, i 1, g 4, p 4, e 4, t 3; the pen moves on by a glyph's width + 1.
    EXPECT_EQ(pens, (std::vector<float>{0, 8, 13, 15, 23, 28, 33}));
    EXPECT_EQ(size, glm::vec2(2 * 37, 0));

    // Through the text element, as it draws: the words come back joined by blanks.
    text.setText("a big pet");
    EXPECT_EQ(text.getText(), "a big pet");
}

TEST_F(GlyphTableTest, CodesAbove127AndMissingFilesWriteNothingOutsideTheirRecord) {
    writeFile(dir.file("Font.txt"), "\xC3\xA9 40 0 0 9\n\x80 41 0 0 9\nA 33 0 0 5");
    for (int font : {0, 1, 3}) {
        SCOPED_TRACE(font);
        glyphTable[font * glyphsPerFont + ' '] = glyph(0, 0, 0, defaultBlankWidth);
        const std::vector<GlyphInfo> before = tableNow();
        GText text(0);
        text.font = font;
        text.loadFont(dir.file("Font.txt"));
        EXPECT_EQ(changedEntries(before), std::vector<int>{font * glyphsPerFont + 'A'});
    }
    glyphTable[' '] = glyph(0, 0, 0, 0);
    const std::vector<GlyphInfo> before = tableNow();
    GText text(0);
    text.loadFont(dir.file("Missing.txt"));
    text.font = 4; // a row the table does not have
    text.loadFont(dir.file("Font.txt"));
    text.font = -1;
    text.loadFont(dir.file("Font.txt"));
    EXPECT_TRUE(changedEntries(before).empty()) << "a missing description leaves even the blank";
}

TEST(GTextWordsTest, StartsEmptyWithoutWrapping) {
    GText text(5);
    EXPECT_EQ(text.wrapWidth, infinity);
    EXPECT_EQ(text.textureSlot, 5);
    EXPECT_EQ(text.font, 0);
    EXPECT_EQ(text.scale, 1.0f);
    EXPECT_TRUE(text.words.empty());
}

TEST(GTextWordsTest, SplitsAtBlanksAndCountsOneBlankBetweenWords) {
    struct Case {
        std::string text;
        std::vector<std::string> words;
        std::string joined;
        int length;
    };
    const Case cases[] = {
        {"   abc    defgh  ", {"abc", "defgh"}, "abc defgh", 9},
        {"Start", {"Start"}, "Start", 5},
        {"one\ntwo three", {"one\ntwo", "three"}, "one\ntwo three", 13},
        {"", {}, "", -1},
        {"    ", {}, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GText text(0);
        text.setText("old words");
        text.setText(c.text);
        EXPECT_EQ(text.words, c.words);
        EXPECT_EQ(text.getText(), c.joined);
        EXPECT_EQ(text.textLength(), c.length);
    }
}

class GTextLayoutTest : public GlyphTableTest {
protected:
    void SetUp() override {
        GlyphTableTest::SetUp();
        testWindow();
        resetRenderer();
        glyphTable['A'] = glyph(10, 0, 0, 5);
        glyphTable['B'] = glyph(11, 0, 0, 6);
        glyphTable['x'] = glyph(12, 0, 0, 4);
        // As a description without a blank of its own gives it (the width of its t, 3).
        glyphTable[' '] = glyph(0, 0, 0, 3);
    }
    void TearDown() override {
        resetRenderer();
        GlyphTableTest::TearDown();
    }
};

TEST_F(GTextLayoutTest, GlyphIsItsWholeCellInsetByTwoPercent) {
    GText text(0);
    text.position = glm::vec3(100, 50, 0);
    text.setText("AB");
    text.scale = 2;
    const std::vector<GVertex> v = capturedVertices(text);
    ASSERT_EQ(v.size(), 12u);
    struct Corner {
        glm::vec2 position;
        glm::vec2 uv;
    };
    const Corner a[6] = {{{116, 50}, {0.98f, 0.02f}}, {{100, 50}, {0.02f, 0.02f}},
                         {{100, 66}, {0.02f, 0.98f}}, {{116, 50}, {0.98f, 0.02f}},
                         {{100, 66}, {0.02f, 0.98f}}, {{116, 66}, {0.98f, 0.98f}}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(v[i].position, glm::vec3(a[i].position, 0));
        EXPECT_EQ(v[i].texCoord, glm::vec3(a[i].uv, 10));
        // B starts at pen 6, scaled: 12 units to the right, in its own cell.
        EXPECT_EQ(v[6 + i].position, glm::vec3(a[i].position + glm::vec2(12, 0), 0));
        EXPECT_EQ(v[6 + i].texCoord, glm::vec3(a[i].uv, 11));
    }
    EXPECT_FLOAT_EQ(text.width, 26);
    EXPECT_FLOAT_EQ(text.height, 0);
    EXPECT_EQ(theRenderer.translation, glm::vec3(0));
    EXPECT_EQ(theRenderer.boundSlot, 0);
}

TEST_F(GTextLayoutTest, LaysWordsOutLineByLine) {
    struct Case {
        std::string text;
        float scale;
        float wrap;
        std::vector<glm::vec2> origins; // each glyph's top-left corner
        float width;
        float height;
    };
    const std::vector<glm::vec2> tenX = {{0, 9},  {5, 9},  {10, 9}, {15, 9}, {20, 9},
                                         {25, 9}, {30, 9}, {35, 9}, {40, 9}, {45, 9}};
    const Case cases[] = {
        {"A B", 1, infinity, {{0, 0}, {9, 0}}, 16, 0},
        {"A B", 3, infinity, {{0, 0}, {9, 0}}, 48, 0},
        // 5 * 10 + 0 + 1 > 50: even a first word of ten characters moves down.
        {"xxxxxxxxxx", 1, 50, tenX, 50, 18},
        // 5 + 6 + 1 > 11 for the second word, which starts its line without a blank.
        {"A B", 1, 11, {{0, 0}, {0, 9}}, 7, 18},
        {"A B", 2, 23, {{0, 0}, {0, 9}}, 14, 36},
        {"A\nB A", 1, infinity, {{0, 0}, {0, 9}, {10, 9}}, 16, 0},
        {"A\rB", 1, infinity, {{0, 0}, {6, 0}}, 13, 0},
        {"", 1, infinity, {}, 0, 0},
        // Codes above 127 have no glyph: they are skipped and take no room.
        {"A\xC3\xA9"
         "B",
         1,
         infinity,
         {{0, 0}, {6, 0}},
         13,
         0},
        {"\xC3\xA9 B", 1, infinity, {{3, 0}}, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " at scale " + std::to_string(c.scale));
        GText text(0);
        text.width = text.height = 99;
        text.setText(c.text);
        text.scale = c.scale;
        text.wrapWidth = c.wrap;
        const std::vector<GVertex> v = capturedVertices(text, false);
        ASSERT_EQ(v.size(), 6 * c.origins.size());
        for (std::size_t g = 0; g < c.origins.size(); ++g)
            EXPECT_EQ(glm::vec2(v[6 * g + 1].position), c.scale * c.origins[g]) << "glyph " << g;
        EXPECT_FLOAT_EQ(text.width, c.width);
        EXPECT_FLOAT_EQ(text.height, c.height);
    }
}

TEST_F(GTextLayoutTest, FontRowOutsideTheTableDrawsNothing) {
    for (int font : {4, -1, 1000}) {
        GText text(0);
        text.setText("AB A");
        text.font = font;
        EXPECT_TRUE(capturedVertices(text).empty());
        EXPECT_FLOAT_EQ(text.width, 0);
    }
}

TEST_F(GTextLayoutTest, DrawsItsCellsInItsColour) {
    const TwoCellFont font(dir);
    const int slot = font.slot;

    glyphTable['A'] = glyph(1, 0, 0, 7);
    glyphTable['B'] = glyph(0, 0, 0, 7);
    GText text(slot);
    text.position = glm::vec3(300, 200, 0);
    text.scale = 4;
    text.setText("AB");
    text.setColour(0, 1, 0, 1);
    theRenderer.layerElements[0].push_back(&text);
    renderFrame();
    EXPECT_EQ(pixelAt(316, 216), glm::u8vec4(0, 255, 0, 255)); // inside A's cell
    EXPECT_EQ(pixelAt(348, 216), glm::u8vec4(0, 0, 0, 0));     // B's clear cell
    EXPECT_EQ(pixelAt(316, 240), glm::u8vec4(0, 0, 0, 0));     // below the line
    EXPECT_FLOAT_EQ(text.width, 64);
}

} // namespace
