#include <string>
#include <vector>

#include <limits>

#include <gtest/gtest.h>

#include "CapturedBatch.h"
#include "app/GameState.h"
#include "gui/GFade.h"
#include "gui/GForm.h"
#include "gui/GMouseOver.h"
#include "gui/GVelocity.h"
#include "render/GHandler.h"
#include "support/GlTestContext.h"

namespace {

const glm::vec4 plain(0.1f, 0.2f, 0.3f, 1.0f);
const glm::vec4 lit(0.4f, 0.5f, 0.6f, 0.7f);

class GMouseOverTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A highlight as the button builder places it: one unit inside a 100 by 25 button.
        button.position = glm::vec3(100, 50, 0);
        button.width = 100;
        button.height = 25;
        over.position = glm::vec3(1, 1, 0);
        over.width = 98;
        over.height = 23;
        over.setColour(plain.r, plain.g, plain.b, 0.5f);
        over.hoverColour = lit;
        button.children.push_back(&over);
        over.parent = &button;
    }

    // The vertices of one frame of the panel with the pointer at window pixel (x, y).
    std::vector<GVertex> frameWithPointerAt(int x, int y) {
        setTestPointer(x, y);
        theRenderer.mouseMoved();
        return capturedVertices(over, false);
    }

    GForm button;
    GMouseOver over;
};

TEST_F(GMouseOverTest, LightsOnlyWithThePointerStrictlyInside) {
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {
        {150, 60, true},  {102, 60, true},  {198, 60, true},  {150, 52, true},
        {150, 73, true},  {101, 60, false}, {199, 60, false}, {150, 51, false},
        {150, 74, false}, {100, 60, false}, {10, 10, false},  {250, 60, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const std::vector<GVertex> v = frameWithPointerAt(c.x, c.y);
        ASSERT_EQ(v.size(), 6u);
        // Away from the pointer its own alpha is ignored; the hover colour's is kept.
        EXPECT_EQ(v[0].colour, c.inside ? lit : plain);
    }
}

TEST_F(GMouseOverTest, TopLevelPanelTestsThePointerAgainstItsOwnPosition) {
    button.children.clear();
    over.parent = nullptr;
    EXPECT_EQ(frameWithPointerAt(2, 2)[0].colour, lit);
    EXPECT_EQ(frameWithPointerAt(101, 51)[0].colour, plain);
}

TEST_F(GMouseOverTest, AParentFarOffOrAtNaNLeavesThePanelDark) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float far = 1e30f;
    const glm::vec2 places[] = {{far, 50}, {-far, 50}, {100, far},  {100, -far},
                                {nan, 50}, {100, nan}, {3e9f, 3e9f}};
    for (const glm::vec2& place : places) {
        SCOPED_TRACE(testing::Message() << place.x << "," << place.y);
        button.position = glm::vec3(place, 0);
        EXPECT_EQ(frameWithPointerAt(150, 60)[0].colour, plain);
    }
    // A parent just inside what an int holds still works as before.
    button.position = glm::vec3(-2e9f, 50, 0);
    over.position = glm::vec3(1.9e9f, 1, 0);
    over.width = 2e8f;
    EXPECT_EQ(frameWithPointerAt(10, 60)[0].colour, lit);
}

TEST_F(GMouseOverTest, DelayCountsConsecutiveFramesOfHovering) {
    over.delay = 3;
    over.countdown = 3;
    // 'o': pointer over the panel, '.': elsewhere; then whether the highlight shows.
    const std::string pointer = "oooooo.ooo.oooo";
    const std::string expected = "...xxx........x";
    for (std::size_t frame = 0; frame < pointer.size(); ++frame) {
        SCOPED_TRACE(frame);
        const bool hovering = pointer[frame] == 'o';
        const std::vector<GVertex> v = frameWithPointerAt(hovering ? 150 : 10, 60);
        EXPECT_EQ(v[0].colour == lit, expected[frame] == 'x');
    }
}

TEST_F(GMouseOverTest, ChildrenOnHoverShowTogetherWithTheHighlight) {
    GForm tip;
    tip.position = glm::vec3(5, 5, 0);
    tip.width = tip.height = 10;
    over.children.push_back(&tip);
    tip.parent = &over;
    over.delay = 1;
    over.countdown = 1;
    for (bool onHover : {true, false}) {
        SCOPED_TRACE(onHover);
        over.childrenOnHover = onHover;
        const std::string pointer = ".oo.o";
        for (std::size_t frame = 0; frame < pointer.size(); ++frame) {
            SCOPED_TRACE(frame);
            const std::vector<GVertex> v = frameWithPointerAt(pointer[frame] == 'o' ? 150 : 10, 60);
            const bool lighted = v[0].colour == lit;
            EXPECT_EQ(lighted, frame == 2);
            EXPECT_EQ(v.size(), (lighted || !onHover) ? 12u : 6u);
            // The children share the panel's frame: not moved by its position.
            if (v.size() == 12u) {
                EXPECT_EQ(glm::vec2(v[7].position), glm::vec2(5, 5));
            }
        }
    }
}

