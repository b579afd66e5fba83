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
