#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

// No Linux build compiles the Windows clipboard code: the cross compiler checks it instead.
TEST(Win32ClipboardTest, CompilesWithTheWindowsCrossCompiler) {
    const std::string command = "bash " TARNIVEL_SOURCE_DIR "/tools/check-win32.sh 2>&1";
    FILE* check = popen(command.c_str(), "r");
    ASSERT_NE(check, nullptr);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, check))
        output += buffer;
    const int status = pclose(check);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
}

// The Windows code itself, built for this system against a stand-in of the Windows calls (with
// the address sanitizer, which also reports memory that nobody freed) and run: a clipboard that
// refuses the text makes setText say so, write nothing and free the memory it kept.
TEST(Win32ClipboardTest, ARefusedTextIsReportedAndItsMemoryFreed) {
    const std::string folder = TARNIVEL_SOURCE_DIR "/tools/tests/win32";
    const std::string program = TARNIVEL_BINARY_DIR "/win32-clipboard-driver";
    const std::string command = "c++ -std=c++17 -D_WIN32 -DSFML_STATIC -fsanitize=address -I" +
                                folder + " -I" TARNIVEL_SOURCE_DIR "/engine " + folder +
                                "/ClipboardDriver.cpp " TARNIVEL_SOURCE_DIR
                                "/engine/gui/SClipboard.cpp " TARNIVEL_SOURCE_DIR
                                "/engine/services/SReport.cpp -o " +
                                program + " 2>&1 && " + program + " 2>&1";
    FILE* run = popen(command.c_str(), "r");
    ASSERT_NE(run, nullptr);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, run))
        output += buffer;
    const int status = pclose(run);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_EQ(output, "Setting clipboard to: taken\n"
                      "taken\n"
                      "returned 1, holds taken\n"
                      "returned 0, allocations 2, frees 1\n");
}
