// A start that the graphics driver cannot carry ends with one line that names what the driver
// offers and what is needed, and status 1; the game's other lines stay as they were. Shared with
// the Windows harness, where the game runs under Wine on the same driver.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "support/GameProcess.h"
#include "support/TestFiles.h"

namespace {

bool underWine() {
    return std::getenv("TARNIVEL_E2E_COMMAND") != nullptr;
}

// The last line of a text, with its line end.
std::string lastLine(const std::string& text) {
    const std::size_t end = text.size() > 1 ? text.rfind('\n', text.size() - 2) : std::string::npos;
    return end == std::string::npos ? text : text.substr(end + 1);
}

bool startsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(StartFailureTest, ADriverBelowOpenGL33EndsTheStartWithOneLineAndStatus1) {
    // The driver told to offer less than the shaders are written for, as an old card does.
    const struct {
        const char* program;
        const char* name;
        const char* offered;
    } cases[] = {{"tarnivel", "tarnivel", "3.0"},
                 {"tarnivel", "tarnivel", "3.2"},
                 {"tour/tarnivel-tour", "tarnivel-tour", "3.2"}};
    for (const auto& started : cases) {
        // The tour is built for Linux only.
        if (underWine() && std::string(started.program) != "tarnivel")
            continue;
        SCOPED_TRACE(std::string(started.program) + " on OpenGL " + started.offered);
        GameProcess::Launch launch;
        launch.program = started.program;
        launch.environment = {std::string("MESA_GL_VERSION_OVERRIDE=") + started.offered};
        GameProcess game(launch);
        EXPECT_EQ(game.waitForExit(60.0), 1) << game.errors();
        const std::string line = lastLine(game.errors());
        EXPECT_TRUE(startsWith(line, std::string(started.name) +
                                         ": the graphics driver offers OpenGL " + started.offered +
                                         " ("))
            << line;
        EXPECT_TRUE(endsWith(line, "), and OpenGL 3.3 is needed\n")) << line;
        // The context's lines come as always; no shader is compiled on such a context.
        EXPECT_NE(game.output().find(std::string("\nversion:") + started.offered + "\n"),
                  std::string::npos)
            << game.output();
        EXPECT_EQ(game.output().find("SOURCE:"), std::string::npos) << game.output();
    }
}

TEST(StartFailureTest, AShaderProgramThatDoesNotLinkEndsTheStartWithOneLineAndStatus1) {
    // A post stage that compiles but has no main: the program does not link.
    GameProcess game("printf '#version 330 compatibility\\nvoid notMain() {}\\n' > Post.shader");
    EXPECT_EQ(game.waitForExit(60.0), 1) << game.errors();
    const std::string line = lastLine(game.errors());
    EXPECT_TRUE(startsWith(line, "tarnivel: the shader program of Vert.shader and Post.shader "
                                 "does not link on the graphics driver, which offers OpenGL "))
        << line;
    EXPECT_NE(line.find(" with GLSL "), std::string::npos) << line;
    EXPECT_NE(line.find("; it needs GLSL 3.30: "), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line";
    // The scene program before it linked: its shaders were reported as always.
    EXPECT_NE(game.output().find("SOURCE:\n"), std::string::npos) << game.output();
    EXPECT_EQ(game.output().find("800 400"), std::string::npos) << game.output();
}

} // namespace
