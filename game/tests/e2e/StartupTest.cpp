#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/GameProcess.h"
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
    EXPECT_EQ(game.waitForExit(), 0) << game.errors();
    // The shader files are written back with their own bytes.
    EXPECT_EQ(readFile(game.folder + "/Vert.shader"), readFile(dataDir() + "/Vert.shader"));
}

TEST(StartupTest, AFrameCountThatCannotBeWrittenIsSaidOnceAndAScreenshotFailsSayingWhy) {
    // The count's file is a folder.
    GameProcess game([](const std::string& folder) {
        std::filesystem::create_directory(folder + "/frames.txt");
    });
    ASSERT_TRUE(game.waitForWindow()) << game.errors();
    ASSERT_TRUE(game.waitForOutput("800 400\n")) << game.output();
    std::string why;
    try {
        game.screenshot();
    } catch (const std::runtime_error& error) {
        why = error.what();
    }
    // The reason after the path is the C library's (Linux's and Windows' differ).
    EXPECT_NE(
        why.find("tarnivel: cannot write the frame count to " + game.folder + "/frames.txt: "),
        std::string::npos)
        << "screenshot: " << why;
    game.closeWindow();
    EXPECT_EQ(game.waitForExit(), 0) << game.errors();
    EXPECT_EQ(occurrences(game.errors(), "cannot write the frame count"), 1) << game.errors();
}

