#include <GL/glew.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include "CapturedBatch.h"
#include "TwoCellFont.h"
#include "app/Game.h"
#include "app/GameState.h"
#include "gui/GForm.h"
#include "gui/GTextField.h"
#include "gui/SClipboard.h"
#include "render/GHandler.h"
#include "services/DataFolders.h"
#include "support/GlTestContext.h"
#include "support/TestFiles.h"

namespace {

// sf::Keyboard::Key codes.
const int keyA = 0, keyB = 1, keyC = 2, keyH = 7, keyI = 8, keyV = 21, keyX = 23;
const int num1 = 27, num3 = 29, keyEscape = 36, lControl = 37, lShift = 38;
const int rControl = 41, rShift = 42, comma = 49, period = 50, space = 57;
const int backSpace = 59, keyLeft = 71, keyF1 = 85;

GlyphInfo glyph(float layer, float width) {
    GlyphInfo g;
    g.layer = layer;
    g.width = width;
    return g;
}

// Remembers the tree events it is told.
class EventProbe : public GElement {
public:
    void notify(int event, GElement* source) override {
        events.push_back(event);
        GElement::notify(event, source);
    }
    std::vector<int> events;
};

// A field's constructor reloads row 0 of the shared glyph table: each test gives it back.
class GTextFieldTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        std::copy(std::begin(glyphTable), std::end(glyphTable), saved.begin());
    }
    void TearDown() override {
        std::copy(saved.begin(), saved.end(), glyphTable);
        GlTest::TearDown();
    }

    // Each key reaches the receivers through the renderer, with exactly the given keys held.
    struct Press {
        int key;
        std::vector<int> held;
    };
    static void press(const std::vector<Press>& presses) {
        for (const Press& p : presses) {
            releaseKeys();
            for (int key : p.held)
                holdKeys({key});
            theRenderer.keyPressed(p.key, true);
        }
        releaseKeys();
    }

    std::vector<GlyphInfo> saved = std::vector<GlyphInfo>(fontCount * glyphsPerFont);
};

