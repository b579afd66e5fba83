// Two tarnivel-link programs find each other over UDP on the loop-back address.
#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TestFiles.h"

// posix_spawn needs an environment to hand on; this is the process's own.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

const std::string toolPath = TARNIVEL_BINARY_DIR "/tools/link/tarnivel-link";
// The tool gives up by itself after ten seconds; this is only for a tool that hangs.
const auto patience = std::chrono::seconds(60);

// A running program whose standard output the test reads line by line.
class Child {
public:
    // If pipe2 fails the members stay -1, so started() reports false.
    explicit Child(const std::vector<std::string>& arguments) {
        int ends[2];
        // O_CLOEXEC keeps these ends out of any spawned program, including the second Child; only
        // the dup2 copy on standard output survives, so end of output comes when that tool exits.
        if (pipe2(ends, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(toolPath.c_str()));
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&pid, toolPath.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent closes its write end so that read returns 0 once the child's copy is closed.
        close(ends[1]);
        output = ends[0];
    }
    // Kills and reaps a child still running, for example after a failed assertion, so no tool
    // outlives the test.
    ~Child() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (output >= 0)
            close(output);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid > 0 && output >= 0; }

    // The next whole line, or false at the end of the output or when the deadline passes.
    bool readLine(std::string& line, Clock::time_point deadline) {
        for (;;) {
            const std::size_t end = pending.find('\n');
            if (end != std::string::npos) {
                line = pending.substr(0, end);
                pending.erase(0, end + 1);
                lines.push_back(line);
                return true;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return false;
            pollfd wanted{output, POLLIN, 0};
            // A timeout or an interrupted poll loops back, where the deadline check ends the wait.
            if (::poll(&wanted, 1, static_cast<int>(left.count())) <= 0)
                continue;
            char buffer[4096];
            const ssize_t got = read(output, buffer, sizeof buffer);
            // 0 means the child closed its output; a final piece with no newline stays in pending
            // and is never returned.
            if (got <= 0)
                return false;
            pending.append(buffer, static_cast<std::size_t>(got));
        }
    }

    // Reads to the end of the output, then the exit status; -1 if the program had to be
    // killed.
    int finish(Clock::time_point deadline) {
        std::string line;
        while (readLine(line, deadline)) {
        }
        // readLine also stops at end of output, so only a passed deadline means the program may
        // still be running.
        if (Clock::now() >= deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            pid = -1;
            return -1;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        // A program ended by a signal counts as -1, like one that had to be killed.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string transcript() const {
        std::string all;
        for (const std::string& line : lines)
            all += line + "\n";
        return all;
    }

    pid_t pid = -1;
    int output = -1;
    std::string pending;
    std::vector<std::string> lines;
};

// The port that a fresh tool reports in its first line.
int listeningPort(Child& child, Clock::time_point deadline) {
    std::string line;
    const std::string prefix = "Listening on port ";
    if (!child.readLine(line, deadline) || line.compare(0, prefix.size(), prefix) != 0)
        return -1;
    return std::stoi(line.substr(prefix.size()));
}

// Matches whole lines exactly, anywhere among those readLine has collected so far.
bool hasLine(const Child& child, const std::string& line) {
    for (const std::string& said : child.lines)
        if (said == line)
            return true;
    return false;
}

TEST(LinkProcess, TwoProgramsConfirmTheLinkAndExchangeMessages) {
    ASSERT_TRUE(fileExists(toolPath)) << "build the tarnivel-link target first";
    const auto deadline = Clock::now() + patience;

    // The waiting tool must report its port before the calling one starts, since that port is the
    // calling tool's target.
    Child waiting({"0"});
    ASSERT_TRUE(waiting.started());
    const int waitingPort = listeningPort(waiting, deadline);
    ASSERT_GT(waitingPort, 0) << waiting.transcript();

    Child calling({"0", "127.0.0.1:" + std::to_string(waitingPort)});
    ASSERT_TRUE(calling.started());
    const int callingPort = listeningPort(calling, deadline);
    ASSERT_GT(callingPort, 0) << calling.transcript();

    // Both finish under the same deadline, so the whole test waits at most patience.
    const int callingStatus = calling.finish(deadline);
    const int waitingStatus = waiting.finish(deadline);
    const std::string callingSaid = calling.transcript();
    const std::string waitingSaid = waiting.transcript();
    EXPECT_EQ(callingStatus, 0) << callingSaid;
    EXPECT_EQ(waitingStatus, 0) << waitingSaid;

    struct Side {
        const Child& child;
        int port;
        int otherPort;
    };
    // Each side is checked against the other's port, so the same checks cover both directions.
    for (const Side& side :
         {Side{calling, callingPort, waitingPort}, Side{waiting, waitingPort, callingPort}}) {
        SCOPED_TRACE(side.child.transcript());
        const std::string other = "127.0.0.1:" + std::to_string(side.otherPort);
        ASSERT_GE(side.child.lines.size(), 2u);
        // Right after the port report, each side, the waiting one too, must say it is connecting
        // to the other.
        EXPECT_EQ(side.child.lines[1], "Connecting to " + other);
        EXPECT_TRUE(hasLine(side.child, "Connection to " + other + " confirmed"));
        for (int number = 1; number <= 3; ++number) {
            const std::string n = std::to_string(number);
            EXPECT_TRUE(hasLine(side.child, "Sent message " + n + " to " + other));
            // The expected text follows the greeting packet: number n and the vector (n, 0.5, -2),
            // which the tool prints as 0.5 and -2.
            EXPECT_TRUE(hasLine(
                side.child, "Received message " + n + " from " + other + ": greetings from port " +
                                std::to_string(side.otherPort) + " at (" + n + ", 0.5, -2)"));
        }
        // Done is printed only on success, so it must be the last line.
        EXPECT_EQ(side.child.lines.back(), "Done");
    }
}

} // namespace
