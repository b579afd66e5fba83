#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "app/Game.h"
#include "app/GameInputHandler.h"
#include "app/GameState.h"
#include "gui/GButton.h"
#include "render/GHandler.h"
#include "support/GlTestContext.h"

namespace {

class Screen : public GameState {
public:
    void update(Game* game) override {
        ++updates;
        lastGame = game;
    }
    int updates = 0;
    Game* lastGame = nullptr;
};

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
    EXPECT_EQ(back->layouts, 1);

    screen.leave();
    EXPECT_FALSE(screen.active);
    EXPECT_TRUE(theRenderer.layerElements[2].empty());
    EXPECT_TRUE(theRenderer.layerElements[4].empty());
    EXPECT_TRUE(theRenderer.keyReceivers.empty());
    EXPECT_EQ(screen.layers[2].size(), 2u) << "the widgets stay the screen's";
}

TEST_F(GameStateTest, AddingWhileCurrentRegistersAtOnceOnlyWhenAsked) {
    Screen screen;
    screen.enter();
    auto* now = new GElement;
    auto* later = new GElement;
    screen.addElement(now, 1, true);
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
    EXPECT_EQ(theRenderer.layerElements[3], std::vector<GElement*>{&shared});
    screen.leave();
}

TEST_F(GameStateTest, TheScreenDeletesItsElementsAndTheyLeaveTheRenderer) {
    bool deleted = false;
    struct Watched : GElement {
        explicit Watched(bool* destroyedFlag) : flag(destroyedFlag) {}
        ~Watched() override { *flag = true; }
        bool* flag; // not owned
    };
    {
        Screen screen;
        screen.addElement(new Watched(&deleted), 3, true);
        screen.enter();
        theRenderer.keyReceivers.clear();
    }
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(theRenderer.layerElements[3].empty());
}

// Counts its own destruction.
struct Counted : GElement {
    explicit Counted(int* counter) : count(counter) {}
    ~Counted() override { ++*count; }
    int* count; // not owned
};

bool lists(const GameState& screen, const GElement* element) {
    for (const auto& list : screen.layers)
        for (const GElement* listed : list)
            if (listed == element)
                return true;
    return false;
}

// A screen that also lists a label its button (or any element) adopted: the parent deletes the
// label, the screen skips it, whichever of the two comes first in the lists.
TEST_F(GameStateTest, ALabelTheScreenAlsoListsGoesWithItsButtonOnce) {
    for (const bool labelFirst : {false, true})
        for (const bool ofAButton : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "label first " << labelFirst << ", parent a button " << ofAButton);
            int labelDeletions = 0;
            {
                Screen screen;
                GElement* button = ofAButton ? new GButton : new GElement;
                auto* label = new Counted(&labelDeletions);
                button->adoptChild(label);
                if (labelFirst)
                    screen.addElement(label, 2, true);
                screen.addElement(button, 3, true);
                if (!labelFirst)
                    screen.addElement(label, 4, true);
                screen.addElement(button, 3, true); // listed twice: still deleted once
                screen.enter();
                screen.leave();
            }
            EXPECT_EQ(labelDeletions, 1);
        }
}

// Whatever deletes an element, no screen keeps it listed: the screens only ever enter, leave
// and delete live elements afterwards. Under the sanitizer a kept one shows as a use after free.
class GameStateDeletionTest : public GlTest {};

