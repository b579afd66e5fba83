#pragma once

#include <string>

// An example program built as a developer outside this tree builds it: the engine installed
// with its own install component into a temporary prefix (once for the test program), and the
// example configured with only that prefix to find it, then built. The prefix and the builds
// are removed when the test program ends.
//
// The prefix the engine is installed into, or "" with what went wrong in log.
std::string installedEngine(std::string& log);
// Gives the path of examples/<name>/<name>, or "" with what went wrong in log.
std::string buildInstalledExample(const std::string& name, std::string& log);
