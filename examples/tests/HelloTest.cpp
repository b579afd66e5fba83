// The example game as a developer builds it outside this tree: the engine installed into a
// temporary prefix with its own install component, the example configured with only that
// prefix to find it, built, and played with real X input.
#include <algorithm>
#include <filesystem>
#include <string>

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include "InstalledExample.h"
#include "support/GameProcess.h"
#include "support/TestFiles.h"

namespace {

// Where the hero's orange coat shows in a screenshot: its leftmost and topmost pixel, or
// (-1, -1) when it shows nowhere. A clicked hero is tinted red: its coat has less green.
sf::Vector2i heroAt(const sf::Image& shot, bool tinted = false) {
    sf::Vector2i corner(-1, -1);
    for (unsigned y = 0; y < shot.getSize().y; ++y)
        for (unsigned x = 0; x < shot.getSize().x; ++x) {
            const sf::Color c = shot.getPixel(x, y);
            const bool coat = tinted ? c.g > 70 && c.g < 100 : c.g > 110 && c.g < 170;
            if (c.r > 230 && coat && c.b < 40) {
                if (corner.x < 0 || static_cast<int>(x) < corner.x)
                    corner.x = static_cast<int>(x);
                if (corner.y < 0 || static_cast<int>(y) < corner.y)
                    corner.y = static_cast<int>(y);
            }
        }
    return corner;
}

bool exists(const std::string& path) {
    return std::filesystem::exists(path);
}

TEST(HelloTest, BuiltAgainstTheInstalledEngineItMovesAndClicksItsHeroAndQuits) {
    std::string log;
    const std::string prefix = installedEngine(log);
    ASSERT_FALSE(prefix.empty()) << log;
    // The engine's headers under one folder, none of the game's; its data; its package.
    EXPECT_TRUE(exists(prefix + "/include/tarnivel/render/GHandler.h"));
    EXPECT_TRUE(exists(prefix + "/include/tarnivel/app/Program.h"));
    EXPECT_FALSE(exists(prefix + "/include/tarnivel/screens"));
    EXPECT_FALSE(exists(prefix + "/include/tarnivel/app/RunGame.h"));
    for (const char* file : {"Vert.shader", "Frag.shader", "Post.shader", "Font.png", "Font.txt"})
        EXPECT_TRUE(exists(prefix + "/share/tarnivel-engine/" + file)) << file;
    EXPECT_FALSE(exists(prefix + "/share/tarnivel-engine/Icons.png"))
        << "the game's, not the engine's";

    // Only the prefix tells the example where the engine is.
    const std::string program = buildInstalledExample("hello", log);
    ASSERT_FALSE(program.empty()) << log;

    // Started in an empty folder: it finds its files beside itself.
    GameProcess hello(exampleLaunch(program));
    ASSERT_TRUE(hello.waitForWindow()) << hello.errors();
    ASSERT_TRUE(hello.waitForOutput("hello: first frame shown\n")) << hello.errors();
    ASSERT_TRUE(hello.waitForPicture([](const sf::Image& shot) { return heroAt(shot).x >= 0; }))
        << "the hero never showed";
    const sf::Vector2i start = heroAt(hello.lastShot);

    hello.keyDown("Right");
    const bool moved =
        hello.waitForPicture([&](const sf::Image& shot) { return heroAt(shot).x >= start.x + 20; });
    hello.keyUp("Right");
    EXPECT_TRUE(moved) << "the hero stayed at " << start.x;
    EXPECT_EQ(heroAt(hello.lastShot).y, start.y) << "Right moves it along, not up or down";

    // A click on the hero tints it, and the next one takes the tint away. Its coat starts 12
    // pixels right of the picture's left edge and 4 below its top; the picture is 64 by 64.
    const sf::Vector2i coat = heroAt(hello.screenshot()); // where it stopped
    hello.moveTo(coat.x - 12 + 32, coat.y - 4 + 32);
    hello.click();
    EXPECT_TRUE(hello.waitForOutput("hello: the hero was clicked\n")) << hello.output();
    EXPECT_TRUE(hello.waitForPicture([](const sf::Image& shot) {
        return heroAt(shot, true).x >= 0;
    })) << "the clicked hero was not tinted";
    hello.click();
    EXPECT_TRUE(hello.waitForOutput("hello: the hero was clicked\n", 20.0, 2)) << hello.output();
    EXPECT_TRUE(hello.waitForPicture([&](const sf::Image& shot) { return heroAt(shot) == coat; }));

    // The Quit button, in the top-right corner.
    hello.moveTo(734, 27);
    hello.click();
    EXPECT_EQ(hello.waitForExit(), 0) << hello.errors();
    // The loop ended and the program's shutdown ran: the screen and the engine were deleted
    // (under the sanitizer build a leak would have changed the status and written a report).
    EXPECT_NE(hello.output().find("hello: bye\n"), std::string::npos) << hello.output();
    EXPECT_EQ(hello.errors().find("Sanitizer"), std::string::npos) << hello.errors();
    // Nothing was looked for in the working directory, where a missing file is made empty.
    EXPECT_FALSE(exists(hello.folder + "/Vert.shader"));
    EXPECT_FALSE(exists(hello.folder + "/Hello.sprt"));
}

TEST(HelloTest, EndsWithStatus0ByEscapeAndByClosingItsWindow) {
    expectEndsByEscapeAndByClosingItsWindow("hello", {}, "hello: first frame shown\n");
}

} // namespace
