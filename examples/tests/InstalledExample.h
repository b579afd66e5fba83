#pragma once

#include <string>
#include <vector>

#include "support/GameProcess.h"

// An example program built as a developer outside this tree builds it: the engine installed
// with its own install component into a temporary prefix (once for the test program), and the
// example configured with only that prefix to find it, then built. The prefix and the builds
// are removed when the test program ends.
//
// With TARNIVEL_WINDOWS_ENGINE set to the unpacked engine package for Windows, the examples are
// built for Windows against that package, with the toolchain file it carries, and run under Wine.
bool forWindows();
// The prefix the engine is installed into, or "" with what went wrong in log.
std::string installedEngine(std::string& log);
// Gives the path of examples/<name>/<name> (or <name>.exe), or "" with what went wrong in log.
std::string buildInstalledExample(const std::string& name, std::string& log);
// The same for the CMake project in the folder source, whose program is named name.
std::string buildAgainstInstalledEngine(const std::string& source, const std::string& name,
                                        std::string& log);

// How a built example is started: in an empty folder of its own, where it finds nothing of the
// engine's or its own, so that it must find its files beside itself.
GameProcess::Launch exampleLaunch(const std::string& program,
                                  std::vector<std::string> arguments = {});

// Starts the built example twice, each time until it prints readyLine (or, with "", presents
// its first frames), and ends it: once with Escape, once by closing its window. Each time it
// must end with status 0 and say "<name>: bye".
void expectEndsByEscapeAndByClosingItsWindow(const std::string& name,
                                             const std::vector<std::string>& arguments,
                                             const std::string& readyLine);
