#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestElements.h"
#include "app/ButtonBuilder.h"
#include "gui/GButton.h"
#include "gui/GSprite.h"
#include "render/GHandler.h"
#include "render/GModel.h"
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

    theRenderer.mouseButton(420, 75, false, true);
    ASSERT_EQ(quads[4]->clicks.size(), 1u);
    EXPECT_FALSE(quads[4]->clicks[0].otherButton);
    EXPECT_TRUE(quads[4]->clicks[0].pressed);
    EXPECT_EQ(quads[4]->clicks[0].x, 420);
    EXPECT_EQ(quads[4]->clicks[0].y, 75);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(quads[i]->clicks.empty()) << i;
    EXPECT_EQ(receiver.calls, (std::vector<std::pair<bool, bool>>{{true, false}}));

    // The release runs its own pass; the right button is another button.
    theRenderer.mouseButton(30, 100, true, false);
    ASSERT_EQ(quads[0]->clicks.size(), 1u);
    EXPECT_TRUE(quads[0]->clicks[0].otherButton);
    EXPECT_FALSE(quads[0]->clicks[0].pressed);

    // Empty space reads black: nobody hears of it, not even the mouse receivers.
    theRenderer.mouseButton(700, 300, false, true);
    EXPECT_EQ(receiver.calls.size(), 2u);
    EXPECT_EQ(theRenderer.currentProgram, theRenderer.sceneProgram);
    GLint program = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(program, 0);
}

TEST_F(PickingTest, PointerPositionIsScaledByTheLayer) {
    QuadElement quad(0, 0, 400, 200);
    theRenderer.layers[2].scale = 2.0f;
    theRenderer.layerElements[2] = {&quad};
    theRenderer.viewOffset = glm::vec2(10.0f, 4.0f);
    theRenderer.mouseButton(301, 101, false, true);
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
            glReadPixels(120, 400 - 121, 1, 1, GL_RGB, GL_FLOAT, rgb);
            EXPECT_EQ(GHandler::pickNumber(rgb), 2);
        }
    }
}

// A window with multisample buffers would mix two elements' colours at their common edge, and
// the mixture reads as a third element's number: the pass draws every sample alike, and the
// frames after it are antialiased again.
TEST_F(PickingTest, ThePickPassDrawsWithoutMultisamplingAndGivesItBack) {
    struct MultisampleProbe : QuadElement {
        MultisampleProbe() : QuadElement(100, 100, 50, 50) {}
        void drawShape(GHandler* renderer) override {
            seen.push_back(glIsEnabled(GL_MULTISAMPLE) == GL_TRUE);
            QuadElement::drawShape(renderer);
        }
        std::vector<bool> seen;
    } probe;
    theRenderer.layerElements[0] = {&probe};
    glEnable(GL_MULTISAMPLE);
    theRenderer.mouseButton(120, 120, false, true);
    EXPECT_EQ(probe.seen, std::vector<bool>{false}) << "multisampling during the pick pass";
    EXPECT_TRUE(glIsEnabled(GL_MULTISAMPLE)) << "multisampling after the pick pass";
    EXPECT_EQ(probe.clicks.size(), 1u);
}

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

// The card picture of the textured tests, 16 by 16 texels: opaque texels of many colours, black
// among them (a pick colour multiplied by the texel loses its number there), a 4 by 4 block of
// translucent texels (alpha 96) in the middle, and a wholly clear texel in each corner.
int makeCardSlot() {
    const int slot = theRenderer.allocTextureSlot();
    std::vector<unsigned char> texels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool black = (x + y) % 4 == 0;
            const bool corner = (x == 0 || x == 15) && (y == 0 || y == 15);
            const bool middle = x >= 6 && x < 10 && y >= 6 && y < 10;
            texels.push_back(black ? 0 : static_cast<unsigned char>(x * 37 % 256));
            texels.push_back(black ? 0 : static_cast<unsigned char>(y * 53 % 256));
            texels.push_back(black ? 0 : static_cast<unsigned char>((x + y) * 29 % 256));
            texels.push_back(corner ? 0 : middle ? 96 : 255);
        }
    theRenderer.createBlankSlotTexture(slot, 16, 16, 1);
    theRenderer.updateSlotRegion(slot, glm::vec2(0.0f), glm::vec2(16.0f), 0, texels.data());
    return slot;
}

// A card of the picture above at four times its size, 64 by 64, which counts its clicks.
class Card : public GSprite {
public:
    Card(int slot, float x, float y) {
        textureSlot = slot;
        uvMax = glm::vec3(1.0f, 1.0f, 0.0f);
        width = height = 64.0f;
        position = glm::vec3(x, y, 0.0f);
        pivot = glm::vec2(32.0f);
    }
    void clickedAt(GHandler*, bool, bool, int, int) override { ++clicks; }
    int clicks = 0;
};