// Counts its draws; its parent pointer turns null when the parent is deleted.
class DrawProbe : public GElement {
public:
    void draw(GHandler* renderer) override {
        (void)renderer;
        ++draws;
    }
    int draws = 0;
};

using GFadeTest = GlTest;

TEST_F(GFadeTest, DrawsLifetimePlusOneFramesThenDeletesItself) {
    GFade* fade = new GFade();
    fade->lifetime = 2;
    DrawProbe probe;
    fade->children.push_back(&probe);
    probe.parent = fade;
    theRenderer.layerElements[0].push_back(fade);
    // A fade with the default lifetime, attached below another element.
    GElement holder;
    GFade* brief = new GFade();
    DrawProbe briefProbe;
    holder.children.push_back(brief);
    brief->parent = &holder;
    brief->children.push_back(&briefProbe);
    briefProbe.parent = brief;
    theRenderer.layerElements[1].push_back(&holder);

    renderFrame();
    EXPECT_TRUE(holder.children.empty());
    EXPECT_EQ(briefProbe.parent, nullptr);
    EXPECT_EQ(briefProbe.draws, 1);
    renderFrame();
    EXPECT_EQ(theRenderer.layerElements[0].size(), 1u);
    renderFrame();
    EXPECT_TRUE(theRenderer.layerElements[0].empty());
    EXPECT_EQ(probe.parent, nullptr);
    renderFrame();
    EXPECT_EQ(probe.draws, 3);
}

// A fade's adopted children go with it when it has faded; a lent one is left to its owner.
TEST_F(GFadeTest, AFadeTakesItsAdoptedChildrenAlong) {
    struct CountedProbe : DrawProbe {
        explicit CountedProbe(int* counter) : count(counter) {}
        ~CountedProbe() override { ++*count; }
        int* count; // not owned
    };
    int deleted = 0;
    auto* fade = new GFade();
    fade->lifetime = 1;
    auto* message = new CountedProbe(&deleted);
    DrawProbe lent;
    fade->adoptChild(message);
    fade->addChild(&lent);
    theRenderer.layerElements[2].push_back(fade);

    renderFrame();
    EXPECT_EQ(message->draws, 1);
    EXPECT_EQ(deleted, 0);
    renderFrame();
    EXPECT_EQ(deleted, 1) << "the message went with the fade";
    EXPECT_EQ(lent.draws, 2);
    EXPECT_EQ(lent.parent, nullptr);
    EXPECT_TRUE(theRenderer.layerElements[2].empty());
}

// A fade that a screen lists leaves the screen's lists when it deletes itself, so that leaving
// the screen and destroying it touch it no more.
TEST_F(GFadeTest, AFadeOnAScreenLeavesItsListsWhenItGoes) {
    struct Screen : GameState {};
    auto* screen = new Screen;
    screen->enter();
    auto* fade = new GFade();
    fade->lifetime = 1;
    screen->addElement(fade, 2, true);
    screen->addElement(fade, 4, false);
    renderFrame();
    EXPECT_EQ(screen->layers[2].size(), 1u);
    renderFrame();
    EXPECT_TRUE(screen->layers[2].empty());
    EXPECT_TRUE(screen->layers[4].empty());
    EXPECT_TRUE(theRenderer.layerElements[2].empty());
    screen->leave();
    screen->enter();
    screen->leave();
    delete screen;
}

using GVelocityTest = GlTest;

TEST_F(GVelocityTest, MovesByItsStepOnEveryDrawnFrame) {
    GVelocity mover;
    mover.position = glm::vec3(10, 20, 0);
    mover.velocity = glm::vec3(0, 2, 0);
    GForm block;
    block.width = block.height = 10;
    block.setColour(1, 0, 0, 1);
    mover.children.push_back(&block);
    block.parent = &mover;
    theRenderer.layerElements[0].push_back(&mover);
    for (int frame = 0; frame < 30; ++frame)
        renderFrame();
    EXPECT_EQ(mover.position, glm::vec3(10, 80, 0));
    EXPECT_EQ(pixelAt(15, 85), glm::u8vec4(255, 0, 0, 255));

    mover.visible = false;
    for (int frame = 0; frame < 5; ++frame)
        renderFrame();
    EXPECT_EQ(mover.position, glm::vec3(10, 80, 0));
}

} // namespace
