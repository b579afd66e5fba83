/*
 * Tests makeButton against a GL renderer of 800 by 400. It checks the tree the builder makes (a
 * face with a highlight child and a label child), the colours derived from the label colour, the
 * layout in fractional and absolute form, the drawn pixels, which presses fire the hook, and
 * deleting the button from inside its own click. The fixture can give labels a solid white texture
 * slot and narrower glyphs, and its TearDown restores both.
 */
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include "app/ButtonBuilder.h"
#include "gui/ButtonHook.h"
#include "gui/GButton.h"
#include "gui/GMouseOver.h"
#include "gui/GText.h"
#include "render/GHandler.h"
#include "support/GlTestContext.h"
#include "support/TestFiles.h"

namespace {

// Records every id pressed and the last button, so a test can tell which presses fired.
class RecordingHook : public ButtonHook {
public:
    void buttonPressed(int id, GButton* button) override {
        ids.push_back(id);
        last = button;
    }
    std::vector<int> ids;
    GButton* last = nullptr;
};

// Null unless there are exactly two children, so a changed tree fails an assertion instead of
// indexing past the end.
GMouseOver* highlightOf(GButton& button) {
    return button.children.size() == 2 ? dynamic_cast<GMouseOver*>(button.children[0]) : nullptr;
}
GText* labelOf(GButton& button) {
    return button.children.size() == 2 ? dynamic_cast<GText*>(button.children[1]) : nullptr;
}

// Every colour the builder makes is expected to be opaque.
void expectColour(const glm::vec4& actual, float r, float g, float b) {
    EXPECT_FLOAT_EQ(actual.r, r);
    EXPECT_FLOAT_EQ(actual.g, g);
    EXPECT_FLOAT_EQ(actual.b, b);
    EXPECT_FLOAT_EQ(actual.a, 1);
}

// The renderer at 800 by 400. Labels can be drawn from a picture of our own whose cell 0 is
// solid white, so that every glyph is a solid block.
class ButtonBuilderTest : public GlTest {
protected:
    // Frees the slot and puts back the glyph table, so later tests see the font unchanged.
    void TearDown() override {
        if (slot >= 0)
            theRenderer.slotFree[slot] = true;
        std::copy(savedGlyphs.begin(), savedGlyphs.end(), glyphTable);
        GlTest::TearDown();
    }

    // Loads the picture only once per test, so a second label reuses the same slot.
    void useSolidFont(GText& label) {
        if (slot < 0) {
            sf::Image picture;
            picture.create(8, 8, sf::Color::White);
            ASSERT_TRUE(picture.saveToFile(dir.file("Solid.png")));
            slot = theRenderer.allocTextureSlot();
            ASSERT_GE(slot, 0);
            theRenderer.loadTextureSlot(slot, dir.file("Solid.png"), 8, 8);
            // Only the letters of "Start" get layer 0 and width 5; every other glyph keeps its
            // saved entry.
            for (char c : std::string("Start")) {
                glyphTable[static_cast<unsigned char>(c)].layer = 0;
                glyphTable[static_cast<unsigned char>(c)].width = 5;
            }
        }
        label.textureSlot = slot;
    }

    // A title screen's Start button: built, then given its height and y, then laid out again
    // as entering a screen does.
    std::unique_ptr<GButton> titleButton(ButtonHook* hook) {
        // At 800 wide, 0.25 gives x 200 and 0.5 gives width 400. The label is pure green and the
        // id is 1.
        std::unique_ptr<GButton> button(makeButton(0.25f, -1, 0.5f, -1, "Start", 0, 1, 0, hook, 1));
        button->height = 25;
        // The button then spans x 200 to 599 and y 150 to 174, which are the edges the pixel and
        // press cases test.
        button->position.y = 150;
        useSolidFont(*labelOf(*button));
        // Listing it in layer 3 lets the renderer draw it and route presses to it. The broadcast
        // redoes the children's layout for the new height.
        theRenderer.layerElements[3].push_back(button.get());
        theRenderer.broadcast(NotifyLayout);
        return button;
    }

