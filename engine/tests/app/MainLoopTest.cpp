/*
 * Tests the main loop's pieces through shared globals: FixedStep's pacing arithmetic,
 * dispatchEvent routing SFML events into theRenderer and the focus and cursor flags, the re-layout
 * a resize triggers, and runMainLoop ending through endMainLoop. The GlTest fixture supplies the
 * window and the test pointer. Tests hand locals to globals (keyReceivers, layerElements,
 * loopProbe, the game's state), and the loop test clears its globals before its locals go.
 */
#include <gtest/gtest.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>

#include "app/FixedStep.h"
#include "app/Game.h"
#include "app/GameState.h"
#include "app/LoopProbe.h"
#include "app/Startup.h"
#include "gui/GForm.h"
#include "render/GHandler.h"
#include "support/GlTestContext.h"

namespace {

TEST(FixedStepTest, PacesOneStepPerPassAndDropsTheSurplus) {
    FixedStep pacer;
    // A step is a sixtieth of a second truncated to whole microseconds (1,000,000 / 60 = 16666.6),
    // and an empty accumulator sleeps 1666 µs, a tenth of that step.
    EXPECT_EQ(pacer.step.asMicroseconds(), 16666);
    EXPECT_EQ(pacer.sleepBeforePass(), sf::microseconds(1666));

    struct Case {
        sf::Int64 accumulated;
        bool due;
        sf::Int64 sleep;
    };
    // Sleep shrinks as the accumulator fills: 10000 µs leaves 666, 14998 leaves 166, and from
    // 14999 the pass does not sleep. A step is due only once the accumulator exceeds the step, so
    // exactly 16666 is not yet due.
    const Case cases[] = {
        {0, false, 1666},  {10000, false, 666}, {14998, false, 166}, {14999, false, 0},
        {16666, false, 0}, {16667, true, 0},    {50000, true, 0},
    };
    for (const Case& c : cases) {
        pacer.accumulator = sf::microseconds(c.accumulated);
        EXPECT_EQ(pacer.stepDue(), c.due) << c.accumulated;
        EXPECT_EQ(pacer.sleepBeforePass().asMicroseconds(), c.sleep) << c.accumulated;
    }

    // 90000 µs holds five whole steps, yet takeStep returns one step's dt and zeroes the
    // accumulator rather than running the backlog.
    pacer.accumulator = sf::microseconds(90000);
    EXPECT_FLOAT_EQ(pacer.takeStep(), 0.016666f);
    EXPECT_EQ(pacer.accumulator, sf::Time::Zero)
        << "a long pass runs one step, then drops the rest";
    // Even with a 50 ms step, takeStep returns maxDt, so updates never see a dt above 1/60 s.
    pacer.step = sf::seconds(0.05f);
    EXPECT_FLOAT_EQ(pacer.takeStep(), FixedStep::maxDt) << "dt never exceeds 1/60";
    // addElapsed accumulates: 7 then 8 µs give 15.
    pacer.addElapsed(sf::microseconds(7));
    pacer.addElapsed(sf::microseconds(8));
    EXPECT_EQ(pacer.accumulator.asMicroseconds(), 15);
}

// Records the key codes theRenderer passes to each registered InputHook.
struct KeyLog : InputHook {
    void keyPressed(int key) override { keys.push_back(key); }
    std::vector<int> keys;
};

using DispatchTest = GlTest;

TEST_F(DispatchTest, EventsReachTheRendererByTheTable) {
    sf::RenderWindow& window = testWindow();
    KeyLog log;
    // Key presses from dispatchEvent reach only the receivers registered here.
    theRenderer.keyReceivers.push_back(&log);
    bool quit = false;

    sf::Event event;
    event.type = sf::Event::KeyPressed;
    event.key.code = sf::Keyboard::Left;
    dispatchEvent(event, window, quit);
    event.type = sf::Event::KeyReleased;
    dispatchEvent(event, window, quit);
    event.type = sf::Event::TextEntered;
    event.text.unicode = 'a';
    dispatchEvent(event, window, quit);
    // Only the press reaches the hook, with SFML's code for Left (71). The release and the typed
    // 'a' add nothing, and none of them sets quit.
    EXPECT_EQ(log.keys, std::vector<int>{71});
    EXPECT_FALSE(quit);

    event.type = sf::Event::Closed;
    dispatchEvent(event, window, quit);
    EXPECT_TRUE(quit);

    // The event's own coordinates (1, 2) are ignored; the renderer takes the position the test
    // pointer reports.
    setTestPointer(33, 44);
    event.type = sf::Event::MouseMoved;
    event.mouseMove.x = 1;
    event.mouseMove.y = 2;
    dispatchEvent(event, window, quit);
    EXPECT_EQ(theRenderer.mousePosition(), glm::ivec2(33, 44)) << "read from the pointer itself";
}

TEST_F(DispatchTest, FocusChangesTrackTheFocusAndTheCursor) {
    sf::RenderWindow& window = testWindow();
    bool quit = false;
    sf::Event event;
    event.type = sf::Event::LostFocus;
    dispatchEvent(event, window, quit);
    EXPECT_FALSE(windowFocused);
    event.type = sf::Event::GainedFocus;
    dispatchEvent(event, window, quit);
    EXPECT_TRUE(windowFocused);

    // The pointer is moved only while the window has the focus.
    windowFocused = false;
    // While unfocused, setMousePosition leaves pointerPosition as it was, here (1, 1).
    theRenderer.pointerPosition = glm::ivec2(1, 1);
    theRenderer.setMousePosition(50, 60);
    EXPECT_EQ(theRenderer.mousePosition(), glm::ivec2(1, 1));
    windowFocused = true;
    theRenderer.setMousePosition(50, 60);
    EXPECT_EQ(theRenderer.mousePosition(), glm::ivec2(50, 60));

    // setCursorVisible stores the inverse of its argument in the global cursorHidden.
    theRenderer.setCursorVisible(false);
    EXPECT_TRUE(cursorHidden);
    theRenderer.setCursorVisible(true);
    EXPECT_FALSE(cursorHidden);
}

TEST_F(DispatchTest, MouseButtonsRunAPickPassWithTheButtonKind) {
    // Its shape is two triangles covering 800 by 400 units, so the pick pass at (10, 10) lands on
    // it.
    struct Target : GElement {
        void drawShape(GHandler* renderer) override {
            renderer->setTexCoord(-1, -1);
            const float corners[6][2] = {{800, 0}, {0, 0},   {0, 400},
                                         {800, 0}, {0, 400}, {800, 400}};
            for (const auto& c : corners)
                renderer->vertex(c[0], c[1], 0);
        }
        // Logs each click as (otherButton, pressed).
        void clicked(GHandler*, bool otherButton, bool pressed) override {
            presses.push_back({otherButton, pressed});
        }
        std::vector<std::pair<bool, bool>> presses;
    } target;
    theRenderer.layerElements[0].push_back(&target);
    bool quit = false;
    sf::Event event;
    event.type = sf::Event::MouseButtonPressed;
    event.mouseButton.button = sf::Mouse::Left;
    event.mouseButton.x = 10;
    event.mouseButton.y = 10;
    dispatchEvent(event, testWindow(), quit);
    event.type = sf::Event::MouseButtonReleased;
    event.mouseButton.button = sf::Mouse::Middle;
    dispatchEvent(event, testWindow(), quit);
    // Left gives otherButton false, Middle counts as the other button, and the release arrives
    // with pressed false.
    EXPECT_EQ(target.presses, (std::vector<std::pair<bool, bool>>{{false, true}, {true, false}}));
}

// Units stay window pixels when the window's size changes: what is placed in units stays put,
// and what is placed in fractions of the renderer is laid out again against the new size.
TEST_F(DispatchTest, AResizeLaysTheLayoutOutAgainstTheNewSize) {
    GForm anchored; // 100 wide, 16 from the right edge
    // With relX 1 and offsetX -116, x follows the renderer's width minus 116: 784 for 900 wide,
    // 524 for 640.
    anchored.relX = 1.0f;
    anchored.offsetX = -116.0f;
    anchored.width = 100.0f;
    anchored.position.y = 12.0f;
    GForm placed;
    // Placed only in units, so no resize moves or resizes it.
    placed.position = glm::vec3(30.0f, 40.0f, 0.0f);
    placed.width = 50.0f;
    theRenderer.layerElements[LayerSprites] = {&anchored, &placed};

    bool quit = false;
    const sf::Vector2u sizes[] = {{900, 300}, {640, 360}, {800, 400}};
    for (const sf::Vector2u& size : sizes) {
        SCOPED_TRACE(std::to_string(size.x) + " by " + std::to_string(size.y));
        sf::Event event;
        event.type = sf::Event::Resized;
        event.size.width = size.x;
        event.size.height = size.y;
        // Each Resized event sets theRenderer's width and height to the event's size before the
        // layout is redone.
        dispatchEvent(event, testWindow(), quit);
        EXPECT_FLOAT_EQ(theRenderer.width, static_cast<float>(size.x));
        EXPECT_FLOAT_EQ(theRenderer.height, static_cast<float>(size.y));
        EXPECT_EQ(anchored.position, glm::vec3(size.x - 116.0f, 12.0f, 0.0f));
        EXPECT_FLOAT_EQ(anchored.width, 100.0f);
        EXPECT_EQ(placed.position, glm::vec3(30.0f, 40.0f, 0.0f));
        EXPECT_FLOAT_EQ(placed.width, 50.0f);
    }
    EXPECT_FALSE(quit);
}

// A screen that ends the main loop from its step number endAt.
struct EndingScreen : GameState {
    void update(Game* /*game*/) override {
        // Counting happens before the comparison, so endAt 3 ends the loop in the pass whose
        // update is the third.
        if (++steps == endAt)
            endMainLoop();
    }
    int steps = 0;
    int endAt = 0;
};

// Counts the passes that reach stepEnded, one for each shown frame.
struct FramesShown : LoopProbe {
    void stepBegun() override {}
    void frameDrawn() override {}
    void stepEnded() override { ++count; }
    int count = 0;
};

using MainLoopTest = GlTest;

TEST_F(MainLoopTest, EndMainLoopEndsTheLoopAtTheEndOfThePassItWasCalledIn) {
    Game game;
    EndingScreen screen;
    game.setState(&screen);
    FramesShown frames;
    // runMainLoop reports each pass to the global loopProbe, so it is reset at the end, before
    // this local goes.
    loopProbe = &frames;

    screen.endAt = 3;
    runMainLoop(testWindow(), game);
    EXPECT_EQ(screen.steps, 3);
    EXPECT_EQ(frames.count, 3) << "the step that ended the loop still shows its frame";

    // The next loop starts afresh and runs until it is ended again.
    screen.endAt = 5;
    // steps is not reset, so this loop runs two passes (3 to 5), and frames.count reaches 5.
    runMainLoop(testWindow(), game);
    EXPECT_EQ(screen.steps, 5);

    // Ended before it starts, the loop runs no pass.
    endMainLoop();
    runMainLoop(testWindow(), game);
    EXPECT_EQ(screen.steps, 5);
    EXPECT_EQ(frames.count, 5);

    // Both loopProbe and the game's state point at locals, so both are cleared before those locals
    // go out of scope.
    loopProbe = nullptr;
    game.setState(nullptr);
}

} // namespace
