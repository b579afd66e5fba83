/*
 * Tests the shop screen that the pet-care fixture builds: its fixed layout, buying food with the
 * left key, and opening and closing it with the right key. Key presses go through the renderer's
 * key dispatch, and screen changes go through the game's current state. After each dispatch the
 * tests check `money` and `food` directly. Counter texts, the buy icon and the arrow and button
 * positions change only after a `shopStep`, so the tests run one before checking them.
 */
#include <algorithm>
#include <iterator>
#include <list>
#include <string>
#include <vector>

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include "gui/GText.h"
#include "screens/GameShop.h"
#include "support/PetScreenFixture.h"

using pettest::iconColour;
using pettest::sameLook;

using pettest::leftKey;
using pettest::rgba;
using pettest::rightKey;

class GameShopTest : public PetScreenTest {
protected:
    // The shop is built by the pet-care screen, so the fixture reaches it through `screen`; the
    // fixture's TearDown deletes only `screen`.
    GameShop* shop() const { return screen->shop; }
    // Runs one 60 Hz step through `game.update`, so whichever state is current updates. The
    // fixture's `step` calls `screen->update` directly and would miss the shop.
    void shopStep() {
        game.dt = 1.0f / 60.0f;
        game.update();
    }
};

TEST_F(GameShopTest, IsBuiltWithItsSpritesAndTwoBlackCounters) {
    GameShop* s = shop();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->owner, screen);
    EXPECT_EQ(s->handler.shop, s);
    EXPECT_FALSE(s->active);
    // List equality also checks order, so the seven elements must sit in layer 2 in exactly this
    // sequence.
    const std::list<GElement*> layer2 = {&s->backdrop,  &s->leftArrow,  &s->rightArrow,
                                         &s->buyButton, &s->exitButton, &s->moneyText,
                                         &s->foodText};
    EXPECT_EQ(s->layers[2], layer2);

    EXPECT_TRUE(sameLook(s->backdrop, screen->backAtlas.get("Shop")));
    EXPECT_EQ(s->backdrop.position, glm::vec3(0.0f));
    EXPECT_TRUE(sameLook(s->leftArrow, icon("Arrow")));
    EXPECT_TRUE(s->leftArrow.flipX);
    EXPECT_EQ(s->leftArrow.position, glm::vec3(32.0f, 272.0f, 0.0f));
    EXPECT_FALSE(s->rightArrow.flipX);
    EXPECT_EQ(s->rightArrow.position, glm::vec3(560.0f, 272.0f, 0.0f));
    EXPECT_TRUE(sameLook(s->buyButton, icon("Food", iconSprite::scale)));
    EXPECT_TRUE(sameLook(s->exitButton, icon("Door", iconSprite::scale)));

    EXPECT_EQ(s->moneyText.position, glm::vec3(415.0f, 70.0f, 0.0f));
    EXPECT_EQ(s->foodText.position, glm::vec3(415.0f, 140.0f, 0.0f));
    for (const GText* counter : {&s->moneyText, &s->foodText}) {
        EXPECT_EQ(counter->textureSlot, 0);
        EXPECT_EQ(counter->colour, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        EXPECT_EQ(counter->scale, 4.0f);
    }
}

// A press with money left costs `foodPrice` and adds one portion. A press without money changes
// neither value.
TEST_F(GameShopTest, EachLeftPressBuysOnePortionWhileThereIsMoney) {
    game.setState(shop());
    screen->money = foodPrice;
    screen->food = 5;
    theRenderer.keyPressed(leftKey, true);
    EXPECT_EQ(screen->money, 0);
    EXPECT_EQ(screen->food, 6);
    shopStep();
    EXPECT_EQ(shop()->moneyText.getText(), "0");
    EXPECT_EQ(shop()->foodText.getText(), "6");
    EXPECT_TRUE(sameLook(shop()->buyButton, icon("RedDolla", iconSprite::scale)));
    EXPECT_TRUE(shop()->buyButton.visible);
    theRenderer.keyPressed(leftKey, true);
    EXPECT_EQ(screen->money, 0);
    EXPECT_EQ(screen->food, 6);

    // A held key repeats its press: it keeps buying until the money runs out.
    screen->money = 10 * foodPrice;
    // Fourteen presses with ten portions' worth of money: ten buy, taking food from 6 to 16, and
    // the last four find money at 0 and do nothing.
    for (int press = 0; press < 14; ++press)
        theRenderer.keyPressed(leftKey, true);
    EXPECT_EQ(screen->money, 0);
    EXPECT_EQ(screen->food, 16);
    // Negative money must not buy either.
    screen->money = -3;
    theRenderer.keyPressed(leftKey, true);
    EXPECT_EQ(screen->food, 16);

    screen->money = 123;
    shopStep();
    EXPECT_EQ(shop()->moneyText.getText(), "123");
    EXPECT_EQ(shop()->foodText.getText(), "16");
    EXPECT_TRUE(sameLook(shop()->buyButton, icon("Food", iconSprite::scale)));
}