    std::vector<GlyphInfo> savedGlyphs{std::begin(glyphTable), std::end(glyphTable)};
    TempDir dir;
    int slot = -1;
};

TEST_F(ButtonBuilderTest, BuildsFaceHighlightAndLabelInOrder) {
    RecordingHook hook;
    std::unique_ptr<GButton> button(
        makeButton(0.25f, -1, 0.5f, -1, "Start", 0.3f, 0.6f, 0.9f, &hook, 4));
    GMouseOver* highlight = highlightOf(*button);
    GText* label = labelOf(*button);
    ASSERT_TRUE(highlight && label);
    EXPECT_EQ(highlight->parent, button.get());
    EXPECT_EQ(label->parent, button.get());
    EXPECT_EQ(button->hook, &hook);
    EXPECT_EQ(button->id, 4);

    // The face is expected at two thirds of the label colour, the highlight at one third, and its
    // hover colour at half.
    expectColour(button->colour, 0.2f, 0.4f, 0.6f);
    expectColour(highlight->colour, 0.1f, 0.2f, 0.3f);
    expectColour(highlight->hoverColour, 0.15f, 0.3f, 0.45f);
    expectColour(label->colour, 0.3f, 0.6f, 0.9f);

    // Laid out against the 800 by 400 renderer; the height and y stay absolute.
    EXPECT_EQ(button->position, glm::vec3(200, 0, 0));
    EXPECT_FLOAT_EQ(button->width, 400);
    EXPECT_FLOAT_EQ(button->height, 50);
    // The highlight is inset one unit on every side: 400 - 2 = 398 and 50 - 2 = 48.
    EXPECT_EQ(highlight->position, glm::vec3(1, 1, 0));
    EXPECT_FLOAT_EQ(highlight->width, 398);
    EXPECT_FLOAT_EQ(highlight->height, 48);
    // Ten units per character, centred.
    EXPECT_EQ(label->getText(), "Start");
    EXPECT_FLOAT_EQ(label->scale, 2);
    EXPECT_FLOAT_EQ(label->width, 50);
    EXPECT_FLOAT_EQ(label->offsetX, -25);
    EXPECT_FLOAT_EQ(label->offsetY, -8);
    // 175 is half the button's 400 minus half the label's 50.
    EXPECT_FLOAT_EQ(label->position.x, 175);
    EXPECT_FLOAT_EQ(label->position.y, 0.512f * 50 - 8);

    // The children follow the button's size on every layout.
    button->height = 25;
    // A layout on the button reaches its children, so the highlight becomes 25 - 2 = 23 high.
    button->notify(NotifyLayout, &theRenderer);
    EXPECT_FLOAT_EQ(highlight->width, 398);
    EXPECT_FLOAT_EQ(highlight->height, 23);
    EXPECT_FLOAT_EQ(label->position.y, 0.512f * 25 - 8);
}

TEST_F(ButtonBuilderTest, AbsoluteFormKeepsItsPlaceAndSize) {
    std::unique_ptr<GButton> button(
        makeButton(absolutePlacement, 30, 40, 120, 30, "Go on", 1, 0, 0, nullptr, 2));
    GMouseOver* highlight = highlightOf(*button);
    GText* label = labelOf(*button);
    ASSERT_TRUE(highlight && label);
    EXPECT_EQ(button->position, glm::vec3(30, 40, 0));
    EXPECT_FLOAT_EQ(button->width, 120);
    EXPECT_FLOAT_EQ(button->height, 30);
    EXPECT_FLOAT_EQ(highlight->width, 118);
    EXPECT_FLOAT_EQ(highlight->height, 28);
    EXPECT_FLOAT_EQ(label->width, 50); // "Go on": two words and the blank between them
    // 60 is half of the 120 width, and 25 is half of the label's 50.
    EXPECT_FLOAT_EQ(label->position.x, 60 - 25);
    EXPECT_FLOAT_EQ(label->position.y, 0.512f * 30 - 8);

    button->notify(NotifyLayout, &theRenderer);
    EXPECT_EQ(button->position, glm::vec3(30, 40, 0));
    EXPECT_FLOAT_EQ(button->width, 120);
}

TEST_F(ButtonBuilderTest, DrawnButtonShowsFaceHighlightAndLabel) {
    std::unique_ptr<GButton> button = titleButton(nullptr);
    struct Case {
        glm::ivec2 pointer;
        glm::ivec2 pixel;
        glm::u8vec4 colour;
    };
    const glm::ivec2 away(10, 10);
    // The expected greens follow the colour rule for a label of 255: 170 is two thirds, 85 is one
    // third and 128 is half. The last case is one pixel past the right edge.
    const Case cases[] = {
        {away, {200, 160}, {0, 170, 0, 255}},       // the face's one-unit border
        {away, {599, 174}, {0, 170, 0, 255}},       // its far corner
        {away, {250, 160}, {0, 85, 0, 255}},        // the highlight
        {{250, 160}, {250, 160}, {0, 128, 0, 255}}, // lit under the pointer
        {{201, 151}, {250, 160}, {0, 85, 0, 255}},  // the pointer on the highlight's edge
        {{250, 160}, {380, 162}, {0, 255, 0, 255}}, // the label over it
        {away, {600, 160}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pointer " << c.pointer.x << "," << c.pointer.y
                                        << " pixel " << c.pixel.x << "," << c.pixel.y);
        setTestPointer(c.pointer.x, c.pointer.y);
        renderFrame();
        const glm::u8vec4 seen = pixelAt(c.pixel.x, c.pixel.y);
        // A difference of one per channel allows for rounding values such as 2/3 × 255.
        for (int i = 0; i < 4; ++i)
            EXPECT_LE(std::abs(int(seen[i]) - int(c.colour[i])), 1) << "channel " << i;
    }
}

TEST_F(ButtonBuilderTest, LeftPressAnywhereOnTheButtonFiresIt) {
    RecordingHook hook;
    std::unique_ptr<GButton> button = titleButton(&hook);
    struct Case {
        std::string what;
        int x, y;
        bool otherButton, pressed;
        bool fires;
    };
    // Only a left press inside x 200..599, y 150..174 fires. A release, the other button, x 100
    // and y 176 must not.
    const Case cases[] = {
        {"face", 200, 160, false, true, true},         {"highlight", 250, 160, false, true, true},
        {"label", 380, 162, false, true, true},        {"release", 250, 160, false, false, false},
        {"right button", 250, 160, true, true, false}, {"beside it", 100, 160, false, true, false},
        {"below it", 250, 176, false, true, false},
    };
    renderFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hook.ids.clear();
        theRenderer.mouseButton(c.x, c.y, c.otherButton, c.pressed);
        EXPECT_EQ(hook.ids, c.fires ? std::vector<int>{1} : std::vector<int>{});
    }
    // The last case that fired was the label press, and it reports the button itself, not the
    // child under the pointer.
    EXPECT_EQ(hook.last, button.get());
}

