/*
 * Tests GForm layout, GForm drawing and GButton click handling and deletion. The layout tests set
 * relative fields, which are fractions of the notifying source's size. A negative or not-a-number
 * field means the panel keeps its own absolute value. The tests then send NotifyLayout and read
 * back position, size and pivot. The draw tests capture the vertices an element emits, or render a
 * frame through the GlTest fixture and read pixels. The button tests click directly or through
 * theRenderer.mouseButton at screen points, then check that deletions from inside a hook, by a
 * parent or through scheduleDelete each remove an element once.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "CapturedBatch.h"
#include "gui/ButtonHook.h"
#include "gui/GButton.h"
#include "gui/GForm.h"
#include "render/GHandler.h"
#include "support/GlTestContext.h"

namespace {

// A quiet not-a-number, used to show that layout treats it like a negative value, that is, as
// absolute.
const float nan = std::numeric_limits<float>::quiet_NaN();

TEST(GFormLayoutTest, FollowsTheSourceInOrder) {
    struct Case {
        std::string what;
        float relX, relY, relW, relH, aspect;
        glm::vec4 offsets; // x, y, w, h
        glm::vec2 pivotFrac;
        glm::vec4 expected; // x, y, width, height, starting from (7, 9) and 50 by 30
        glm::vec2 pivot;
    };
    const glm::vec4 none(0.0f);
    // The source is 800 by 400. With relative x 0.25 and width 0.5, x becomes 200 and width 400,
    // while y and height stay 9 and 30. An aspect of 2 with a relative width of 400 sets height =
    // 400 / 2 = 200. With an absolute width it sets width from the kept height, 30 * 2 = 60. With
    // relative height 0.1 it gives height 40 and width 80.
    const Case cases[] = {
        {"relative x and width only",
         0.25f,
         -1,
         0.5f,
         -1,
         -1,
         none,
         {0, 0},
         {200, 9, 400, 30},
         {0, 0}},
        {"aspect with relative width", -1, -1, 0.5f, -1, 2, none, {0, 0}, {7, 9, 400, 200}, {0, 0}},
        {"aspect with absolute width", -1, -1, -1, -1, 2, none, {0, 0}, {7, 9, 60, 30}, {0, 0}},
        {"aspect with relative height", -1, -1, -1, 0.1f, 2, none, {0, 0}, {7, 9, 80, 40}, {0, 0}},
        {"offsets on relative fields",
         0,
         0,
         0.5f,
         1,
         -1,
         {1, 1, -2, -2},
         {0, 0},
         {1, 1, 398, 398},
         {0, 0}},
        {"offsets ignored on absolute fields",
         -1,
         -1,
         -1,
         -1,
         -1,
         {5, 6, 7, 8},
         {0, 0},
         {7, 9, 50, 30},
         {0, 0}},
        {"label placement",
         0.5f,
         0.512f,
         -1,
         0.0625f,
         -1,
         {-25, -8, 0, 0},
         {0, 0},
         {375, 196.8f, 50, 25},
         {0, 0}},
        {"pivot after aspect",
         -1,
         -1,
         0.5f,
         -1,
         2,
         none,
         {0.5f, 0.25f},
         {7, 9, 400, 200},
         {200, 50}},
        {"pivot of an absolute panel", -1, -1, -1, -1, -1, none, {1, 1}, {7, 9, 50, 30}, {50, 30}},
        {"not-a-number counts as absolute",
         nan,
         nan,
         nan,
         nan,
         nan,
         {5, 6, 7, 8},
         {0, 0},
         {7, 9, 50, 30},
         {0, 0}},
        {"zero fractions give the offsets",
         0,
         0,
         0,
         0,
         -1,
         {3, 4, 5, 6},
         {0, 0},
         {3, 4, 5, 6},
         {0, 0}},
    };
    // Offsets are added only to relative fields: 0 * 800 + 1 = 1 and 0.5 * 800 - 2 = 398. A
    // fraction of 0 still counts as relative and yields just the offset. The label row gives x =
    // 400 - 25 = 375, y = 204.8 - 8 = 196.8 and height 0.0625 * 400 = 25. The pivot is its
    // fraction times the final size, so it follows the aspect: 0.5 * 400 = 200 and 0.25 * 200 =
    // 50.
    GElement source;
    source.width = 800;
    source.height = 400;
    // Each case starts from a fresh panel at (7, 9, 3), 50 by 30, and lays out once; layout never
    // touches z.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GForm panel;
        panel.position = glm::vec3(7, 9, 3);
        panel.height = 30;
        panel.relX = c.relX;
        panel.relY = c.relY;
        panel.relW = c.relW;
        panel.relH = c.relH;
        panel.aspect = c.aspect;
        panel.offsetX = c.offsets.x;
        panel.offsetY = c.offsets.y;
        panel.offsetW = c.offsets.z;
        panel.offsetH = c.offsets.w;
        panel.pivotFracX = c.pivotFrac.x;
        panel.pivotFracY = c.pivotFrac.y;
        panel.notify(NotifyLayout, &source);
        EXPECT_FLOAT_EQ(panel.position.x, c.expected.x);
        EXPECT_FLOAT_EQ(panel.position.y, c.expected.y);
        EXPECT_FLOAT_EQ(panel.position.z, 3);
        EXPECT_FLOAT_EQ(panel.width, c.expected.z);
        EXPECT_FLOAT_EQ(panel.height, c.expected.w);
        EXPECT_FLOAT_EQ(panel.pivot.x, c.pivot.x);
        EXPECT_FLOAT_EQ(panel.pivot.y, c.pivot.y);
    }
}

TEST(GFormLayoutTest, ChildrenLayOutAgainstTheNewSizeOfTheirParent) {
    GElement root;
    root.width = 800;
    root.height = 400;
    GForm panel;
    panel.relW = 0.5f;
    panel.relH = 0.5f;
    GForm child;
    child.relW = 0.5f;
    child.relX = 0.25f;
    // A plain element in between passes the layout on against its own 50 by 50.
    GElement holder;
    GForm grandchild;
    grandchild.relW = 1;
    // These links are made by hand, so nothing is adopted. holder is a plain element that passes
    // the notification on without resizing itself.
    for (auto [up, down] : {std::pair<GElement*, GElement*>{&panel, &child},
                            {&panel, &holder},
                            {&holder, &grandchild}}) {
        up->children.push_back(down);
        down->parent = up;
    }
    root.children.push_back(&panel);
    panel.parent = &root;

    // The root receives a null source and passes itself to its children. panel takes half of 800
    // by 400, giving 400 by 200. child is 0.5 * 400 = 200 wide at x = 0.25 * 400 = 100. grandchild
    // measures against holder's default width of 50.
    root.notify(NotifyLayout, nullptr);
    EXPECT_FLOAT_EQ(panel.width, 400);
    EXPECT_FLOAT_EQ(panel.height, 200);
    EXPECT_FLOAT_EQ(child.width, 200);
    EXPECT_FLOAT_EQ(child.position.x, 100);
    EXPECT_FLOAT_EQ(grandchild.width, 50);

    root.width = 400;
    // Laying out again recomputes from the stored fractions, not from the previous sizes, giving
    // 200, 100 and 50.
    root.notify(NotifyLayout, nullptr);
    EXPECT_FLOAT_EQ(panel.width, 200);
    EXPECT_FLOAT_EQ(child.width, 100);
    EXPECT_FLOAT_EQ(child.position.x, 50);
}

using GFormDrawTest = GlTest;

TEST_F(GFormDrawTest, PlainPanelIsTwoTrianglesInItsOwnColourBehindTheCells) {
    GForm panel;
    panel.position = glm::vec3(10, 20, 2);
    panel.width = 40;
    panel.height = 30;
    const std::vector<GVertex> vertices = capturedVertices(panel);
    // The corners run (w, 0), (0, 0), (0, h), then (w, 0), (0, h), (w, h), each shifted by the
    // position (10, 20); with w = 40 and h = 30 the far edges land at x 50 and y 50.
    const glm::vec2 expected[6] = {{50, 20}, {10, 20}, {10, 50}, {50, 20}, {10, 50}, {50, 50}};
    ASSERT_EQ(vertices.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(glm::vec2(vertices[i].position), expected[i]);
        EXPECT_FLOAT_EQ(vertices[i].position.z, 1); // -1 in the panel's frame, moved by z = 2
        // An untextured panel marks its vertices with the texture coordinate (-1, -1, 0).
        EXPECT_EQ(vertices[i].texCoord, glm::vec3(-1, -1, 0));
    }
    // The draw restores the renderer's translation to the zero it had before.
    EXPECT_EQ(theRenderer.translation, glm::vec3(0));
}

TEST_F(GFormDrawTest, TexturedPanelSpansItsTextureRectangle) {
    GForm panel;
    panel.width = 40;
    panel.height = 30;
    panel.textureSlot = 0;
    panel.layer = 3;
    panel.uvMin = glm::vec2(0.1f, 0.2f);
    panel.uvMax = glm::vec2(0.7f, 0.9f);
    const std::vector<GVertex> vertices = capturedVertices(panel);
    ASSERT_EQ(vertices.size(), 6u);
    for (const GVertex& v : vertices) {
        SCOPED_TRACE(v.position.x);
        // A corner with x or y above 0 lies on the far edge and takes uvMax, the others take
        // uvMin; z carries the panel's texture layer.
        EXPECT_FLOAT_EQ(v.texCoord.x, v.position.x > 0 ? 0.7f : 0.1f);
        EXPECT_FLOAT_EQ(v.texCoord.y, v.position.y > 0 ? 0.9f : 0.2f);
        EXPECT_FLOAT_EQ(v.texCoord.z, 3);
    }
    // Drawing binds the panel's texture slot.
    EXPECT_EQ(theRenderer.boundSlot, 0);
}

TEST_F(GFormDrawTest, RotationTurnsAboutThePivotFraction) {
    struct Case {
        glm::vec2 pivotFrac;
        glm::vec2 firstCorner; // (w, 0) of a 40 by 20 panel at (100, 100) turned by pi
    };
    // Turning by pi about pivot p maps corner (40, 0) to 2p - (40, 0). With fraction 0.5 the pivot
    // is (20, 10), giving (0, 20), and adding the position gives (100, 120). With fraction 0 the
    // corner goes to (-40, 0), giving (60, 100).
    const Case cases[] = {{{0.5f, 0.5f}, {100, 120}}, {{0, 0}, {60, 100}}};
    GElement root;
    root.width = 800;
    root.height = 400;
    for (const Case& c : cases) {
        GForm panel;
        panel.position = glm::vec3(100, 100, 0);
        panel.width = 40;
        panel.height = 20;
        panel.rotation = static_cast<float>(M_PI);
        panel.pivotFracX = c.pivotFrac.x;
        panel.pivotFracY = c.pivotFrac.y;
        // Layout turns the pivot fractions into the pivot, so it must run before the vertices are
        // captured.
        panel.notify(NotifyLayout, &root);
        const std::vector<GVertex> vertices = capturedVertices(panel);
        ASSERT_EQ(vertices.size(), 6u);
        EXPECT_NEAR(vertices[0].position.x, c.firstCorner.x, 1e-3);
        EXPECT_NEAR(vertices[0].position.y, c.firstCorner.y, 1e-3);
        // The renderer's rotation is put back after the draw.
        EXPECT_NEAR(theRenderer.rotationAngle, 0, 1e-6);
    }
}

TEST_F(GFormDrawTest, ChildrenDrawOverThePanelAndInvisibleOnesAreSkipped) {
    GForm panel;
    panel.position = glm::vec3(100, 100, 0);
    panel.width = 200;
    panel.height = 100;
    panel.setColour(0.2f, 0.4f, 0.6f, 1);
    GForm shown;
    shown.position = glm::vec3(10, 10, 0);
    shown.width = shown.height = 20;
    shown.setColour(1, 0, 0, 1);
    GForm hidden;
    hidden.position = glm::vec3(50, 10, 0);
    hidden.width = hidden.height = 20;
    hidden.setColour(0, 0, 1, 1);
    hidden.visible = false;
    for (GForm* child : {&shown, &hidden}) {
        panel.children.push_back(child);
        child->parent = &panel;
    }
    // Only the panel goes into a layer; its children are drawn through it.
    theRenderer.layerElements[0].push_back(&panel);
    renderFrame();
    // The panel's colour 0.2, 0.4, 0.6 reads back as 51, 102, 153. shown covers 110 to 130 on both
    // axes, so (115, 115) is red. (155, 115) lies under the hidden child and still shows the
    // panel.
    EXPECT_EQ(pixelAt(150, 150), glm::u8vec4(51, 102, 153, 255));
    EXPECT_EQ(pixelAt(115, 115), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(pixelAt(155, 115), glm::u8vec4(51, 102, 153, 255));
}

class RecordingHook : public ButtonHook {
public:
    void buttonPressed(int id, GButton* button) override { presses.push_back({id, button}); }
    std::vector<std::pair<int, GButton*>> presses;
};

using GButtonTest = GlTest;

TEST_F(GButtonTest, FiresOnlyWhenTheLeftButtonGoesDown) {
    RecordingHook hook;
    GButton button;
    button.hook = &hook;
    button.id = 7;
    // Only otherButton false with pressed true fires; releases and the other button are ignored.
    button.clicked(&theRenderer, false, false);
    button.clicked(&theRenderer, true, true);
    button.clicked(&theRenderer, true, false);
    EXPECT_TRUE(hook.presses.empty());
    // clickedAt passes the flags on without the position, so this press fires once.
    button.clickedAt(&theRenderer, false, true, 3, 4);
    ASSERT_EQ(hook.presses.size(), 1u);
    EXPECT_EQ(hook.presses[0], std::make_pair(7, &button));

    GButton orphan;
    orphan.clicked(&theRenderer, false, true); // no hook: ignored
}

TEST_F(GButtonTest, VisibleChildrenArePartOfThePickingShape) {
    RecordingHook hook;
    GButton button;
    button.hook = &hook;
    button.id = 3;
    button.position = glm::vec3(100, 100, 0);
    button.width = 100;
    button.height = 50;
    // A child hanging out of the button to the right, and a hidden one below it.
    GForm tab;
    tab.position = glm::vec3(90, 0, 0);
    tab.width = 40;
    tab.height = 20;
    GForm hidden;
    hidden.position = glm::vec3(0, 60, 0);
    hidden.visible = false;
    for (GForm* child : {&tab, &hidden}) {
        button.children.push_back(child);
        child->parent = &button;
    }
    theRenderer.layerElements[0].push_back(&button);

    struct Case {
        int x, y;
        bool otherButton, pressed;
        bool fires;
    };
    // The button spans x 100 to 200 and y 100 to 150. The tab, at (90, 0) in the button's frame,
    // covers x 190 to 230 and y 100 to 120, so (220, 110) fires even though it lies outside the
    // button. The hidden child, at its default 50 by 50, would cover y 160 to 210, yet (120, 170)
    // does not fire. (250, 125) lies outside everything.
    const Case cases[] = {
        {150, 125, false, true, true},   {220, 110, false, true, true},
        {220, 110, false, false, false}, {150, 125, true, true, false},
        {120, 170, false, true, false},  {250, 125, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " other " << c.otherButton
                                        << " pressed " << c.pressed);
        hook.presses.clear();
        theRenderer.mouseButton(c.x, c.y, c.otherButton, c.pressed);
        EXPECT_EQ(hook.presses.size(), c.fires ? 1u : 0u);
        // Guarded so that a missing press fails the count check instead of indexing an empty
        // vector.
        if (c.fires && !hook.presses.empty()) {
            EXPECT_EQ(hook.presses[0], std::make_pair(3, &button));
        }
    }
}

TEST_F(GButtonTest, TheColourPassDrawsEachVisibleChildOnceInItsOwnColour) {
    GButton button;
    button.position = glm::vec3(100, 100, 0);
    button.width = 100;
    button.height = 50;
    button.colour = glm::vec4(0.2f, 0.3f, 0.4f, 1.0f);
    GForm label;
    label.position = glm::vec3(10, 10, 0);
    label.width = 40;
    label.height = 20;
    label.colour = glm::vec4(1.0f, 0.5f, 0.0f, 0.8f);
    GForm hidden;
    hidden.visible = false;
    for (GForm* child : {&label, &hidden}) {
        button.children.push_back(child);
        child->parent = &button;
    }

    // Captured with false, the vertices carry each element's own colour: six for the button, six
    // for the label, and none for the hidden child.
    const std::vector<GVertex> drawn = capturedVertices(button, false);
    ASSERT_EQ(drawn.size(), 12u) << "the button's quad and the label's, each once";
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(drawn[i].colour, i < 6 ? button.colour : label.colour) << i;
    // The label's corner (40, 0), plus its position (10, 10), plus the button's (100, 100), gives
    // (150, 110); z is -1, as for a panel at depth 0.
    EXPECT_EQ(drawn[6].position, glm::vec3(150, 110, -1)) << "the label in the button's frame";

    // The picking shape still holds the label, in whatever colour the pass set.
    const glm::vec4 pick(0.0f, 0.0f, 1.0f / 255.0f, 1.0f);
    // The label's vertices in the default capture are compared with this colour set on the
    // renderer, not with the label's own colour.
    theRenderer.setColour(pick.r, pick.g, pick.b, pick.a);
    const std::vector<GVertex> shape = capturedVertices(button);
    ASSERT_EQ(shape.size(), 12u);
    for (int i = 6; i < 12; ++i) {
        EXPECT_EQ(shape[i].colour, pick) << i;
        EXPECT_EQ(shape[i].position, drawn[i].position) << i;
    }
}

// Deletes the button that tells it, as the title screen's Start deletes the whole screen.
class DeletingHook : public ButtonHook {
public:
    void buttonPressed(int id, GButton* button) override {
        ++presses;
        lastId = id;
        delete button;
    }
    int presses = 0;
    int lastId = -1;
};

TEST_F(GButtonTest, HookMayDeleteTheButtonInsideTheClick) {
    DeletingHook hook;
    GButton* button = new GButton();
    button->hook = &hook;
    button->id = 1;
    button->position = glm::vec3(100, 100, 0);
    button->width = 100;
    button->height = 50;
    GForm* label = new GForm();
    label->width = label->height = 10;
    // The label is adopted, so deleting the button deletes it too, and the sentinel it held loses
    // its parent.
    button->adoptChild(label);
    GElement sentinel; // tells by its parent pointer whether the label is gone
    label->children.push_back(&sentinel);
    sentinel.parent = label;
    GButton bystander;
    bystander.position = glm::vec3(400, 100, 0);
    theRenderer.layerElements[0] = {button, &bystander};

    // A frame is rendered first so that the button is on screen when the press arrives.
    renderFrame();
    theRenderer.mouseButton(150, 125, false, true);
    EXPECT_EQ(hook.presses, 1);
    EXPECT_EQ(hook.lastId, 1);
    // The button's destructor has taken it out of the layer while the click was still being
    // handled; bystander remains.
    EXPECT_EQ(theRenderer.layerElements[0], std::vector<GElement*>{&bystander});
    EXPECT_EQ(sentinel.parent, nullptr);

    // The next frame and the release draw and pick without it.
    renderFrame();
    // The release and a second press at the same point now hit nothing, so the count stays at 1.
    theRenderer.mouseButton(150, 125, false, false);
    theRenderer.mouseButton(150, 125, false, true);
    EXPECT_EQ(hook.presses, 1);
}

TEST_F(GButtonTest, DeletesOnlyTheChildrenItOwnsAndStillHolds) {
    GButton* button = new GButton();
    auto owned = new GElement();
    auto detached = new GElement();
    GElement borrowed;
    button->adoptChild(owned);
    button->adoptChild(detached);
    button->children.push_back(&borrowed);
    borrowed.parent = button;
    GElement sentinel;
    owned->children.push_back(&sentinel);
    sentinel.parent = owned;
    // Taken off the button by someone who now answers for it.
    button->children.erase(button->children.begin() + 1);
    detached->parent = nullptr;

    delete button;
    EXPECT_EQ(sentinel.parent, nullptr); // the owned child is gone
    EXPECT_EQ(borrowed.parent, nullptr); // the borrowed one only lost its parent
    EXPECT_EQ(detached->parent, nullptr);
    delete detached;

    // An owned child deleted early is forgotten by the button.
    GButton* again = new GButton();
    auto early = new GElement();
    again->adoptChild(early);
    // Deleting an adopted child directly removes it from both of the button's lists, so the
    // button's own deletion does not touch it again.
    delete early;
    EXPECT_TRUE(again->children.empty());
    EXPECT_TRUE(again->ownedChildren.empty());
    delete again;
}

// Elements that count their destructions, so that one deleted twice shows as 2.
int deletions[3];

struct CountedButton : GButton {
    explicit CountedButton(int slot) : n(slot) {}
    ~CountedButton() override { ++deletions[n]; }
    int n;
};

struct CountedElement : GElement {
    explicit CountedElement(int slot) : n(slot) {}
    ~CountedElement() override { ++deletions[n]; }
    int n;
};

// A button, a button it adopted and a label that one adopted, queued for deletion together in
// every order: each is deleted once, however a parent's deletion takes its children along.
TEST_F(GButtonTest, QueuedButtonsAndTheirChildrenAreDeletedOnceInAnyOrder) {
    std::vector<int> order{0, 1, 2};
    // Starting from the sorted order, std::next_permutation visits all six orders.
    do {
        SCOPED_TRACE(testing::Message() << order[0] << order[1] << order[2]);
        std::fill(std::begin(deletions), std::end(deletions), 0);
        auto* outer = new CountedButton(0);
        auto* inner = new CountedButton(1);
        auto* label = new CountedElement(2);
        outer->adoptChild(inner);
        inner->adoptChild(label);
        // Only outer goes into a layer; inner and label are reached through their owners.
        theRenderer.layerElements[3].push_back(outer);
        GElement* queued[3] = {outer, inner, label};
        for (int n : order)
            theRenderer.scheduleDelete(queued[n]);
        renderFrame();
        EXPECT_EQ(std::vector<int>(std::begin(deletions), std::end(deletions)),
                  (std::vector<int>{1, 1, 1}));
        // The queue is empty and outer has left layer 3, so the next order starts clean.
        EXPECT_TRUE(theRenderer.pendingDeletes.empty());
        EXPECT_TRUE(theRenderer.layerElements[3].empty());
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(GButtonTest, AChildListedTwiceIsDeletedOnce) {
    // A second adoption and a raw second entry in children must each still lead to a single
    // deletion.
    for (const bool adoptedTwice : {false, true}) {
        SCOPED_TRACE(adoptedTwice);
        std::fill(std::begin(deletions), std::end(deletions), 0);
        auto* button = new GButton;
        auto* label = new CountedElement(0);
        GElement lent; // attached but not adopted: left alone
        button->adoptChild(label);
        if (adoptedTwice)
            button->adoptChild(label);
        else
            button->children.push_back(label);
        button->children.push_back(&lent);
        lent.parent = button;
        delete button;
        EXPECT_EQ(deletions[0], 1);
        EXPECT_EQ(lent.parent, nullptr);
    }
}

} // namespace