// Right changes the state inside the key event. The shop then becomes the only key receiver, and
// the pet-care background leaves the renderer's layer 2.
TEST_F(GameShopTest, RightOnThePetCareScreenOpensTheShopOnlyWhileThePetSleeps) {
    game.setState(screen);
    stats().asleep = true;
    theRenderer.keyPressed(rightKey, true);
    ASSERT_EQ(game.state, shop());
    EXPECT_FALSE(screen->active);
    EXPECT_EQ(theRenderer.keyReceivers, std::vector<InputHook*>{shop()});
    EXPECT_EQ(std::count(theRenderer.layerElements[2].begin(), theRenderer.layerElements[2].end(),
                         &screen->background),
              0);

    // The pet's needs stand still while the shop is current.
    const float tiredness = stats().tiredness;
    // If pet-care still updated during this step, its stats could move, and this check is meant to
    // catch that.
    shopStep();
    EXPECT_EQ(stats().tiredness, tiredness);

    // Right goes back at once, inside the key event.
    theRenderer.keyPressed(rightKey, true);
    EXPECT_EQ(game.state, screen);
    EXPECT_FALSE(shop()->active);
    EXPECT_EQ(theRenderer.keyReceivers, std::vector<InputHook*>{screen});
    EXPECT_EQ(theRenderer.layerElements[2].front(), &screen->background);
}

// Each case first releases every key, so a key held in one case cannot carry into the next. A held
// key hides its arrow and moves its button down from y 295 to 296.
TEST_F(GameShopTest, AHeldKeyHidesItsArrowAndSinksItsButton) {
    game.setState(shop());
    const struct {
        std::initializer_list<int> held;
        bool leftArrow, rightArrow;
        float buyY, exitY;
    } cases[] = {
        {{}, true, true, 295.0f, 295.0f},
        {{leftKey}, false, true, 296.0f, 295.0f},
        {{rightKey}, true, false, 295.0f, 296.0f},
    };
    for (const auto& c : cases) {
        releaseKeys();
        holdKeys(c.held);
        shopStep();
        EXPECT_EQ(shop()->leftArrow.visible, c.leftArrow);
        EXPECT_EQ(shop()->rightArrow.visible, c.rightArrow);
        EXPECT_EQ(shop()->buyButton.position, glm::vec3(120.0f, c.buyY, 0.0f));
        EXPECT_EQ(shop()->exitButton.position, glm::vec3(612.0f, c.exitY, 0.0f));
    }
}

// The glyph table is global and shared with other tests, so the test copies it before loading the
// real font and copies it back at the end.
TEST_F(GameShopTest, ADrawnShopShowsTheCountersAndTheBuyButtonForTheMoney) {
    // The real font of the game, from the work folder.
    const std::vector<GlyphInfo> savedGlyphs(std::begin(glyphTable), std::end(glyphTable));
    GText(0).loadFont("Font.txt");
    ASSERT_GT(glyphTable['1'].width, 0.0f);

    game.setState(shop());
    shopStep();
    renderFrame();
    // The buy button sits at (120, 295), so (136, 311) lies 16 units inside its icon. The door is
    // checked the same way from (612, 295).
    EXPECT_EQ(pixelAt(136, 311), rgba(iconColour("Food")));
    EXPECT_EQ(pixelAt(628, 311), rgba(iconColour("Door")));
    // The starting money at scale 4: as wide as its glyphs with their gaps, 32 units high, in
    // black.
    float moneyWidth = 0.0f;
    // Each digit adds four times its glyph width plus one unit of gap. For example, two digits of
    // width 5 give 4·6 + 4·6 = 48.
    for (const char digit : std::to_string(startingMoney))
        moneyWidth += 4.0f * (glyphTable[static_cast<unsigned char>(digit)].width + 1.0f);
    EXPECT_FLOAT_EQ(shop()->moneyText.width, moneyWidth);
    int black = 0;
    for (int y = 70; y < 102; ++y)
        for (int x = 415; x < 415 + static_cast<int>(shop()->moneyText.width); ++x)
            if (pixelAt(x, y) == glm::u8vec4(0, 0, 0, 255))
                ++black;
    EXPECT_GT(black, 40);
    // Ten units left of the counter's x of 415, only the backdrop's colour shows.
    EXPECT_EQ(pixelAt(405, 85), rgba(pettest::backColour));

    screen->money = 0;
    shopStep();
    renderFrame();
    EXPECT_EQ(pixelAt(136, 311), rgba(iconColour("RedDolla")));
    std::copy(savedGlyphs.begin(), savedGlyphs.end(), glyphTable);
}
