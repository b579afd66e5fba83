#include <string>

#include <gtest/gtest.h>

#include "support/GameProcess.h"
#include "support/TestFiles.h"

namespace {

TEST(ProgramTest, WithoutADisplayAProgramStopsWithOneClearLine) {
    TempDir dir;
    const ShellOutcome outcome = runShell("cd " + dir.path + " && env -u DISPLAY " +
                                          std::string(TARNIVEL_SHUTDOWN_PROGRAM) + " none none");
    EXPECT_EQ(outcome.status, 1);
    // The program's own last line follows: runProgram left nothing behind.
    EXPECT_EQ(outcome.output,
              "shutdown: no display to open the window on (is DISPLAY set to a running X "
              "server?)\nshutdown: left 0 0 closed\n");
}

// Ended with sounds playing and the link bound, a program leaves nothing to the globals'
// destructors after main: through endMainLoop or the window's close, with an audio device or
// without one, again and again, it ends with status 0, the registry empty and the link closed.
TEST(ProgramTest, ShutdownFreesTheSoundsAndTheLinkWhileTheLibrariesAreWhole) {
    const std::string sounds = sourceDir() + "/examples/sound/data/";
    struct Case {
        const char* drivers; // OpenAL's outputs: null plays into nothing, none finds no device
        bool closeWindow;
    };
    const Case cases[] = {{"null", false}, {"null", true}, {"none", false}, {"none", true}};
    for (int round = 0; round < 3; ++round)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.drivers) + (c.closeWindow ? ", closed" : ", Escape"));
            GameProcess::Launch launch;
            launch.program = TARNIVEL_SHUTDOWN_PROGRAM;
            launch.arguments = {sounds + "Chime.wav", sounds + "Tune.wav"};
            launch.environment = {std::string("ALSOFT_DRIVERS=") + c.drivers};
            GameProcess program(launch);
            ASSERT_TRUE(program.waitForWindow()) << program.errors();
            ASSERT_TRUE(program.waitForOutput("shutdown: playing ")) << program.errors();
            if (c.closeWindow)
                program.closeWindow();
            else
                program.key("Escape");
            EXPECT_EQ(program.waitForExit(), 0) << program.errors();
            EXPECT_NE(program.output().find("shutdown: left 0 0 closed\n"), std::string::npos)
                << program.output();
            EXPECT_EQ(program.errors().find("Sanitizer"), std::string::npos) << program.errors();
        }
}

} // namespace