TEST_F(GameStateDeletionTest, NoScreenKeepsADeletedElementListed) {
    struct Case {
        const char* how;
        // Deletes the button, its adopted label or both, through the screen that lists both
        // or the other screen, which lists the button only.
        std::function<void(GButton* button, GElement* label, std::unique_ptr<Screen>& other)>
            deleteSome;
        bool buttonGoes;
    };
    const Case cases[] = {
        {"the renderer's queue deletes the button, which deletes its label",
         [](GButton* button, GElement*, std::unique_ptr<Screen>&) {
             theRenderer.scheduleDelete(button);
             renderFrame();
         },
         true},
        {"the button is deleted directly",
         [](GButton* button, GElement*, std::unique_ptr<Screen>&) { delete button; }, true},
        {"the adopted label is deleted directly",
         [](GButton*, GElement* label, std::unique_ptr<Screen>&) { delete label; }, false},
        {"the other screen that lists the button is destroyed",
         [](GButton*, GElement*, std::unique_ptr<Screen>& other) { other.reset(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        int labelDeletions = 0;
        int buttonDeletions = 0;
        {
            Screen screen;
            auto other = std::make_unique<Screen>();
            struct CountedButton : GButton {
                explicit CountedButton(int* counter) : count(counter) {}
                ~CountedButton() override { ++*count; }
                int* count; // not owned
            };
            auto* button = new CountedButton(&buttonDeletions);
            auto* label = new Counted(&labelDeletions);
            button->adoptChild(label);
            auto* bystander = new GElement;
            screen.addElement(label, 4, true);
            screen.addElement(button, 3, true);
            screen.addElement(bystander, 3, true);
            other->addElement(button, 2, true);
            screen.enter();

            c.deleteSome(button, label, other);
            EXPECT_EQ(labelDeletions, 1);
            EXPECT_EQ(buttonDeletions, c.buttonGoes ? 1 : 0);
            const std::vector<const GameState*> holders = {&screen, other.get()};
            for (const GameState* holder : holders) {
                if (!holder)
                    continue;
                EXPECT_FALSE(lists(*holder, label));
                EXPECT_FALSE(c.buttonGoes && lists(*holder, button));
            }
            EXPECT_TRUE(lists(screen, bystander));
            // Leaving and entering again tells every element the screen lists.
            screen.leave();
            screen.enter();
            screen.leave();
        }
        EXPECT_EQ(labelDeletions, 1);
        EXPECT_EQ(buttonDeletions, 1) << "the button goes once, with the last screen to list it";
    }
}

// A screen's members go before its base destructor runs; a member button takes its adopted
// label with it, which the screen also lists.
TEST_F(GameStateTest, AMemberButtonTakesItsLabelOutOfTheLists) {
    // Its destructor runs after the members of the screen below are gone, before the base's.
    struct Watcher : GameState {
        ~Watcher() override { *stillListed = lists(*this, label); }
        GElement* label = nullptr;   // not owned
        bool* stillListed = nullptr; // not owned
    };
    struct WithMembers : Watcher {
        WithMembers(int* deletions, bool* listed) {
            label = new Counted(deletions);
            stillListed = listed;
            button.adoptChild(label);
            addMembers(LayerBackdrop, {&button});
            addElement(label, LayerOverlay, true);
        }
        ~WithMembers() override { releaseMembers(); }
        GButton button;
    };
    int labelDeletions = 0;
    bool labelStillListed = true;
    {
        WithMembers screen(&labelDeletions, &labelStillListed);
        screen.enter();
        screen.leave();
    }
    EXPECT_FALSE(labelStillListed);
    EXPECT_EQ(labelDeletions, 1);
}

TEST_F(GameStateTest, SetStateSwitchesAtOnceAndUpdateRunsTheCurrentScreen) {
    Game game;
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

// A program that deletes the screen it shows (or a screen that deletes itself without handing
// over) must leave nothing behind that the next key, click or step would reach.
TEST_F(GameStateTest, DeletingTheCurrentScreenLeavesTheGameAndTheRendererWithoutIt) {
    Game game;
    auto* shown = new Screen;
    shown->addElement(new GElement, 3, false);
    game.setState(shown);
    delete shown;

    EXPECT_EQ(game.state, nullptr);
    EXPECT_TRUE(theRenderer.keyReceivers.empty());
    EXPECT_TRUE(theRenderer.layerElements[3].empty());
    theRenderer.keyPressed(0, true);
    game.update();
}

} // namespace
