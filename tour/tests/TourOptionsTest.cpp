// The tour's command line, run as a user would: real processes. --pages lists the pages without
// opening a window, and is read after every other option, so that a line of well-formed
// options with --pages ends at once with status 0 and a malformed one with status 2.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "TourPages.h"
#include "support/TestFiles.h"

namespace {

struct TourRun {
    int status;
    std::string out;
    std::string errors;
};

// Each argument is handed over whole, blanks and empty ones included.
TourRun runTour(const std::vector<std::string>& arguments) {
    TempDir dir;
    std::string command = "cd " + dir.path + " && " + tourProgram();
    for (const std::string& argument : arguments) {
        std::string quoted = "'";
        for (char c : argument)
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        command += " " + quoted + "'";
    }
    command += " >out.txt 2>errors.txt";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw), readFile(dir.file("out.txt")),
            readFile(dir.file("errors.txt"))};
}

TEST(TourOptionsTest, PagesListsEveryPageWithItsButtonInTheOrderOfTheRow) {
    const TourRun run = runTour({"--pages"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    const std::vector<TourPageInfo> pages = readTourPages(run.out);
    ASSERT_FALSE(pages.empty()) << run.out;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(run.out);
        EXPECT_EQ(pages[i].number, static_cast<int>(i) + 1);
        EXPECT_FALSE(pages[i].name.empty());
        // The buttons stand in one row along the bottom of the 800 by 400 window, left to right.
        EXPECT_EQ(pages[i].y, pages[0].y);
        EXPECT_GT(pages[i].y, 300);
        EXPECT_LT(pages[i].y, 400);
        EXPECT_GT(pages[i].x, i == 0 ? 0 : pages[i - 1].x);
        EXPECT_LT(pages[i].x, 800);
    }
}

TEST(TourOptionsTest, AMalformedOptionPrintsTheUsageAndEndsWithStatus2) {
    const struct {
        std::vector<std::string> arguments;
        bool good;
    } cases[] = {
        {{"--files", "somewhere"}, true},
        {{"--files", "somewhere/"}, true},
        {{"--files", ""}, false},
        {{"--port", "0"}, true},
        {{"--port", "65535"}, true},
        {{"--port", "abc"}, false},
        {{"--port", ""}, false},
        {{"--port", "-1"}, false},
        {{"--port", "65536"}, false},
        {{"--port", "99999999999999999999999"}, false},
        {{"--port", "5000x"}, false},
        {{"--port", " 5000"}, false},
        {{"--peer", "127.0.0.1:5000"}, true},
        {{"--peer", "localhost:1"}, true},
        {{"--peer", "host:5000x"}, false},
        {{"--peer", "host"}, false},
        {{"--peer", ":5000"}, false},
        {{"--peer", "host:"}, false},
        {{"--peer", "host:0"}, false},
        {{"--peer", "host:65536"}, false},
        {{"--peer", "host:-5"}, false},
        {{"--position", "-20,300"}, true},
        {{"--position", "10"}, false},
        {{"--position", "10,20x"}, false},
        {{"--position", "a,b"}, false},
        {{"--position", "10,99999999999"}, false},
        {{"--port"}, false},
        {{"--colour", "red"}, false},
        {{"extra"}, false},
    };
    const std::string listing = runTour({"--pages"}).out;
    ASSERT_NE(listing, "");
    for (const auto& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        std::string shown;
        for (const std::string& a : arguments)
            shown += "[" + a + "] ";
        SCOPED_TRACE(shown);
        arguments.push_back("--pages");
        const TourRun run = runTour(arguments);
        if (c.good) {
            EXPECT_EQ(run.status, 0) << run.errors;
            EXPECT_EQ(run.out, listing);
            EXPECT_EQ(run.errors, "");
        } else {
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.out, "");
            // One line that names the option, then the usage.
            EXPECT_EQ(run.errors.rfind("tarnivel-tour: ", 0), 0u) << run.errors;
            EXPECT_NE(run.errors.find("\nusage: tarnivel-tour "), std::string::npos) << run.errors;
        }
    }
}

} // namespace