// Deletes the button from inside its own click, as the title screen's Start deletes itself.
class DeletingHook : public ButtonHook {
public:
    // Deletes the button while the renderer is still dispatching its press.
    void buttonPressed(int id, GButton* button) override {
        ids.push_back(id);
        delete button;
    }
    std::vector<int> ids;
};

TEST_F(ButtonBuilderTest, ButtonGoesWithItsChildrenEvenFromInsideItsClick) {
    DeletingHook hook;
    // Released because the hook deletes the button; keeping it in the unique_ptr would delete it
    // twice.
    GButton* button = titleButton(&hook).release();
    // Sentinels under the two children lose their parent when the children are deleted.
    GElement sentinels[2];
    // Each sentinel's parent pointer is cleared only when its child is destroyed, so it shows that
    // both children went with the button.
    for (int i = 0; i < 2; ++i) {
        button->children[i]->children.push_back(&sentinels[i]);
        sentinels[i].parent = button->children[i];
    }
    renderFrame();
    theRenderer.mouseButton(380, 162, false, true);
    EXPECT_EQ(hook.ids, std::vector<int>{1});
    // The deleted button is gone from layer 3, so the next frame and press cannot reach it.
    EXPECT_TRUE(theRenderer.layerElements[3].empty());
    EXPECT_EQ(sentinels[0].parent, nullptr);
    EXPECT_EQ(sentinels[1].parent, nullptr);

    renderFrame();
    // The same press now hits nothing, so the hook's ids stay at one.
    theRenderer.mouseButton(380, 162, false, true);
    EXPECT_EQ(hook.ids.size(), 1u);
}

} // namespace
