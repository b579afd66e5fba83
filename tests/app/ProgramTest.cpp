/*
 * Runs the built tarnivel binary in an empty temporary folder with DISPLAY unset, and checks that
 * it exits with status 1 after printing a single explanatory line.
 */
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "support/TestFiles.h"

namespace {

struct Outcome {
    int status;
    std::string output;
};

// Runs a shell command and collects what it writes to both streams.
Outcome run(const std::string& command) {
    Outcome outcome{-1, ""};
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return outcome;
    std::array<char, 256> buffer;
    while (fgets(buffer.data(), buffer.size(), pipe))
        outcome.output += buffer.data();
    const int raw = pclose(pipe);
    // A normal exit gives the exit code; death by a signal gives 128 plus the signal number, as
    // shells report it, for example 139 for signal 11.
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return outcome;
}

TEST(ProgramTest, WithoutADisplayTheGameStopsWithOneClearLine) {
    TempDir dir;
    const Outcome outcome = run("cd " + dir.path + " && env -u DISPLAY " +
                                std::string(TARNIVEL_BINARY_DIR) + "/tarnivel");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.output,
              "tarnivel: no display to open the window on (is DISPLAY set to a running X "
              "server?)\n");
}

} // namespace