// A point given in a card's own frame: the window pixel it lies in, turned about the card's pivot
// as the renderer turns it, in a layer of the given scale.
glm::ivec2 onCard(const Card& card, glm::vec2 at, float scale = 1.0f) {
    const glm::vec2 d = at - card.pivot;
    const float c = std::cos(card.rotation), s = std::sin(card.rotation);
    const glm::vec2 placed =
        glm::vec2(card.position) + card.pivot + glm::vec2(c * d.x + s * d.y, -s * d.x + c * d.y);
    return glm::ivec2(glm::floor(placed * scale));
}

// Twelve cards touching at their edges: every pixel of the pick image carries exactly its card's
// number, whatever the texel under it, and a wholly clear texel belongs to no card.
TEST_F(PickingTest, TexturedCardsTouchingAtTheirEdgesArePickedToThePixel) {
    const int slot = makeCardSlot();
    std::vector<std::unique_ptr<Card>> cards;
    for (int i = 0; i < 12; ++i) {
        cards.push_back(
            std::make_unique<Card>(slot, 16.0f + 64.0f * (i % 6), 16.0f + 64.0f * (i / 6)));
        theRenderer.layerElements[LayerBackdrop].push_back(cards.back().get());
    }
    theRenderer.mouseButton(0, 0, false, true);

    std::vector<float> image(800 * 400 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 800, 400, GL_RGB, GL_FLOAT, image.data());
    int wrong = 0;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 420; ++x) {
            const int column = (x - 16) / 64, row = (y - 16) / 64;
            const bool onACard = x >= 16 && y >= 16 && column < 6 && row < 2;
            const int tx = (x - 16) % 64 / 4, ty = (y - 16) % 64 / 4;
            const bool clear = (tx == 0 || tx == 15) && (ty == 0 || ty == 15);
            const int expected = onACard && !clear ? 1 + column + 6 * row : 0;
            const int found = GHandler::pickNumber(&image[((399 - y) * 800 + x) * 3]);
            if (found != expected && ++wrong <= 5)
                ADD_FAILURE() << "(" << x << ", " << y << ") reads " << found << ", not "
                              << expected;
        }
    EXPECT_EQ(wrong, 0);

    // The centre and one pixel inside each border of each card reach that card and no other.
    for (int i = 0; i < 12; ++i) {
        const Card& card = *cards[i];
        for (const glm::vec2& at : {glm::vec2(32, 32), glm::vec2(0, 32), glm::vec2(63, 32),
                                    glm::vec2(32, 0), glm::vec2(32, 63)}) {
            const glm::ivec2 p = onCard(card, at);
            theRenderer.mouseButton(p.x, p.y, false, true);
            for (int k = 0; k < 12; ++k)
                ASSERT_EQ(cards[k]->clicks, k == i ? 1 : 0)
                    << "a click at (" << p.x << ", " << p.y << ") on card " << i;
            cards[i]->clicks = 0;
        }
    }
}

