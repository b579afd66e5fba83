// Every test program runs in a fresh copy of its data folder, as a program on the engine runs in
// its own.
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "support/TestFiles.h"

namespace {
std::unique_ptr<TempDir> work;
}

std::string workDir() {
    return work->path;
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Death tests start the test program afresh rather than fork a process that holds a GL
    // context and an X connection.
    GTEST_FLAG_SET(death_test_style, "threadsafe");

    work = std::make_unique<TempDir>();
    std::filesystem::copy(dataDir(), work->path, std::filesystem::copy_options::recursive);
    std::error_code failed;
    std::filesystem::current_path(work->path, failed);
    if (failed)
        return 2;
    const int status = RUN_ALL_TESTS();
    // Out of the folder before it goes (Windows removes no folder that is in use).
    std::filesystem::current_path(std::filesystem::temp_directory_path(), failed);
    if (failed)
        return 2;
    work.reset();
    return status;
}
