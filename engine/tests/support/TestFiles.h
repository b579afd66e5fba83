#pragma once

#include <string>

// The repository's root and its data/ folder.
std::string sourceDir();
std::string dataDir();
// The folder the test program runs in: a fresh copy of data/, removed at the end.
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
