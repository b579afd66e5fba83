/*
 * Checks the element tree that GElement provides: its default field values, a draw that walks
 * every child inside the parent's translated frame, clicks and notifications passed down the tree,
 * and the bookkeeping done on destruction, adoption and lending. Probe logs the draws, clicks and
 * events it receives while still calling the base behaviour. attach wires a parent and child by
 * hand, bypassing the ownership calls. Tests that put pointers into theRenderer's shared lists
 * empty those lists again before their stack elements go away.
 */
#include <vector>

#include <gtest/gtest.h>

#include "gui/GElement.h"
#include "render/GHandler.h"

namespace {

// Records what reaches it.
class Probe : public GElement {
public:
    // drawLog may be null, and then draws are not logged; probes can share one log, so it shows
    // the order across siblings.
    explicit Probe(std::vector<const GElement*>* drawLog = nullptr) : drawn(drawLog) {}
    void draw(GHandler* renderer) override {
        if (drawn)
            drawn->push_back(this);
        // Calling the base draw keeps a probe's own children drawn, so a probe can sit inside a
        // tree without cutting it off.
        GElement::draw(renderer);
    }
    void clicked(GHandler*, bool otherButton, bool pressed) override {
        clicks.push_back({otherButton, pressed});
    }
    void notify(int event, GElement* source) override {
        events.push_back({event, source});
        // Passing the event on to the base lets it reach this probe's children, which the tree
        // test below relies on.
        GElement::notify(event, source);
    }
    std::vector<const GElement*>* drawn; // not owned
    std::vector<std::pair<bool, bool>> clicks;
    std::vector<std::pair<int, GElement*>> events;
};

// Links both directions on the public fields, so the child is neither adopted nor added through
// addChild, and deleting the parent must not delete it.
void attach(GElement& parent, GElement& child) {
    parent.children.push_back(&child);
    child.parent = &parent;
}

TEST(GElementTest, ANewElementHasItsDefaults) {
    GElement e;
    EXPECT_TRUE(e.visible);
    EXPECT_EQ(e.pickMode, 255);
    EXPECT_EQ(e.position, glm::vec3(0.0f));
    EXPECT_EQ(e.pivot, glm::vec2(0.0f));
    EXPECT_EQ(e.width, 50.0f);
    EXPECT_EQ(e.height, 50.0f);
    EXPECT_EQ(e.rotation, 0.0f);
    EXPECT_EQ(e.colour, glm::vec4(1.0f));
    EXPECT_TRUE(e.children.empty());
    EXPECT_EQ(e.parent, nullptr);
    e.setColour(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(e.colour, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST(GElementTest, DrawVisitsEveryChildInItsFrame) {
    std::vector<const GElement*> drawn;
    GElement root;
    root.position = glm::vec3(10.0f, 20.0f, 1.0f);
    Probe shown(&drawn), hidden(&drawn);
    hidden.visible = false;
    attach(root, shown);
    attach(root, hidden);

    // This is not a Probe, so it adds nothing to drawn. It records the renderer's translation at
    // the moment it is drawn, and it skips the base draw because it has no children.
    struct TranslationProbe : GElement {
        void draw(GHandler* renderer) override { seen = renderer->translation; }
        glm::vec3 seen{0.0f};
    } where;
    attach(root, where);
    const glm::vec3 before = theRenderer.translation;
    root.draw(&theRenderer);
    // The hidden probe is still visited, because the base draw does not filter on visible; where
    // is absent from the log because it is not a Probe.
    EXPECT_EQ(drawn, (std::vector<const GElement*>{&shown, &hidden}));
    // During the child's draw the translation is the starting one plus the root's position (10,
    // 20, 1). Afterwards it must be back to the starting value, or later draws in the same frame
    // would drift.
    EXPECT_EQ(where.seen, before + glm::vec3(10.0f, 20.0f, 1.0f));
    EXPECT_EQ(theRenderer.translation, before);
}

TEST(GElementTest, ClickedAtDropsThePosition) {
    Probe probe;
    probe.clickedAt(&theRenderer, true, false, 12, 34);
    EXPECT_EQ(probe.clicks, (std::vector<std::pair<bool, bool>>{{true, false}}));
}

TEST(GElementTest, EventsTravelDownTheWholeTree) {
    Probe root, child, grandchild;
    attach(root, child);
    attach(child, grandchild);
    root.notify(NotifyLayout, &theRenderer);
    ASSERT_EQ(grandchild.events.size(), 1u);
    // Each level passes itself as the source, so the child sees root and the grandchild sees
    // child, not the renderer given at the top.
    EXPECT_EQ(child.events[0], std::make_pair(int(NotifyLayout), static_cast<GElement*>(&root)));
    EXPECT_EQ(grandchild.events[0],
              std::make_pair(int(NotifyLayout), static_cast<GElement*>(&child)));

    // A removal of an element that is no child removes nothing but still travels.
    GElement stranger;
    root.notify(NotifyRemoved, &stranger);
    EXPECT_EQ(root.children.size(), 1u);
    EXPECT_EQ(grandchild.events.size(), 2u);
}

TEST(GElementTest, DestructionLeavesTheRendererAndTheParent) {
    Probe parent;
    auto* child = new GElement;
    attach(parent, *child);
    // The destructor must drop every occurrence, not only the first.
    parent.children.push_back(child); // listed twice
    GElement sibling;
    attach(parent, sibling);
    // Layer 2 names the child twice, and layer 0 and both receiver lists name it once; all of
    // these entries must be purged.
    theRenderer.layerElements[2] = {child, &sibling, child};
    theRenderer.layerElements[0] = {child};
    theRenderer.keyReceivers = {child, &sibling};
    theRenderer.mouseReceivers = {child};

    delete child;
    EXPECT_EQ(parent.children, std::vector<GElement*>{&sibling});
    EXPECT_EQ(theRenderer.layerElements[2], std::vector<GElement*>{&sibling});
    EXPECT_TRUE(theRenderer.layerElements[0].empty());
    EXPECT_EQ(theRenderer.keyReceivers, std::vector<InputHook*>{&sibling});
    EXPECT_TRUE(theRenderer.mouseReceivers.empty());
    // theRenderer outlives the test and sibling lives on the stack, so these lists are emptied
    // before sibling is destroyed.
    theRenderer.layerElements[2].clear();
    theRenderer.keyReceivers.clear();
}

TEST(GElementTest, ChildrenOutliveTheirParentAsOrphans) {
    GElement child;
    {
        GElement parent;
        attach(parent, child);
    }
    EXPECT_EQ(child.parent, nullptr) << "a destroyed parent is never called back";
}

// Counts its own destruction.
struct Counted : GElement {
    explicit Counted(int* counter) : count(counter) {}
    ~Counted() override { ++*count; }
    int* count; // not owned
};

// A parent deletes the children it adopted, once each, and leaves the lent ones; a child taken
// off or deleted first is not its to delete any more.
TEST(GElementTest, AParentDeletesWhatItAdoptedAndLeavesWhatItWasLent) {
    int deleted = 0;
    GElement lent;
    auto* adopted = new Counted(&deleted);
    auto* handedBack = new Counted(&deleted);
    auto* goneFirst = new Counted(&deleted);
    auto* parent = new GElement;
    parent->addChild(&lent);
    parent->addChild(&lent); // one entry, however often attached
    parent->adoptChild(adopted);
    parent->adoptChild(adopted);
    parent->adoptChild(handedBack);
    parent->adoptChild(goneFirst);
    // The duplicate calls leave single entries, kept in first-attach order.
    EXPECT_EQ(parent->children, (std::vector<GElement*>{&lent, adopted, handedBack, goneFirst}));
    EXPECT_EQ(adopted->parent, parent);
    EXPECT_FALSE(parent->owns(&lent));
    EXPECT_TRUE(parent->owns(adopted));

    parent->removeChild(handedBack);
    EXPECT_EQ(handedBack->parent, nullptr);
    EXPECT_FALSE(parent->owns(handedBack));
    // Deleting an adopted child directly removes it from the parent's list and ownership, so the
    // parent will not delete it a second time; the counter shows only this deletion.
    delete goneFirst;
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(parent->children, (std::vector<GElement*>{&lent, adopted}));
    // Handed back, then lent to the same parent: the caller's still.
    parent->addChild(handedBack);
    ASSERT_FALSE(parent->owns(handedBack)) << "it would be deleted twice";

    delete parent;
    EXPECT_EQ(deleted, 2) << "the adopted child went with its parent, the one lent again stayed";
    EXPECT_EQ(lent.parent, nullptr) << "the lent one is an orphan";
    EXPECT_EQ(handedBack->parent, nullptr);
    delete handedBack;
    EXPECT_EQ(deleted, 3);
}

// An element has one parent: attaching it to another takes it off the first, which then
// neither draws it nor deletes it.
TEST(GElementTest, AChildAttachedElsewhereLeavesItsFormerParent) {
    int deleted = 0;
    GElement second;
    auto* child = new Counted(&deleted);
    {
        GElement first;
        first.adoptChild(child);
        // Adding a child that already has a parent first detaches it from that parent and drops
        // that parent's ownership, so first's destruction at the closing brace deletes nothing.
        second.addChild(child);
        EXPECT_TRUE(first.children.empty());
        EXPECT_EQ(child->parent, &second);
        EXPECT_FALSE(second.owns(child)) << "lent to the second";
    }
    EXPECT_EQ(deleted, 0);
    // Each adopt, lend and remove round trip ends with no entry and no parent, so the final delete
    // is the only deletion.
    second.adoptChild(child);
    second.removeChild(child);
    second.addChild(child);
    second.removeChild(child);
    EXPECT_TRUE(second.children.empty());
    EXPECT_EQ(child->parent, nullptr);
    delete child;
}

} // namespace
