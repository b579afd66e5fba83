/*
 * Checks the clipboard and the cut, copy and paste chords: a text that is set reads back unchanged
 * and is echoed to standard output, a NUL ends it, and each chord holds only with left Control and
 * its own letter.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/SClipboard.h"
#include "support/GlTestContext.h"

namespace {

// Through the X server of the test display: what is set is what the next read finds.
TEST(SClipboardTest, TheTextSetIsTheTextReadAndIsReported) {
    const std::string texts[] = {
        "hello world",
        "  blanks   kept  ",
        "line\nbreak",
        // Bytes are Latin-1 characters: the pound sign that Shift-3 types survives.
        "\xA3"
        "5 caf\xE9",
        "",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // Capture starts before setText so that its echo, the message line and then the text
        // again, can be compared whole.
        testing::internal::CaptureStdout();
        theClipboard.setText(text);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "Setting clipboard to: " + text + "\n" + text + "\n");
        EXPECT_EQ(theClipboard.getText(), text);
    }
}

TEST(SClipboardTest, TheClipboardTextEndsAtItsFirstNul) {
    testing::internal::CaptureStdout();
    theClipboard.setText(std::string("ab\0cd", 5));
    // The output is collected only to end the capture; the NUL at byte 2 cuts the stored text to
    // "ab".
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(theClipboard.getText(), "ab");
}

using ChordTest = GlTest;

TEST_F(ChordTest, ChordsNeedTheLeftControlKeyAndTheirLetter) {
    const int keyC = 2, keyV = 21, keyX = 23, lControl = 37, rControl = 41;
    struct Case {
        std::vector<int> held;
        bool cut, copy, paste;
    };
    const Case cases[] = {
        {{lControl, keyX}, true, false, false},  {{lControl, keyC}, false, true, false},
        {{lControl, keyV}, false, false, true},  {{lControl, keyX, keyC, keyV}, true, true, true},
        {{rControl, keyC}, false, false, false}, {{keyV}, false, false, false},
        {{lControl}, false, false, false},
    };
    for (const Case& c : cases) {
        // Each case starts with no key held, and its keys are then held one by one, so the case
        // with all three letters tests the three chords together.
        releaseKeys();
        for (int key : c.held)
            holdKeys({key});
        EXPECT_EQ(cutChordDown(), c.cut) << c.held.size();
        EXPECT_EQ(copyChordDown(), c.copy) << c.held.size();
        EXPECT_EQ(pasteChordDown(), c.paste) << c.held.size();
    }
}

} // namespace
