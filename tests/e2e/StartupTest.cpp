#include <string>

#include <gtest/gtest.h>

#include "GameProcess.h"
#include "support/TestFiles.h"

namespace {

int occurrences(const std::string& text, const std::string& piece) {
    int n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++n;
    return n;
}

TEST(StartupTest, ReportsItsContextShadersFontAndSizeThenClosesWithStatus0) {
    GameProcess game;
    ASSERT_TRUE(game.waitForWindow()) << game.errors();
    ASSERT_TRUE(game.waitForOutput("800 400\n")) << game.output();
    const std::string out = game.output();
    EXPECT_EQ(out.rfind("depth bits:24\nstencil bits:8\nantialiasing level:", 0), 0u) << out;
    EXPECT_NE(out.find("\nversion:"), std::string::npos);
    EXPECT_EQ(occurrences(out, "SOURCE:\n"), 4) << "the vertex shader is compiled twice";
    EXPECT_EQ(occurrences(out, "\nGVERT="), 2);
    EXPECT_EQ(occurrences(out, "\nFRAG="), 2);
    EXPECT_NE(out.find(readFile(dataDir() + "/Frag.shader")), std::string::npos);
    EXPECT_NE(out.find(readFile(dataDir() + "/Post.shader")), std::string::npos);
    EXPECT_NE(out.find("\nA=16 B=8\n"), std::string::npos) << "the font's cells";
    EXPECT_EQ(out.find("Error "), std::string::npos) << "no GL error at start-up";
    EXPECT_LT(out.find("A=16 B=8"), out.find("800 400"));

    game.closeWindow();
    EXPECT_EQ(game.waitForExit(), 0);
    // The shader files are written back with their own bytes.
    EXPECT_EQ(readFile(game.folder + "/Vert.shader"), readFile(dataDir() + "/Vert.shader"));
}

TEST(StartupTest, BrokenDataFilesStopTheProgramWithTheirStatus) {
    struct Case {
        const char* prepare;
        int status;
        const char* createdEmpty;
    };
    // 310 reaches a parent on this system as its low eight bits, 54.
    const Case cases[] = {
        {"rm Frag.shader", 310 & 255, "Frag.shader"},  {"rm Vert.shader", 310 & 255, "Vert.shader"},
        {": > Post.shader", 310 & 255, "Post.shader"}, {"rm Font.png", 67, nullptr},
        {"echo garbage > Font.png", 67, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prepare);
        GameProcess game(c.prepare);
        EXPECT_EQ(game.waitForExit(), c.status) << game.output();
        if (c.createdEmpty) {
            EXPECT_TRUE(fileExists(game.folder + "/" + c.createdEmpty));
            EXPECT_EQ(readFile(game.folder + "/" + c.createdEmpty), "");
        }
    }
}

} // namespace