// A second X server of the test's own, started with extra arguments; it picks a free display
// number itself and tells it once it accepts connections.
class OwnXServer {
public:
    explicit OwnXServer(const std::string& arguments) {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            close(ready[0]);
            const std::string command = "exec Xvfb -displayfd " + std::to_string(ready[1]) +
                                        " -nolisten tcp -noreset -screen 0 800x600x24 " +
                                        arguments + " >/dev/null 2>&1";
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        std::string number;
        pollfd wait{ready[0], POLLIN, 0};
        char c = 0;
        while (poll(&wait, 1, 10000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(ready[0]);
        if (!number.empty())
            display = ":" + number;
    }
    ~OwnXServer() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    std::string display; // empty when the server did not start
    pid_t pid = -1;
};

// Stands for the tests' X server under a display number of its own, as a busy server would:
// the first connection is passed through to the real server, every later one is closed at once.
class GrudgingDisplay {
public:
    GrudgingDisplay() {
        const std::string real = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
        const std::string number = real.substr(real.find(':') + 1);
        realPath = "/tmp/.X11-unix/X" + number.substr(0, number.find('.'));
        for (int n = 150; n < 200 && display.empty(); ++n) {
            const std::string path = "/tmp/.X11-unix/X" + std::to_string(n);
            if (access(path.c_str(), F_OK) == 0)
                continue;
            listener = listenAt(path);
            if (listener >= 0) {
                ownPath = path;
                display = ":" + std::to_string(n);
            }
        }
        if (listener >= 0)
            worker = std::thread([this] { serve(); });
    }
    ~GrudgingDisplay() {
        stop = true;
        if (worker.joinable())
            worker.join();
        if (listener >= 0)
            close(listener);
        if (!ownPath.empty())
            unlink(ownPath.c_str());
    }
    GrudgingDisplay(const GrudgingDisplay&) = delete;
    GrudgingDisplay& operator=(const GrudgingDisplay&) = delete;

    std::string display; // empty when no display number was free
    std::atomic<int> turnedAway{0};

private:
    static int listenAt(const std::string& path) {
        sockaddr_un where{};
        where.sun_family = AF_UNIX;
        path.copy(where.sun_path, sizeof where.sun_path - 1);
        const int handle = socket(AF_UNIX, SOCK_STREAM, 0);
        if (handle >= 0 && bind(handle, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0 &&
            listen(handle, 8) == 0)
            return handle;
        if (handle >= 0)
            close(handle);
        return -1;
    }

    // Copies what waits on one end to the other; false when either end is gone.
    static bool pass(int from, int to) {
        char buffer[4096];
        const ssize_t n = read(from, buffer, sizeof buffer);
        return n > 0 && write(to, buffer, static_cast<size_t>(n)) == n;
    }

    void serve() {
        int client = -1, server = -1;
        bool passedOne = false;
        while (!stop) {
            pollfd ends[3] = {{listener, POLLIN, 0}, {client, POLLIN, 0}, {server, POLLIN, 0}};
            if (poll(ends, 3, 50) <= 0)
                continue;
            if (ends[0].revents & POLLIN) {
                const int incoming = accept(listener, nullptr, nullptr);
                if (incoming >= 0 && !passedOne) {
                    passedOne = true;
                    client = incoming;
                    sockaddr_un where{};
                    where.sun_family = AF_UNIX;
                    realPath.copy(where.sun_path, sizeof where.sun_path - 1);
                    server = socket(AF_UNIX, SOCK_STREAM, 0);
                    connect(server, reinterpret_cast<sockaddr*>(&where), sizeof where);
                } else if (incoming >= 0) {
                    ++turnedAway;
                    close(incoming);
                }
            }
            const short ready = POLLIN | POLLHUP | POLLERR;
            bool open = true;
            if (client >= 0 && (ends[1].revents & ready))
                open = pass(client, server);
            if (open && server >= 0 && (ends[2].revents & ready))
                open = pass(server, client);
            if (!open) {
                close(client);
                close(server);
                client = server = -1;
            }
        }
        if (client >= 0) {
            close(client);
            close(server);
        }
    }

    std::string realPath;
    std::string ownPath;
    int listener = -1;
    std::atomic<bool> stop{false};
    std::thread worker;
};

struct Outcome {
    int status;
    std::string out;
    std::string errors;
};

// The game and the tour start through the same start-up, and stop the same way: the program
// (relative to the build folder) and the name its lines start with.
const struct {
    const char* program;
    const char* name;
} startingPrograms[] = {{"tarnivel", "tarnivel"}, {"tour/tarnivel-tour", "tarnivel-tour"}};

// Runs the program (the game unless told) in the folder on the display, to its end.
Outcome runIn(const TempDir& dir, const std::string& display,
              const std::string& program = "tarnivel") {
    const std::string command = "cd " + dir.path + " && DISPLAY=" + display + " " +
                                std::string(TARNIVEL_BINARY_DIR) + "/" + program +
                                " >out.txt 2>errors.txt";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw), readFile(dir.file("out.txt")),
            readFile(dir.file("errors.txt"))};
}

// Runs the program on a display other than the tests' own, in an empty folder: it must stop
// before it reads any file.
Outcome runOn(const std::string& display, const std::string& program) {
    TempDir dir;
    return runIn(dir, display, program);
}

// The natural mistake: the game started from a folder without its data (its build folder, say).
// It opens its window, then stops at the first shader file with one line that says where it
// looked.
TEST(StartupTest, StartedWithoutItsDataItNamesTheMissingShaderAndItsFolderAndStopsWith310) {
    TempDir dir;
    const Outcome outcome = runIn(dir, std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
    EXPECT_EQ(outcome.status, 310 & 255) << outcome.errors;
    // The window library's notes on the context it made come first; the game's line ends it.
    const std::string line = "tarnivel: the shader file Vert.shader is missing in the folder " +
                             std::filesystem::canonical(dir.path).string() + "\n";
    ASSERT_GE(outcome.errors.size(), line.size()) << outcome.errors;
    EXPECT_EQ(outcome.errors.substr(outcome.errors.size() - line.size()), line) << outcome.errors;
    EXPECT_TRUE(outcome.errors.size() == line.size() ||
                outcome.errors[outcome.errors.size() - line.size() - 1] == '\n')
        << outcome.errors;
    EXPECT_EQ(outcome.out.rfind("depth bits:", 0), 0u) << outcome.out;
    EXPECT_EQ(outcome.out.find("SOURCE:"), std::string::npos) << outcome.out;
}

TEST(StartupTest, ADisplayWithoutOpenGLStopsTheGameWithOneClearLine) {
    OwnXServer noGL("-extension GLX");
    ASSERT_FALSE(noGL.display.empty()) << "Xvfb did not start";
    for (const auto& started : startingPrograms) {
        SCOPED_TRACE(started.program);
        const Outcome outcome = runOn(noGL.display, started.program);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.errors,
                  std::string(started.name) + ": the display " + noGL.display +
                      " has no OpenGL support (its X server lacks the GLX extension)\n");
    }
}

// The window library's own connection is turned away: the program asks again for a while, then
// stops with one clear line rather than an abort.
TEST(StartupTest, AServerThatKeepsTurningTheWindowAwayStopsTheGameWithOneClearLine) {
    for (const auto& started : startingPrograms) {
        SCOPED_TRACE(started.program);
        GrudgingDisplay busy;
        ASSERT_FALSE(busy.display.empty()) << "no free display number";
        const Outcome outcome = runOn(busy.display, started.program);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.errors, std::string(started.name) + ": the X server of display " +
                                      busy.display +
                                      " keeps turning the window's connection away (is it "
                                      "overloaded?)\n");
        EXPECT_GT(busy.turnedAway, 10) << "asked again for a while";
    }
}

} // namespace
