// examples/textfield built against the installed engine and played with real X input: a click
// gives its field the keyboard, typed keys edit it, and Control with V and C paste from and copy
// to the X clipboard, which xclip reads and serves as another program would.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include "InstalledExample.h"
#include "support/GameProcess.h"
#include "support/WindowPicture.h"

namespace {

// The rightmost pixel of the field's light yellow text, or 0 when none shows.
int rightmostText(const sf::Image& shot) {
    int right = 0;
    for (unsigned y = 112; y < 152; ++y)
        for (unsigned x = 42; x < 758; ++x)
            if (near(shot.getPixel(x, y), sf::Color(255, 255, 153), 20))
                right = std::max(right, static_cast<int>(x));
    return right;
}

bool running(const std::string& pid) {
    return std::system(("kill -0 " + pid + " 2>/dev/null").c_str()) == 0;
}

TEST(TextFieldExampleTest, AClickedFieldTakesTypingAndPastesAndCopiesThroughTheXClipboard) {
    std::string log;
    const std::string program = buildInstalledExample("textfield", log);
    ASSERT_FALSE(program.empty()) << log;

    // Started in an empty folder: it finds the engine's files beside itself.
    GameProcess field(exampleLaunch(program));
    ASSERT_TRUE(field.waitForWindow()) << field.errors();
    ASSERT_TRUE(field.waitForOutput("textfield: ready\n")) << field.output();

    // A key before the click goes nowhere: the field has no focus yet.
    field.key("x");
    field.moveTo(300, 130);
    field.click();
    ASSERT_TRUE(field.waitForOutput("focus: on\n")) << field.output();
    // The left Shift gives capitals and the digits' signs. The field reads a modifier as it
    // handles the key, which a busy machine does later: the modifier stays down until then.
    field.keyDown("Shift_L");
    field.key("h");
    ASSERT_TRUE(field.waitForOutput("field: H\n")) << field.output();
    field.keyUp("Shift_L");
    field.key("i");
    ASSERT_TRUE(field.waitForOutput("field: Hi\n")) << field.output();
    EXPECT_EQ(field.output().find("field: x"), std::string::npos) << field.output();
    ASSERT_TRUE(field.waitForPicture([](const sf::Image& shot) { return rightmostText(shot) > 0; }))
        << "the text never showed";
    const int typedRight = rightmostText(field.lastShot);

    // xclip serves the clipboard until another program takes it; it has it once it answers.
    std::string server =
        shell("printf there | timeout 60 xclip -quiet -i -selection clipboard >/dev/null 2>&1 & "
              "echo $!");
    server.erase(server.find_last_not_of('\n') + 1);
    ASSERT_FALSE(server.empty());
    for (int tries = 0; tries < 100; ++tries) {
        if (shell("timeout 5 xclip -o -selection clipboard 2>&1") == "there")
            break;
        shell("sleep 0.1");
    }
    // Control with V pastes, then types its letter too.
    field.keyDown("Control_L");
    field.key("v");
    ASSERT_TRUE(field.waitForOutput("field: Hitherev\n")) << field.output();
    field.keyUp("Control_L");
    EXPECT_TRUE(field.waitForPicture([&](const sf::Image& shot) {
        return rightmostText(shot) > typedRight + 60;
    })) << "the pasted text never showed";

    field.keyDown("Shift_L");
    field.key("1");
    ASSERT_TRUE(field.waitForOutput("field: Hitherev!\n")) << field.output();
    field.keyUp("Shift_L");
    field.keyDown("Control_L");
    field.key("c");
    ASSERT_TRUE(field.waitForOutput("field: Hitherev!c\n")) << field.output();
    field.keyUp("Control_L");
    EXPECT_EQ(shell("timeout 10 xclip -o -selection clipboard 2>&1"), "Hitherev!");
    // Taking the clipboard ended xclip's serving.
    for (int tries = 0; tries < 100 && running(server); ++tries)
        shell("sleep 0.1");
    EXPECT_FALSE(running(server));

    field.key("Escape");
    EXPECT_EQ(field.waitForExit(), 0) << field.errors();
    EXPECT_NE(field.output().find("textfield: bye\n"), std::string::npos) << field.output();
    EXPECT_EQ(field.errors().find("Sanitizer"), std::string::npos) << field.errors();
    // Nothing was looked for in the working folder, where a missing file is made empty.
    EXPECT_FALSE(std::filesystem::exists(field.folder + "/Font.txt"));
    EXPECT_FALSE(std::filesystem::exists(field.folder + "/Vert.shader"));
}

TEST(TextFieldExampleTest, EndsWithStatus0ByEscapeAndByClosingItsWindow) {
    expectEndsByEscapeAndByClosingItsWindow("textfield", {}, "textfield: ready\n");
}

} // namespace
