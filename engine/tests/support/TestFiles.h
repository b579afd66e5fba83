#pragma once

#include <string>

// The repository's root, and the data folder the test program's support library was built for:
// the engine's data for the engine's tests, the game's run folder for the game's.
std::string sourceDir();
std::string dataDir();
// The folder the test program runs in: a fresh copy of the data folder, removed at the end.
std::string workDir();

// A fresh empty folder, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string file(const std::string& name) const { return path + "/" + name; }

    std::string path;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& contents);
bool fileExists(const std::string& path);
