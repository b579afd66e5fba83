#include <algorithm>
#include <iterator>
#include <vector>

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include "app/Game.h"
#include "gui/GButton.h"
#include "gui/GMouseOver.h"
#include "gui/GText.h"
#include "render/GHandler.h"
#include "screens/GamePlaying.h"
#include "screens/GameTitle.h"
#include "support/GlTestContext.h"

namespace {

const glm::u8vec4 face(0, 170, 0, 255);
const glm::u8vec4 highlight(0, 85, 0, 255);
const glm::u8vec4 lit(0, 128, 0, 255);
const glm::u8vec4 label(0, 255, 0, 255);

bool near(const glm::u8vec4& seen, const glm::u8vec4& expected) {
    for (int i = 0; i < 4; ++i)
        if (std::abs(int(seen[i]) - int(expected[i])) > 1)
            return false;
    return true;
}

// How many pixels of the box show exactly this colour.
int countPixels(int x0, int y0, int x1, int y1, const glm::u8vec4& colour) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (pixelAt(x, y) == colour)
                ++n;
    return n;
}

} // namespace

// The title screen as the game starts it: the real font in slot 0 and its glyph description,
// and the real atlases in the work folder for the pet-care screen that Start builds.
class GameTitleTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        GText(0).loadFont("Font.txt");
        freshTitle();
    }

    void TearDown() override {
        clearScreens();
        std::copy(savedGlyphs.begin(), savedGlyphs.end(), glyphTable);
        GlTest::TearDown();
    }

    // Deletes whichever screen is current: the title, or the pet-care screen Start made.
    void clearScreens() {
        GameState* current = game.state;
        game.setState(nullptr);
        delete current;
        title = nullptr;
        std::copy(std::begin(slotsBefore), std::end(slotsBefore), theRenderer.slotFree);
    }

    void freshTitle() {
        clearScreens();
        title = new GameTitle();
        game.setState(title);
    }

    GButton* button(int index) const {
        return dynamic_cast<GButton*>(*std::next(title->layers[3].begin(), index));
    }

    Game game;
    GameTitle* title = nullptr;
    const std::vector<GlyphInfo> savedGlyphs{std::begin(glyphTable), std::end(glyphTable)};
};

using GameTitleDeathTest = GameTitleTest;

TEST_F(GameTitleTest, HoldsStartAndExitInLayer3AcrossTheMiddleOfTheWindow) {
    ASSERT_EQ(title->layers[3].size(), 2u);
    for (int i : {0, 1, 2, 4})
        EXPECT_TRUE(title->layers[i].empty());
    const struct {
        const char* label;
        int id;
        float y;
    } expected[] = {{"Start", 1, 150.0f}, {"Exit", 0, 250.0f}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].label);
        GButton* b = button(i);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->id, expected[i].id);
        EXPECT_EQ(b->hook, static_cast<ButtonHook*>(title));
        EXPECT_EQ(b->position, glm::vec3(200.0f, expected[i].y, 0.0f));
        EXPECT_EQ(b->width, 400.0f);
        EXPECT_EQ(b->height, 25.0f);
        ASSERT_EQ(b->children.size(), 2u);
        EXPECT_EQ(b->children[0]->height, 23.0f);
        auto* text = dynamic_cast<GText*>(b->children[1]);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getText(), expected[i].label);
    }
    EXPECT_EQ(theRenderer.layerElements[3], (std::vector<GElement*>{button(0), button(1)}));
    EXPECT_EQ(theRenderer.keyReceivers, std::vector<InputHook*>{title});
}

TEST_F(GameTitleTest, ADrawnTitleShowsGreenButtonsThatLightUnderThePointer) {
    const struct {
        glm::ivec2 pointer;
        glm::u8vec4 start, exit; // the highlight panels at (250, 160) and (250, 260)
    } cases[] = {
        {{10, 10}, highlight, highlight},
        {{250, 160}, lit, highlight},
        {{590, 270}, highlight, lit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pointer " << c.pointer.x << "," << c.pointer.y);
        setTestPointer(c.pointer.x, c.pointer.y);
        renderFrame();
        EXPECT_TRUE(near(pixelAt(250, 160), c.start));
        EXPECT_TRUE(near(pixelAt(250, 260), c.exit));
        // The one-unit border of each face.
        EXPECT_TRUE(near(pixelAt(200, 160), face));
        EXPECT_TRUE(near(pixelAt(599, 274), face));
        EXPECT_EQ(pixelAt(100, 160), glm::u8vec4(0));
        EXPECT_EQ(pixelAt(250, 200), glm::u8vec4(0));
    }
    // The labels in pure green at scale 2, centred on their buttons.
    EXPECT_GT(countPixels(375, 154, 425, 172, label), 40);
    EXPECT_GT(countPixels(380, 254, 420, 272, label), 30);
    EXPECT_EQ(countPixels(340, 154, 372, 172, label), 0);
}

TEST_F(GameTitleTest, StartAnywhereOnItsButtonLeadsToThePetCareScreenAndDiscardsTheTitle) {
    // Under the sanitizers this proves that nothing touches the deleted title or its button,
    // although the click that deletes them is still inside the renderer's pick pass.
    const struct {
        const char* where;
        int x, y;
    } clicks[] = {{"the face", 200, 160}, {"the highlight", 250, 160}, {"the label", 400, 162}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.where);
        freshTitle();
        renderFrame();
        theRenderer.mouseButton(c.x, c.y, false, true);

        ASSERT_NE(gamePlaying, nullptr);
        EXPECT_EQ(game.state, static_cast<GameState*>(gamePlaying));
        EXPECT_TRUE(gamePlaying->active);
        EXPECT_EQ(theRenderer.keyReceivers, std::vector<InputHook*>{gamePlaying});
        for (const auto& elements : theRenderer.layerElements)
            for (GElement* element : elements)
                EXPECT_EQ(dynamic_cast<GButton*>(element), nullptr);

        // The same place again reaches the pet-care screen's pictures, not a title button.
        game.update();
        renderFrame();
        theRenderer.mouseButton(c.x, c.y, false, true);
        theRenderer.mouseButton(c.x, c.y, false, false);
        EXPECT_EQ(game.state, static_cast<GameState*>(gamePlaying));
    }
}

TEST_F(GameTitleTest, OnlyALeftPressOnAButtonActs) {
    const struct {
        const char* what;
        int x, y;
        bool otherButton, pressed;
    } clicks[] = {
        {"right button on Start", 250, 160, true, true},
        {"release on Start", 250, 160, false, false},
        {"right button on Exit", 250, 260, true, true},
        {"release on Exit", 250, 260, false, false},
        {"between the buttons", 250, 200, false, true},
        {"beside Start", 100, 160, false, true},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.what);
        renderFrame();
        theRenderer.mouseButton(c.x, c.y, c.otherButton, c.pressed);
        EXPECT_EQ(game.state, title);
        EXPECT_TRUE(title->active);
    }
    // Keys other than Escape do nothing either.
    for (int key : {sf::Keyboard::Left, sf::Keyboard::Right, sf::Keyboard::Return})
        theRenderer.keyPressed(key, true);
    EXPECT_EQ(game.state, title);
    // A button id that is neither Start nor Exit.
    title->buttonPressed(7, nullptr);
    EXPECT_EQ(game.state, title);
}

TEST_F(GameTitleDeathTest, ExitAndEscapeEndTheProgramWithStatus0) {
    EXPECT_EXIT(
        {
            renderFrame();
            theRenderer.mouseButton(400, 262, false, true);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EXIT(theRenderer.keyPressed(sf::Keyboard::Escape, true), testing::ExitedWithCode(0), "");
}
