// What the game and the tour answer on the command line: --version, --help, and for the game
// any other argument (the game itself takes none); and the game's one line without a display.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/GameProcess.h"
#include "support/TestFiles.h"

namespace {

// The exit status together with everything printed on standard output and on standard error.
struct Answer {
    int status;
    std::string out;
    std::string errors;
};

// Runs the program with the arguments, in an empty folder: it must answer without its data.
Answer ask(const std::string& program, const std::vector<std::string>& arguments) {
    GameProcess::Launch launch;
    launch.program = program;
    launch.arguments = arguments;
    // Nothing is copied into the run's folder, so an answer that reads any data file would fail
    // here.
    launch.copyData = false;
    GameProcess run(launch);
    const int status = run.waitForExit();
    return {status, run.output(), run.errors()};
}

TEST(CommandLineTest, VersionAndHelpAnswerWithoutAWindow) {
    const struct {
        const char* program;
        const char* argument;
        std::string out;
    } cases[] = {
        {"tarnivel", "--version", "tarnivel " TARNIVEL_VERSION "\n"},
        {"tour/tarnivel-tour", "--version", "tarnivel-tour " TARNIVEL_VERSION "\n"},
        {"tarnivel", "--help", "usage: tarnivel [--version | --help]\n"},
        {"tour/tarnivel-tour", "--help", "usage: tarnivel-tour [--files DIR] [--port PORT]"},
    };
    for (const auto& asked : cases) {
        SCOPED_TRACE(std::string(asked.program) + " " + asked.argument);
        const Answer answer = ask(asked.program, {asked.argument});
        EXPECT_EQ(answer.status, 0) << answer.errors;
        EXPECT_EQ(answer.errors, "");
        // --version must match whole, while for --help only the start of the usage is compared, as
        // the tour's line continues past the expected text.
        if (std::string(asked.argument) == "--version")
            EXPECT_EQ(answer.out, asked.out);
        else
            EXPECT_EQ(answer.out.rfind(asked.out, 0), 0u) << answer.out;
    }
}

TEST(CommandLineTest, AnyOtherArgumentToTheGameIsOneLineAndTheUsageWithStatus2) {
    const struct {
        std::vector<std::string> arguments;
        std::string line;
    } cases[] = {
        {{"-v"}, "unknown argument -v"},
        {{"--versions"}, "unknown argument --versions"},
        {{"play"}, "unknown argument play"},
        {{""}, "unknown argument "},
        // Either option comes alone.
        {{"--version", "extra"}, "unexpected argument extra"},
        {{"--help", "--version"}, "unexpected argument --version"},
        {{"play", "--version"}, "unknown argument play"},
    };
    for (const auto& asked : cases) {
        std::string given;
        for (const std::string& argument : asked.arguments)
            given += " \"" + argument + "\"";
        SCOPED_TRACE(given);
        const Answer answer = ask("tarnivel", asked.arguments);
        // A bad argument prints nothing on standard output, and the error line followed by the
        // usage on standard error.
        EXPECT_EQ(answer.status, 2);
        EXPECT_EQ(answer.out, "");
        EXPECT_EQ(answer.errors,
                  "tarnivel: " + asked.line + "\nusage: tarnivel [--version | --help]\n");
    }
}

TEST(CommandLineTest, WithoutADisplayTheGameStopsWithOneClearLine) {
    TempDir dir;
    // The DISPLAY variable is removed for the run, and the game is started from an empty temporary
    // folder.
    const ShellOutcome outcome = runShell("cd " + dir.path + " && env -u DISPLAY " +
                                          std::string(TARNIVEL_BINARY_DIR) + "/tarnivel");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.output,
              "tarnivel: no display to open the window on (is DISPLAY set to a running X "
              "server?)\n");
}

} // namespace
