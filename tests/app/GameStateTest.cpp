/*
 * Unit tests for GameState and Game::setState, run against the global theRenderer. A screen keeps
 * its own layer lists. enter copies them into theRenderer.layerElements and registers the screen
 * as a key receiver, leave takes both back out, and destroying the screen deletes its elements.
 * The fixture clears the renderer's lists after each test, since they outlive every screen.
 */
#include <vector>

#include <gtest/gtest.h>

#include "app/Game.h"
#include "app/GameInputHandler.h"
#include "app/GameState.h"
#include "gui/GButton.h"
#include "render/GHandler.h"

namespace {

// Minimal concrete screen that counts update calls and remembers the Game it was given, for the
// setState tests.
class Screen : public GameState {
public:
    void update(Game* game) override {
        ++updates;
        lastGame = game;
    }
    int updates = 0;
    Game* lastGame = nullptr;
};

// Counts layout notifications and still passes every event on to GElement::notify.
class LayoutCounter : public GElement {
public:
    void notify(int event, GElement* source) override {
        if (event == NotifyLayout)
            ++layouts;
        GElement::notify(event, source);
    }
    int layouts = 0;
};

class GameStateTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (auto& elements : theRenderer.layerElements)
            elements.clear();
        theRenderer.keyReceivers.clear();
    }
};

TEST_F(GameStateTest, EnteringRegistersTheLayersAndTheKeyReceiver) {
    Screen screen;
    auto* back = new LayoutCounter;
    auto* front = new LayoutCounter;
    auto* top = new LayoutCounter;
    screen.addElement(back, 2, true);
    screen.addElement(front, 2, true);
    screen.addElement(top, 4, true);
    EXPECT_TRUE(theRenderer.layerElements[2].empty()) << "an inactive screen only fills its list";

    screen.enter();
    EXPECT_TRUE(screen.active);
    EXPECT_EQ(theRenderer.layerElements[2], (std::vector<GElement*>{back, front}));
    EXPECT_EQ(theRenderer.layerElements[4], std::vector<GElement*>{top});
    EXPECT_EQ(theRenderer.keyReceivers, std::vector<InputHook*>{&screen});
    // Entering sends exactly one layout notification to a listed element.
    EXPECT_EQ(back->layouts, 1);

    screen.leave();
    EXPECT_FALSE(screen.active);
    EXPECT_TRUE(theRenderer.layerElements[2].empty());
    EXPECT_TRUE(theRenderer.layerElements[4].empty());
    EXPECT_TRUE(theRenderer.keyReceivers.empty());
    // Leaving empties the renderer's lists but keeps the screen's own, so a later enter can
    // register the same widgets again.
    EXPECT_EQ(screen.layers[2].size(), 2u) << "the widgets stay the screen's";
}

TEST_F(GameStateTest, AddingWhileCurrentRegistersAtOnceOnlyWhenAsked) {
    Screen screen;
    screen.enter();
    auto* now = new GElement;
    auto* later = new GElement;
    screen.addElement(now, 1, true);
    // With false, an element added while the screen is current stays out of the renderer until the
    // next enter, where it joins after the elements already listed.
    screen.addElement(later, 1, false);
    EXPECT_EQ(theRenderer.layerElements[1], std::vector<GElement*>{now});
    screen.leave();
    screen.enter();
    EXPECT_EQ(theRenderer.layerElements[1], (std::vector<GElement*>{now, later}));

    // A layer above 4 is ignored: the element is not the screen's.
    GElement outside;
    screen.addElement(&outside, 5, true);
    for (const auto& list : screen.layers)
        for (GElement* element : list)
            EXPECT_NE(element, &outside);
    screen.leave();
}

TEST_F(GameStateTest, RemovingTakesTheElementOutOfTheListsOnly) {
    Screen screen;
    GElement shared;
    screen.addElement(&shared, 0, true);
    screen.addElement(&shared, 3, true);
    screen.enter();
    screen.removeElement(&shared);
    EXPECT_TRUE(screen.layers[0].empty());
    EXPECT_TRUE(screen.layers[3].empty());
    // The renderer's layer 3 list is not changed by the removal.
    EXPECT_EQ(theRenderer.layerElements[3], std::vector<GElement*>{&shared});
    screen.leave();
}

TEST_F(GameStateTest, TheScreenDeletesItsElementsAndTheyLeaveTheRenderer) {
    bool deleted = false;
    // Sets a flag it does not own when it is destroyed, so the test can see the screen's
    // destructor delete it.
    struct Watched : GElement {
        explicit Watched(bool* destroyedFlag) : flag(destroyedFlag) {}
        ~Watched() override { *flag = true; }
        bool* flag; // not owned
    };
    {
        Screen screen;
        screen.addElement(new Watched(&deleted), 3, true);
        screen.enter();
        // The screen is destroyed while still entered. Only the key receiver list is emptied by
        // hand, and the check below shows that its layer 3 entry went away with it.
        theRenderer.keyReceivers.clear();
    }
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(theRenderer.layerElements[3].empty());
}

// A screen that also lists a label its button adopted: the button deletes the label, the screen
// skips it, whichever of the two comes first in the lists.
TEST_F(GameStateTest, ALabelTheScreenAlsoListsGoesWithItsButtonOnce) {
    struct Counted : GElement {
        explicit Counted(int* counter) : count(counter) {}
        ~Counted() override { ++*count; }
        int* count; // not owned
    };
    // Both orders are run: the label listed before its button on layer 2, or after it on layer 4.
    for (const bool labelFirst : {false, true}) {
        SCOPED_TRACE(labelFirst);
        int labelDeletions = 0;
        {
            Screen screen;
            auto* button = new GButton;
            auto* label = new Counted(&labelDeletions);
            button->adoptChild(label);
            if (labelFirst)
                screen.addElement(label, 2, true);
            screen.addElement(button, 3, true);
            if (!labelFirst)
                screen.addElement(label, 4, true);
            // Adding the same button a second time must not lead to a second deletion of the
            // button or of its label.
            screen.addElement(button, 3, true); // listed twice: still deleted once
            screen.enter();
            screen.leave();
        }
        EXPECT_EQ(labelDeletions, 1);
    }
}

TEST_F(GameStateTest, SetStateSwitchesAtOnceAndUpdateRunsTheCurrentScreen) {
    Game game;
    // Constructing a Game makes it the global theGame.
    EXPECT_EQ(theGame, &game);
    game.update(); // no screen: nothing happens

    Screen first, second;
    auto* firstWidget = new GElement;
    first.addElement(firstWidget, 3, true);
    game.setState(&first);
    EXPECT_EQ(game.state, &first);
    EXPECT_TRUE(first.active);
    game.update();
    EXPECT_EQ(first.updates, 1);
    EXPECT_EQ(first.lastGame, &game);

    game.setState(&second);
    EXPECT_FALSE(first.active);
    EXPECT_TRUE(second.active);
    EXPECT_TRUE(theRenderer.layerElements[3].empty());
    EXPECT_EQ(theRenderer.keyReceivers, std::vector<InputHook*>{&second});
    game.update();
    EXPECT_EQ(first.updates, 1);
    EXPECT_EQ(second.updates, 1);

    // The current screen again: left and entered again.
    theRenderer.keyReceivers.push_back(&first);
    game.setState(&second);
    EXPECT_EQ(theRenderer.keyReceivers, (std::vector<InputHook*>{&first, &second}));
    game.setState(nullptr);
    EXPECT_EQ(game.state, nullptr);
    EXPECT_FALSE(second.active);
}

} // namespace
