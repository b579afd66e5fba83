/*
 * Gives tests the source tree's paths, a temporary folder that lasts as long as its TempDir
 * object, and whole-file binary reads and writes.
 */
#include "support/TestFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

std::string sourceDir() {
    return TARNIVEL_SOURCE_DIR;
}

std::string dataDir() {
    return sourceDir() + "/data";
}

TempDir::TempDir() {
    // mkdtemp replaces the trailing XXXXXX in place, so after the call the pattern string's buffer
    // holds the created folder's path.
    std::string pattern = (fs::temp_directory_path() / "tarnivel-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    path = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Restore write access first, so that read-only test files can be removed.
    for (auto it = fs::recursive_directory_iterator(path, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    // Errors go to ignored, so the destructor does not throw even when the folder is already gone.
    fs::remove_all(path, ignored);
}

std::string readFile(const std::string& path) {
    // A missing or unreadable file gives an empty string rather than an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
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
