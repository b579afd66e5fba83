// A game shipped for Windows through the call that the engine's Windows package offers
// (game/tests/windows/shipped): built against the unpacked package as the examples are, it is a
// GUI program with the icon and version it was given and the engine's data beside it, and it
// plays under Wine.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "InstalledExample.h"
#include "support/GameProcess.h"
#include "support/TestFiles.h"

namespace {

TEST(WindowsProgramTest, ThePackagesCallMakesAGuiProgramWithItsIconVersionAndTheEnginesData) {
    if (!forWindows())
        GTEST_SKIP() << "for the engine's package for Windows (tools/test-windows.sh)";
    std::string log;
    const std::string program =
        buildAgainstInstalledEngine(sourceDir() + "/game/tests/windows/shipped", "hello", log);
    ASSERT_FALSE(program.empty()) << log;

    const std::string icons = sourceDir() + "/packaging/icons/";
    const ShellOutcome checked = runShell(
        "python3 " + sourceDir() + "/game/tests/windows/check_package.py --program '" + program +
        "' 1.2.3 Hello " + icons + "tarnivel-32.png " + icons + "tarnivel-48.png");
    EXPECT_EQ(checked.status, 0) << checked.output;
    const std::filesystem::path folder = std::filesystem::path(program).parent_path();
    for (const char* file : {"Vert.shader", "Frag.shader", "Post.shader", "Font.png", "Font.txt"})
        EXPECT_TRUE(std::filesystem::exists(folder / "engine" / file)) << file;

    GameProcess hello(exampleLaunch(program));
    ASSERT_TRUE(hello.waitForWindow()) << hello.errors();
    ASSERT_TRUE(hello.waitForOutput("hello: first frame shown\n")) << hello.errors();
    hello.key("Escape");
    EXPECT_EQ(hello.waitForExit(), 0) << hello.errors();
    EXPECT_NE(hello.output().find("hello: bye\n"), std::string::npos) << hello.output();
}

} // namespace
