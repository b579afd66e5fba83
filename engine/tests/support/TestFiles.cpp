/*
 * Finds the source and data folders through build-time macros, makes and removes temporary
 * folders, and reads, writes and checks files. TempDir makes its folder in the constructor, with
 * mkdtemp on POSIX or random names on Windows, and its destructor removes the folder and
 * everything inside it, ignoring errors.
 */
#include "support/TestFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

std::string sourceDir() {
    return TARNIVEL_SOURCE_DIR;
}

std::string dataDir() {
    return TARNIVEL_DATA_DIR;
}

TempDir::TempDir() {
#ifdef _WIN32
    // No mkdtemp on Windows: draw names until one is free.
    std::random_device random;
    // At most 100 tries: create_directory returns false when the name already exists, so the loop
    // draws another number.
    for (int attempt = 0; attempt < 100 && path.empty(); ++attempt) {
        const fs::path candidate =
            fs::temp_directory_path() / ("tarnivel-test-" + std::to_string(random()));
        std::error_code failed;
        if (fs::create_directory(candidate, failed))
            path = candidate.generic_string();
    }
    if (path.empty())
        throw std::runtime_error("cannot make a temporary folder");
#else
    // mkdtemp rewrites the six X's in place, hence the writable buffer and the copy into path
    // afterwards.
    std::string pattern = (fs::temp_directory_path() / "tarnivel-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    path = pattern;
#endif
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Restore write access first, so that read-only test files can be removed.
    for (auto it = fs::recursive_directory_iterator(path, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path, ignored);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    // A file that cannot be opened yields an empty string.
    contents << in.rdbuf();
    return contents.str();
}

void writeFile(const std::string& path, const std::string& contents) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
}

bool fileExists(const std::string& path) {
    return fs::exists(path);
}
