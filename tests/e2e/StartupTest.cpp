/*
 * Starts the game as a separate process, waits for its window and for the line that prints the
 * size, then checks what it printed at start-up. It also checks that closing the window ends the
 * game with status 0 and leaves the vertex shader file byte for byte as shipped.
 */
#include <string>

#include <gtest/gtest.h>

#include "GameProcess.h"
#include "support/TestFiles.h"

namespace {

int occurrences(const std::string& text, const std::string& piece) {
    int n = 0;
    // Each search resumes one past the last hit, so overlapping matches count: "aa" occurs twice
    // in "aaa".
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++n;
    return n;
}

TEST(StartupTest, ReportsItsContextShadersFontAndSizeThenClosesWithStatus0) {
    GameProcess game;
    ASSERT_TRUE(game.waitForWindow()) << game.errors();
    ASSERT_TRUE(game.waitForOutput("800 400\n")) << game.output();
    const std::string out = game.output();
    // rfind from position 0 returning 0 means the output starts with this text.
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
    EXPECT_EQ(game.waitForExit(), 0) << game.errors();
    // The shader files are written back with their own bytes.
    EXPECT_EQ(readFile(game.folder + "/Vert.shader"), readFile(dataDir() + "/Vert.shader"));
}

} // namespace