// Elements as a game puts them: turned, overlapping, translucent, in different layers, in a
// scaled or an alpha-tested layer. A click at each one's centre and near its borders reaches it
// and no other; where a clear texel or a gap lies, what is under it.
TEST_F(PickingTest, EveryKindOfCardIsPickedWhereItShows) {
    struct Placed {
        int layer;
        glm::vec2 at;
        float rotation;
        glm::vec4 colour;
    };
    struct Probe {
        int card;     // the card in whose frame the point is given
        glm::vec2 at; // in that card's layer units
        int reaches;  // the card the click reaches; -1: none
    };
    struct Case {
        const char* what;
        std::vector<Placed> cards;
        std::vector<Probe> probes;
        int scaledLayer; // a layer of scale 2; -1: none
        int alphaTestedLayer;
    };
    const glm::vec4 white(1.0f), faint(1.0f, 0.5f, 0.2f, 0.2f);
    const std::vector<Case> cases = {
        {"turned about its centre",
         {{2, {300, 100}, 0.6f, white}},
         {{0, {32, 32}, 0},
          {0, {2, 32}, 0},
          {0, {61, 32}, 0},
          {0, {32, 2}, 0},
          {0, {32, 61}, 0},
          {0, {-2, 32}, -1},
          {0, {65, 32}, -1},
          {0, {32, -2}, -1},
          {0, {32, 65}, -1}},
         -1,
         -1},
        {"turned the other way over a card, whose corners show",
         {{2, {300, 100}, 0.0f, white}, {2, {300, 100}, -0.7f, white}},
         {{1, {32, 32}, 1},
          {1, {2, 32}, 1},
          {1, {61, 32}, 1},
          {1, {32, 2}, 1},
          {1, {32, 61}, 1},
          {0, {6, 6}, 0},
          {0, {57, 6}, 0},
          {0, {6, 57}, 0},
          {1, {1, 1}, -1}},
         -1,
         -1},
        {"overlapping in one layer, the later one on top",
         {{2, {100, 100}, 0.0f, white}, {2, {132, 100}, 0.0f, white}},
         {{0, {2, 32}, 0},
          {0, {31, 32}, 0},
          {0, {32, 32}, 1},
          {1, {31, 32}, 1},
          {1, {61, 32}, 1},
          {1, {32, 2}, 1},
          {1, {32, 61}, 1},
          {1, {65, 32}, -1}},
         -1,
         -1},
        {"translucent, with translucent texels over another card",
         {{2, {100, 100}, 0.0f, white}, {2, {120, 120}, 0.0f, faint}},
         {{1, {32, 32}, 1},
          {1, {2, 32}, 1},
          {1, {61, 32}, 1},
          {1, {32, 2}, 1},
          {1, {32, 61}, 1},
          {1, {-2, 32}, 0},
          {1, {65, 32}, -1},
          {1, {32, -2}, 0},
          {1, {32, 65}, -1}},
         -1,
         -1},
        {"in a higher layer, its clear corner showing the card under it",
         {{3, {100, 100}, 0.0f, white}, {1, {90, 90}, 0.0f, white}},
         {{0, {32, 32}, 0},
          {0, {32, 2}, 0},
          {0, {2, 2}, 1},
          {0, {61, 2}, -1},
          {1, {6, 6}, 1},
          {1, {5, 32}, 1}},
         -1,
         -1},
        {"in a layer of scale 2",
         {{1, {50, 50}, 0.0f, white}},
         {{0, {32, 32}, 0},
          {0, {0.5f, 32}, 0},
          {0, {63.5f, 32}, 0},
          {0, {32, 0.5f}, 0},
          {0, {32, 63.5f}, 0},
          {0, {-0.5f, 32}, -1},
          {0, {64.5f, 32}, -1}},
         1,
         -1},
        {"in an alpha-tested layer, whose dropped texels are not part of it",
         {{0, {100, 100}, 0.0f, white}, {1, {100, 100}, 0.0f, white}},
         {{1, {30, 30}, 0}, {1, {20, 30}, 1}, {1, {2, 32}, 1}},
         -1,
         1},
    };
    const int slot = makeCardSlot();
    // Elements kept out of the pass still use up their numbers: the cards' numbers take two
    // channels, so that a pixel mixing a card's colour with another decodes to no card at all.
    std::vector<std::unique_ptr<QuadElement>> unpicked;
    for (int i = 0; i < 300; ++i) {
        unpicked.push_back(std::make_unique<QuadElement>(0, 0, 800, 400));
        unpicked.back()->pickMode = 0;
    }
    GLayer layersBefore[GHandler::layerCount];
    std::copy(std::begin(theRenderer.layers), std::end(theRenderer.layers), layersBefore);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::unique_ptr<Card>> cards;
        for (const auto& element : unpicked)
            theRenderer.layerElements[0].push_back(element.get());
        for (const Placed& placed : c.cards) {
            cards.push_back(std::make_unique<Card>(slot, placed.at.x, placed.at.y));
            cards.back()->rotation = placed.rotation;
            cards.back()->setColour(placed.colour.r, placed.colour.g, placed.colour.b,
                                    placed.colour.a);
            theRenderer.layerElements[placed.layer].push_back(cards.back().get());
        }
        if (c.scaledLayer >= 0)
            theRenderer.layers[c.scaledLayer].scale = 2.0f;
        if (c.alphaTestedLayer >= 0)
            theRenderer.layers[c.alphaTestedLayer].alphaTest = true;
        for (const Probe& probe : c.probes) {
            const glm::ivec2 p =
                onCard(*cards[probe.card], probe.at, c.scaledLayer >= 0 ? 2.0f : 1.0f);
            theRenderer.mouseButton(p.x, p.y, false, true);
            for (std::size_t k = 0; k < cards.size(); ++k)
                EXPECT_EQ(cards[k]->clicks, static_cast<int>(k) == probe.reaches ? 1 : 0)
                    << "a click at (" << p.x << ", " << p.y << "), card " << k;
            for (auto& card : cards)
                card->clicks = 0;
        }
        // The last pass's pick image: along every border, turned or not, each pixel is one
        // card's or none's.
        std::vector<float> image(800 * 400 * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 800, 400, GL_RGB, GL_FLOAT, image.data());
        int mixed = 0;
        for (std::size_t at = 0; at < image.size(); at += 3) {
            const int n = GHandler::pickNumber(&image[at]);
            if (n != 0 && (n <= 300 || n > 300 + static_cast<int>(cards.size())) && ++mixed <= 3)
                ADD_FAILURE() << "pixel (" << at / 3 % 800 << ", " << 399 - at / 3 / 800
                              << ") reads " << n;
        }
        EXPECT_EQ(mixed, 0);
        std::copy(std::begin(layersBefore), std::end(layersBefore), theRenderer.layers);
        for (auto& elements : theRenderer.layerElements)
            elements.clear();
    }
}