TEST_F(GTextFieldTest, TheFocusedFieldEditsItsTextKeyByKey) {
    struct Case {
        std::string what;
        std::string start;
        std::vector<Press> presses;
        std::string expected;
    };
    const Case cases[] = {
        {"plain letters", "", {{keyH, {}}, {keyI, {}}}, "hi"},
        {"left Shift for a capital", "", {{keyH, {lShift}}, {keyI, {}}}, "Hi"},
        {"digits, signs, comma and period",
         "",
         {{num1, {lShift}}, {num1, {}}, {comma, {}}, {period, {}}},
         "!1,."},
        {"a blank typed at the end is lost with the next key",
         "ab",
         {{space, {}}, {keyX, {}}},
         "abx"},
        {"the right modifiers only type the plain key",
         "",
         {{keyV, {rControl}}, {keyH, {rShift}}},
         "vh"},
        {"keys without a character change nothing",
         "ab",
         {{keyLeft, {}}, {keyEscape, {}}, {keyF1, {}}, {comma, {lShift}}, {lControl, {}}},
         "ab"},
        {"BackSpace deletes the last character", "abc", {{backSpace, {}}, {backSpace, {}}}, "a"},
        {"BackSpace on an empty field", "", {{backSpace, {}}}, ""},
        {"BackSpace after a blank deletes the letter before it", "ab c", {{backSpace, {}}}, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GTextField field;
        field.text.setText(c.start);
        theRenderer.focusedTextField = &field;
        press(c.presses);
        EXPECT_EQ(field.text.getText(), c.expected);
    }
}

TEST_F(GTextFieldTest, OnlyTheFocusedFieldListens) {
    GTextField first;
    GTextField second;
    EXPECT_EQ(theRenderer.keyReceivers, (std::vector<InputHook*>{&first, &second}));
    press({{keyA, {}}});
    EXPECT_EQ(first.text.getText(), "");
    EXPECT_EQ(second.text.getText(), "");

    theRenderer.focusedTextField = &second;
    press({{keyA, {}}, {keyB, {}}});
    EXPECT_EQ(first.text.getText(), "");
    EXPECT_EQ(second.text.getText(), "ab");
}

TEST_F(GTextFieldTest, AClickWithAnyButtonMovesTheFocusAndTellsEveryElement) {
    GTextField left;
    left.position = glm::vec3(100, 100, 0);
    left.width = 200;
    left.height = 20;
    GTextField right;
    right.position = glm::vec3(400, 100, 0);
    right.width = 200;
    right.height = 20;
    EventProbe probe;
    theRenderer.layerElements[0] = {&left, &right};
    theRenderer.layerElements[1] = {&probe};

    // The release does nothing; the right button's press focuses.
    theRenderer.mouseButton(450, 110, true, false);
    EXPECT_EQ(theRenderer.focusedTextField, nullptr);
    EXPECT_TRUE(probe.events.empty());
    theRenderer.mouseButton(450, 110, true, true);
    EXPECT_EQ(theRenderer.focusedTextField, &right);
    EXPECT_EQ(probe.events, std::vector<int>{NotifyFocus});
    press({{keyH, {}}});

    theRenderer.mouseButton(150, 110, false, true);
    EXPECT_EQ(theRenderer.focusedTextField, &left);
    press({{keyI, {}}});
    EXPECT_EQ(right.text.getText(), "h");
    EXPECT_EQ(left.text.getText(), "i");

    // A click beside both fields takes the focus from nobody.
    theRenderer.mouseButton(350, 110, false, true);
    EXPECT_EQ(theRenderer.focusedTextField, &left);
}

TEST_F(GTextFieldTest, ADestroyedFieldLeavesNoFocusBehind) {
    GTextField kept;
    auto doomed = std::make_unique<GTextField>();
    theRenderer.focusedTextField = doomed.get();
    doomed.reset();
    EXPECT_EQ(theRenderer.focusedTextField, nullptr);
    EXPECT_EQ(theRenderer.keyReceivers, std::vector<InputHook*>{&kept});
    press({{keyA, {}}});
    EXPECT_EQ(kept.text.getText(), "");

    // Destroying a field without the focus leaves the focus where it is.
    theRenderer.focusedTextField = &kept;
    { GTextField other; }
    EXPECT_EQ(theRenderer.focusedTextField, &kept);
}

// Leaving a screen silences its fields, one inside a panel too, and takes the focus from the one
// that holds it; entering the screen again makes them listen. A field of no screen keeps
// listening, and keeps the focus, throughout.
TEST_F(GTextFieldTest, AFieldOnALeftScreenIsSilentUntilTheScreenIsEnteredAgain) {
    struct Screen : GameState {};
    Game game;
    GTextField nested;
    Screen first, second;
    auto* field = new GTextField;
    field->position = glm::vec3(100, 100, 0);
    field->width = 200;
    field->height = 20;
    auto* panel = new GForm;
    panel->children.push_back(&nested);
    nested.parent = panel;
    first.addElement(field, 3, true);
    first.addElement(panel, 3, true);
    GTextField elsewhere;

    game.setState(&first);
    theRenderer.mouseButton(150, 110, false, true);
    ASSERT_EQ(theRenderer.focusedTextField, field);
    press({{keyA, {}}});

    game.setState(&second);
    EXPECT_EQ(theRenderer.focusedTextField, nullptr);
    EXPECT_EQ(theRenderer.keyReceivers, (std::vector<InputHook*>{&elsewhere, &second}));
    // Even given the focus back by the program, a field of a left screen hears no key.
    theRenderer.setFocusedTextField(field);
    testing::internal::CaptureStdout();
    press({{keyH, {}}, {keyI, {}}, {keyC, {lControl}}});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "nothing was copied";
    EXPECT_EQ(field->text.getText(), "a");
    theRenderer.focusedTextField = &elsewhere;
    press({{keyB, {}}});
    EXPECT_EQ(elsewhere.text.getText(), "b");

    game.setState(&first);
    EXPECT_EQ(theRenderer.focusedTextField, &elsewhere) << "a field of no screen keeps the focus";
    EXPECT_EQ(theRenderer.keyReceivers,
              (std::vector<InputHook*>{&elsewhere, field, &nested, &first}));
    theRenderer.mouseButton(150, 110, false, true);
    press({{keyB, {}}});
    theRenderer.setFocusedTextField(&nested);
    press({{keyC, {}}});
    EXPECT_EQ(field->text.getText(), "ab");
    EXPECT_EQ(nested.text.getText(), "c");

    // Left again, and again, and entered: each field listens once.
    game.setState(&second);
    first.leave();
    game.setState(&first);
    EXPECT_EQ(theRenderer.keyReceivers,
              (std::vector<InputHook*>{&elsewhere, field, &nested, &first}));
    game.setState(nullptr);
}

// A field two screens list listens on whichever of them is current, clicked and typed into as
// a player would.
TEST_F(GTextFieldTest, AFieldListedOnTwoScreensListensOnEach) {
    struct Screen : GameState {};
    Game game;
    Screen first, second, third;
    auto* field = new GTextField; // deleted by the first screen to go; the other forgets it
    field->position = glm::vec3(100, 100, 0);
    field->width = 200;
    field->height = 20;
    first.addElement(field, 3, true);
    second.addElement(field, 3, true);

    Screen* const visits[] = {&first, &second, &third, &second, &first};
    std::string typed;
    for (Screen* screen : visits) {
        game.setState(screen);
        const bool listed = screen != &third;
        SCOPED_TRACE(listed ? "a screen that lists the field" : "one that does not");
        theRenderer.mouseButton(150, 110, false, true);
        theRenderer.setFocusedTextField(field); // on the third screen no click reaches it
        press({{keyA, {}}});
        if (listed)
            typed += "a";
        EXPECT_EQ(field->text.getText(), typed);
        EXPECT_EQ(std::count(theRenderer.keyReceivers.begin(), theRenderer.keyReceivers.end(),
                             static_cast<InputHook*>(field)),
                  listed ? 1 : 0);
    }
    game.setState(nullptr);
}

// A field the program took off the current screen, or out of the keys, is not given the keys
// again by the screen's next entering: it listens once, or not at all.
TEST_F(GTextFieldTest, AScreenGivesBackOnlyTheKeysItsLastLeavingTook) {
    struct Case {
        const char* what;
        void (*change)(GameState& screen, GTextField& field);
        const char* typed;
    };
    const Case cases[] = {
        {"taken off the screen, it stays a key receiver once",
         [](GameState& screen, GTextField& field) { screen.removeElement(&field); }, "a"},
        {"taken out of the keys, it stays out",
         [](GameState&, GTextField& field) { theRenderer.removeReceiver(&field); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        struct Screen : GameState {};
        Game game;
        GTextField field;
        Screen first, second;
        first.addElement(&field, 3, true);
        // Left and entered once: its keys went and came back.
        game.setState(&first);
        game.setState(&second);
        game.setState(&first);

        c.change(first, field);
        game.setState(&second);
        game.setState(&first);
        theRenderer.setFocusedTextField(&field);
        press({{keyA, {}}});
        EXPECT_EQ(field.text.getText(), c.typed);
        game.setState(nullptr);
        first.removeElement(&field);
        theRenderer.removeReceiver(&field);
    }
}

// The field reads the glyph description among the engine's files, not whatever "Font.txt" the
// working folder holds.
TEST_F(GTextFieldTest, AFieldReadsTheGlyphsOfTheEnginesDataFolder) {
    TempDir engine;
    writeFile(engine.file("Font.txt"), "A 65 0 0 7\n");
    ASSERT_TRUE(fileExists(workDir() + "/Font.txt")) << "the game's, with A 5 wide";
    const std::string before = engineDataFolder;
    engineDataFolder = engine.path + "/";
    GTextField field;
    engineDataFolder = before;
    EXPECT_EQ(glyphTable['A'].width, 7);
}

TEST_F(GTextFieldTest, ThePoundSignIsKeptButTakesNoRoom) {
    GTextField field;
    theRenderer.focusedTextField = &field;
    glyphTable['a'] = glyph(3, 5);
    press({{keyA, {}}, {num3, {lShift}}, {keyA, {}}});
    EXPECT_EQ(field.text.getText(), "a\xA3"
                                    "a");
    const std::vector<GVertex> v = capturedVertices(field);
    ASSERT_EQ(v.size(), 6u + 2 * 6u); // the panel and two glyphs
    EXPECT_EQ(v[6 + 1].position.x, 0);
    EXPECT_EQ(v[12 + 1].position.x, 6); // right after the first a
}

TEST_F(GTextFieldTest, ShapeIsThePanelAndTheGlyphsAtTheFieldsCorner) {
    GTextField field;
    glyphTable['A'] = glyph(10, 5);
    field.position = glm::vec3(100, 50, 7);
    field.width = 200;
    field.height = 20;
    field.setColour(0.5f, 0.5f, 0.5f, 1);
    field.text.setColour(1, 0, 0, 1);
    field.text.setText("A");

    const std::vector<GVertex> shape = capturedVertices(field);
    ASSERT_EQ(shape.size(), 12u);
    EXPECT_EQ(shape[0].position, glm::vec3(300, 50, 6)); // the panel at z = -1
    EXPECT_EQ(shape[0].texCoord, glm::vec3(-1, -1, 0));
    EXPECT_EQ(shape[6 + 1].position, glm::vec3(100, 50, 0)); // the glyph's top-left corner
    EXPECT_EQ(shape[6 + 1].texCoord.z, 10);

    // The draw adds the glyph again on top in the text's own colour. Its colours go to the
    // program that the renderer holds current.
    glUseProgram(theRenderer.currentProgram);
    const std::vector<GVertex> drawn = capturedVertices(field, false);
    ASSERT_EQ(drawn.size(), 18u);
    EXPECT_EQ(drawn[0].colour, glm::vec4(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(drawn[6].colour, glm::vec4(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(drawn[12].colour, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(drawn[12 + 1].position, glm::vec3(100, 50, 0));
    EXPECT_EQ(theRenderer.translation, glm::vec3(0));
}

TEST_F(GTextFieldTest, DrawsTheTextOverThePanelAndTheGlyphsCanBeClicked) {
    TempDir dir;
    const TwoCellFont font(dir);
    const int slot = font.slot;

    GTextField field;
    glyphTable['A'] = glyph(1, 7);
    field.text.textureSlot = slot;
    field.text.scale = 4;
    field.text.setText("A");
    field.text.setColour(0, 1, 0, 1);
    field.setColour(0, 0, 1, 1);
    field.position = glm::vec3(100, 100, 0);
    field.width = 200;
    field.height = 40;
    theRenderer.layerElements[0] = {&field};
    renderFrame();
    EXPECT_EQ(pixelAt(116, 116), glm::u8vec4(0, 255, 0, 255)); // the glyph, in the text's colour
    EXPECT_EQ(pixelAt(200, 130), glm::u8vec4(0, 0, 255, 255)); // the panel

    theRenderer.mouseButton(116, 116, false, true);
    EXPECT_EQ(theRenderer.focusedTextField, &field);
}

TEST_F(GTextFieldTest, ControlCopiesAndPastesThroughTheSystemClipboard) {
    GTextField from;
    GTextField to;
    from.text.setText("ab");
    theRenderer.focusedTextField = &from;

    // Copy, then still type the letter: a capital with the left Shift held.
    testing::internal::CaptureStdout();
    press({{keyC, {lControl, lShift}}});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Setting clipboard to: ab\nab\n");
    EXPECT_EQ(from.text.getText(), "abC");
    EXPECT_EQ(theClipboard.getText(), "ab");

    theRenderer.focusedTextField = &to;
    to.text.setText("x");
    press({{keyV, {lControl}}});
    EXPECT_EQ(to.text.getText(), "xabv");

    // Runs of blanks in pasted text shrink to one, and the clipboard is only read.
    testing::internal::CaptureStdout();
    theClipboard.setText("  one   two ");
    testing::internal::GetCapturedStdout();
    press({{keyV, {lControl}}});
    EXPECT_EQ(to.text.getText(), "xabv one two v");
    EXPECT_EQ(theClipboard.getText(), "  one   two ");
}

} // namespace
