/*
 * Tests the renderer's input dispatch against a real GL context. A mouse button triggers a pick
 * pass: each listed element is drawn in a colour that encodes its number, and the pixel under the
 * pointer is read back and decoded. The matching element gets the click in layer coordinates, and
 * the mouse receivers hear of it. Further cases cover pick modes, the top layer, the colour
 * encoding, and how keys, wheel steps and the pointer position are passed on.
 */
#include <GL/glew.h>

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "TestElements.h"
#include "render/GHandler.h"
#include "support/GlTestContext.h"

namespace {

class MouseProbe : public InputHook {
public:
    void mouseButton(bool pressed, bool otherButton) override {
        calls.push_back({pressed, otherButton});
    }
    void mouseWheel(int x, int y, int delta) override { wheels.push_back({x, y, delta}); }

    std::vector<std::pair<bool, bool>> calls;
    std::vector<std::vector<int>> wheels;
};

using PickingTest = GlTest;

TEST_F(PickingTest, AClickReachesTheElementUnderThePointer) {
    std::vector<std::unique_ptr<QuadElement>> quads;
    for (int i = 0; i < 5; ++i)
        quads.push_back(std::make_unique<QuadElement>(100.0f * i, 50.0f, 60.0f, 60.0f));
    theRenderer.layerElements[0] = {quads[0].get(), quads[1].get(), quads[2].get()};
    theRenderer.layerElements[1] = {quads[3].get(), quads[4].get()};
    MouseProbe receiver;
    theRenderer.mouseReceivers.push_back(&receiver);

    // Quad i spans x 100i to 100i + 60 and y 50 to 110, so (420, 75) hits only quads[4].
    // mouseButton takes x, y, otherButton, pressed.
    theRenderer.mouseButton(420, 75, false, true);
    ASSERT_EQ(quads[4]->clicks.size(), 1u);
    EXPECT_FALSE(quads[4]->clicks[0].otherButton);
    EXPECT_TRUE(quads[4]->clicks[0].pressed);
    EXPECT_EQ(quads[4]->clicks[0].x, 420);
    EXPECT_EQ(quads[4]->clicks[0].y, 75);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(quads[i]->clicks.empty()) << i;
    // Receivers get the pair (pressed, otherButton), not the position.
    EXPECT_EQ(receiver.calls, (std::vector<std::pair<bool, bool>>{{true, false}}));

    // The release runs its own pass; the right button is another button.
    theRenderer.mouseButton(30, 100, true, false);
    ASSERT_EQ(quads[0]->clicks.size(), 1u);
    EXPECT_TRUE(quads[0]->clicks[0].otherButton);
    EXPECT_FALSE(quads[0]->clicks[0].pressed);

    // Empty space reads black: nobody hears of it, not even the mouse receivers.
    theRenderer.mouseButton(700, 300, false, true);
    EXPECT_EQ(receiver.calls.size(), 2u);
    // After the pick pass no GL program is bound, while the renderer's own record names the scene
    // program.
    EXPECT_EQ(theRenderer.currentProgram, theRenderer.sceneProgram);
    GLint program = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(program, 0);
}

// The click position is (pointer + viewOffset) / scale, truncated: (301 + 10) / 2 = 155.5 gives
// 155, and (101 + 4) / 2 = 52.5 gives 52.
TEST_F(PickingTest, PointerPositionIsScaledByTheLayer) {
    QuadElement quad(0, 0, 400, 200);
    theRenderer.layers[2].scale = 2.0f;
    theRenderer.layerElements[2] = {&quad};
    theRenderer.viewOffset = glm::vec2(10.0f, 4.0f);
    theRenderer.mouseButton(301, 101, false, true);
    // Scale and offset are reset before the asserts, so a failing assert cannot leave them set for
    // later tests.
    theRenderer.layers[2].scale = 1.0f;
    theRenderer.viewOffset = glm::vec2(0.0f);
    ASSERT_EQ(quad.clicks.size(), 1u);
    EXPECT_EQ(quad.clicks[0].x, 155);
    EXPECT_EQ(quad.clicks[0].y, 52);
}

TEST_F(PickingTest, PickModeDecidesWhoCanBeClicked) {
    struct Case {
        bool visible;
        std::uint8_t pickMode;
        bool clickable;
    };
    // In these cases a visible element is clickable unless pickMode is 0, and a hidden one is
    // clickable only with pickMode 1.
    const Case cases[] = {
        {true, 255, true}, {false, 255, false}, {false, 1, true},
        {true, 1, true},   {true, 0, false},    {false, 7, false},
    };
    for (const Case& c : cases) {
        QuadElement skipped(0, 0, 50, 50);
        skipped.pickMode = 0;
        QuadElement target(100, 100, 50, 50);
        target.visible = c.visible;
        target.pickMode = c.pickMode;
        theRenderer.layerElements[0] = {&skipped, &target};
        theRenderer.mouseButton(120, 120, false, true);
        EXPECT_EQ(target.clicks.size(), c.clickable ? 1u : 0u)
            << "visible " << c.visible << " pick mode " << int(c.pickMode);
        if (c.clickable) {
            // A skipped element still uses up its number.
            float rgb[3];
            // GL rows count from the bottom of the 400 pixel frame, so pointer row 120 is read at
            // row 400 - 121 = 279.
            glReadPixels(120, 400 - 121, 1, 1, GL_RGB, GL_FLOAT, rgb);
            // skipped is element 1 and target is element 2: numbers follow list order even when an
            // element is left out of picking.
            EXPECT_EQ(GHandler::pickNumber(rgb), 2);
        }
    }
}

// Layer 4 hides layer 3 beneath it in the pick pass, yet its elements never receive clicks.
TEST_F(PickingTest, TheTopLayerOccludesButIsNeverCalled) {
    QuadElement below(100, 100, 100, 100);
    QuadElement above(100, 100, 100, 100);
    MouseProbe receiver;
    theRenderer.mouseReceivers.push_back(&receiver);
    theRenderer.layerElements[3] = {&below};
    theRenderer.layerElements[4] = {&above};
    theRenderer.mouseButton(150, 150, false, true);
    EXPECT_TRUE(below.clicks.empty());
    EXPECT_TRUE(above.clicks.empty());
    // Something was under the pointer, so the receivers still hear of the button.
    EXPECT_EQ(receiver.calls.size(), 1u);
}

TEST_F(PickingTest, PickColoursUseAllThreeChannels) {
    struct Case {
        int n;
        glm::vec3 bytes;
    };
    // The table fits n = r * 65025 + g * 255 + b, with each channel from 0 to 254: 256 = 255 + 1
    // gives (0, 1, 1), and 65024 = 254 * 255 + 254 gives (0, 254, 254).
    const Case cases[] = {{1, {0, 0, 1}},   {254, {0, 0, 254}},     {255, {0, 1, 0}},
                          {256, {0, 1, 1}}, {65024, {0, 254, 254}}, {65025, {1, 0, 0}}};
    for (const Case& c : cases) {
        const glm::vec4 colour = GHandler::pickColour(c.n);
        EXPECT_EQ(glm::vec3(glm::round(glm::vec3(colour) * 255.0f)), c.bytes) << c.n;
        EXPECT_EQ(colour.a, 1.0f);
    }
}

// Every element number, drawn and read back from the framebuffer, decodes to itself.
TEST_F(PickingTest, EveryNumberSurvivesTheFramebuffer) {
    // 65026 tiles of 2 by 2 pixels: the last one wraps around to number 1.
    const int columns = 400;
    // 400 columns of 2 pixel tiles fill the 800 pixel width, and 65026 tiles take 163 rows, which
    // is 326 of the 400 pixels.
    const int count = 65026;
    std::vector<std::unique_ptr<QuadElement>> tiles;
    tiles.reserve(count);
    for (int i = 0; i < count; ++i) {
        tiles.push_back(
            std::make_unique<QuadElement>(2.0f * (i % columns), 2.0f * (i / columns), 2.0f, 2.0f));
        theRenderer.layerElements[i < 40000 ? 0 : 1].push_back(tiles.back().get());
    }
    // Element 65025 uses the red channel. Its pick pass leaves the whole pick image behind.
    theRenderer.mouseButton(2 * (65024 % columns), 2 * (65024 / columns), false, true);
    EXPECT_EQ(tiles[65024]->clicks.size(), 1u);

    std::vector<float> image(800 * 400 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 800, 400, GL_RGB, GL_FLOAT, image.data());
    int wrong = 0;
    for (int i = 0; i < count; ++i) {
        const int x = 2 * (i % columns);
        const int y = 2 * (i / columns);
        const int expected = i == 65025 ? 1 : i + 1;
        // Tile (x, y) is read at row 399 - y, because the readback starts at the bottom row.
        const int found = GHandler::pickNumber(&image[((399 - y) * 800 + x) * 3]);
        if (found != expected && ++wrong <= 5)
            ADD_FAILURE() << "element " << i << " decodes to " << found;
    }
    EXPECT_EQ(wrong, 0);

    // The element after 65025 shares number 1 with the first.
    theRenderer.mouseButton(2 * (65025 % columns), 2 * (65025 / columns), false, true);
    EXPECT_TRUE(tiles[65025]->clicks.empty());
    EXPECT_EQ(tiles[0]->clicks.size(), 1u);
}

TEST_F(PickingTest, KeysReachEveryReceiverInOrderWhileTheListChanges) {
    struct KeyProbe : InputHook {
        void keyPressed(int key) override {
            log->push_back(name * 100 + key);
            if (action)
                action();
        }
        std::vector<int>* log = nullptr;
        int name = 0;
        std::function<void()> action;
    };
    std::vector<int> log;
    KeyProbe a, b, c, late;
    a.log = b.log = c.log = late.log = &log;
    a.name = 1;
    b.name = 2;
    c.name = 3;
    late.name = 4;
    // a takes itself out (b moves down past the loop) and registers a late receiver.
    a.action = [&] {
        theRenderer.removeReceiver(&a);
        theRenderer.keyReceivers.push_back(&late);
    };
    theRenderer.keyReceivers = {&a, &b, &c};
    theRenderer.keyPressed(71, false);
    EXPECT_TRUE(log.empty()) << "releases never reach a receiver";
    // Each log entry is name * 100 + key. a logs 171, b is passed over once a removes itself, and
    // late, appended during the pass, is still reached and logs 471.
    theRenderer.keyPressed(71, true);
    EXPECT_EQ(log, (std::vector<int>{171, 371, 471}));
    log.clear();
    theRenderer.keyPressed(72, true);
    EXPECT_EQ(log, (std::vector<int>{272, 372, 472}));
}

TEST_F(PickingTest, WheelStepsGoToTheMouseReceivers) {
    theRenderer.mouseWheel(1, 2, 3); // nobody registered: nothing happens
    MouseProbe first, second;
    theRenderer.mouseReceivers = {&first, &second};
    theRenderer.mouseWheel(10, 20, -1);
    EXPECT_EQ(first.wheels, (std::vector<std::vector<int>>{{10, 20, -1}}));
    EXPECT_EQ(second.wheels, first.wheels);
}

TEST_F(PickingTest, PointerPositionIsReadAtEveryFrame) {
    setTestPointer(123, 45);
    theRenderer.mouseMoved();
    EXPECT_EQ(theRenderer.mousePosition(), glm::ivec2(123, 45));
    setTestPointer(7, 8);
    // renderFrame also refreshes the pointer position, without a call to mouseMoved.
    renderFrame();
    EXPECT_EQ(theRenderer.mousePosition(), glm::ivec2(7, 8));
}

} // namespace