// Labelled buttons as the game's title builds them: each is clicked over its whole face, its
// label and highlight included, and nowhere else.
TEST_F(PickingTest, AButtonIsClickedOverItsWholeFaceLabelIncluded) {
    std::vector<std::unique_ptr<GButton>> buttons;
    for (const float y : {150.0f, 250.0f}) {
        buttons.emplace_back(makeButton(0.25f, -1.0f, 0.5f, -1.0f, y < 200.0f ? "Start" : "Exit",
                                        0.0f, 1.0f, 0.0f, nullptr, 0));
        buttons.back()->height = 25.0f;
        buttons.back()->position.y = y;
        theRenderer.layerElements[LayerSprites].push_back(buttons.back().get());
    }
    // Laid out again as a screen's elements are when it is entered.
    theRenderer.broadcast(NotifyLayout);
    setTestPointer(400, 160); // the highlight lit under the pointer
    renderFrame();
    theRenderer.mouseButton(400, 160, false, true);
    std::vector<float> image(800 * 400 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 800, 400, GL_RGB, GL_FLOAT, image.data());
    int wrong = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 800; ++x) {
            const bool across = x >= 200 && x < 600;
            const int expected = across && y >= 150 && y < 175   ? 1
                                 : across && y >= 250 && y < 275 ? 2
                                                                 : 0;
            const int found = GHandler::pickNumber(&image[((399 - y) * 800 + x) * 3]);
            if (found != expected && ++wrong <= 5)
                ADD_FAILURE() << "(" << x << ", " << y << ") reads " << found;
        }
    EXPECT_EQ(wrong, 0);
}

// A model draws itself, in its own vertex colours and lit by its normals; in the pick pass it is
// its flat pick colour all the same.
TEST_F(PickingTest, ALitModelOfItsOwnColoursIsPickedExactly) {
    struct ClickedModel : GModel {
        void clickedAt(GHandler*, bool, bool, int, int) override { ++clicks; }
        int clicks = 0;
    };
    ClickedModel model;
    const glm::vec2 square[6] = {{0, 0}, {0, 80}, {80, 0}, {80, 0}, {0, 80}, {80, 80}};
    for (int t = 0; t < 2; ++t) {
        GTriangle triangle;
        for (int k = 0; k < 3; ++k) {
            GVertex& v = triangle.vertices[k];
            v.position = glm::vec3(square[3 * t + k], 0.0f);
            v.texCoord = glm::vec3(-1.0f, -1.0f, 0.0f);
            v.normal = glm::vec3(0.3f, 0.2f, 1.0f);
            v.colour = glm::vec4(0.9f, 0.3f, 0.1f, 1.0f);
        }
        model.triangles.push_back(triangle);
    }
    model.position = glm::vec3(200.0f, 100.0f, 0.0f);
    QuadElement before(0, 0, 10, 10), after(0, 20, 10, 10);
    theRenderer.layerElements[LayerSprites] = {&before, &model, &after};
    const GLint lighting = glGetUniformLocation(theRenderer.sceneProgram, "lighting");
    glUseProgram(theRenderer.sceneProgram);
    glUniform1i(lighting, 1);
    theRenderer.mouseButton(240, 140, false, true);
    glUseProgram(theRenderer.sceneProgram);
    glUniform1i(lighting, 0);
    EXPECT_EQ(model.clicks, 1);
    EXPECT_TRUE(before.clicks.empty() && after.clicks.empty());
    // Its whole square carries its number, up to the pixels along its edges.
    for (const glm::ivec2& p :
         {glm::ivec2(200, 100), glm::ivec2(279, 100), glm::ivec2(200, 179), glm::ivec2(279, 179)}) {
        float rgb[3];
        glReadPixels(p.x, 400 - 1 - p.y, 1, 1, GL_RGB, GL_FLOAT, rgb);
        EXPECT_EQ(GHandler::pickNumber(rgb), 2) << p.x << ", " << p.y;
    }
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
    renderFrame();
    EXPECT_EQ(theRenderer.mousePosition(), glm::ivec2(7, 8));
}

} // namespace
