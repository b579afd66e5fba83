/*
 * Builds the examples as an outside developer would and runs them under test. installedEngine
 * installs the engine's "engine" component once into a temporary prefix, or uses a ready engine
 * folder named by TARNIVEL_WINDOWS_ENGINE. buildAgainstInstalledEngine then configures and builds
 * each source against that prefix, once per test program. exampleLaunch describes how to start the
 * built program, and expectEndsByEscapeAndByClosingItsWindow checks both ways of ending it.
 */
#include "InstalledExample.h"

#include <cstdlib>
#include <map>
#include <utility>

#include <gtest/gtest.h>

#include "support/GameProcess.h"
#include "support/TestFiles.h"

namespace {

// Lives until the test program ends.
const TempDir& root() {
    // A function-local static, so the prefix and every build folder inside it last across all
    // tests of the program.
    static const TempDir folder;
    return folder;
}

std::string windowsEngine() {
    const char* folder = std::getenv("TARNIVEL_WINDOWS_ENGINE");
    // getenv gives null when the variable is unset, which becomes empty, and forWindows reads
    // empty as a native build.
    return folder ? folder : "";
}

// A path as one word of a shell command.
std::string quoted(const std::string& path) {
    return "'" + path + "'";
}

} // namespace

bool forWindows() {
    return !windowsEngine().empty();
}

std::string installedEngine(std::string& log) {
    if (forWindows())
        return windowsEngine();
    const std::string prefix = root().file("prefix");
    // Set only once the output shows the marker, which && prints only after a successful install,
    // so a failed install is tried again on the next call.
    static bool installed = false;
    if (!installed) {
        log = shell(std::string(TARNIVEL_CMAKE_COMMAND) + " --install " + TARNIVEL_BINARY_DIR +
                    " --component engine --prefix " + prefix + " 2>&1 && echo installed");
        if (log.find("\ninstalled\n") == std::string::npos)
            return "";
        installed = true;
    }
    return prefix;
}

std::string buildInstalledExample(const std::string& name, std::string& log) {
    return buildAgainstInstalledEngine(sourceDir() + "/examples/" + name, name, log);
}

std::string buildAgainstInstalledEngine(const std::string& source, const std::string& name,
                                        std::string& log) {
    // Built once for the test program.
    static std::map<std::string, std::string> built;
    // Keyed by source path, and a failed build is never stored, so it is attempted again.
    if (built.count(source))
        return built[source];
    const std::string cmake = TARNIVEL_CMAKE_COMMAND;
    const std::string prefix = installedEngine(log);
    if (prefix.empty())
        return "";
    // The cache file names this build's compiler, and the sanitizer flags when this build has
    // them (the installed library carries their calls). For Windows, only the package and the
    // toolchain file it carries are named.
    const std::string build = root().file("build-" + std::to_string(built.size()) + "-" + name);
    const std::string options =
        forWindows() ? " -DCMAKE_TOOLCHAIN_FILE=" + quoted(prefix + "/cmake/mingw-w64-x86_64.cmake")
                     : " -C " + std::string(TARNIVEL_EXAMPLE_CACHE);
    log = shell(cmake + " -S " + source + " -B " + build + options +
                " -DCMAKE_PREFIX_PATH=" + quoted(prefix) + " 2>&1 && " + cmake + " --build " +
                build + " -j2 2>&1 && echo built");
    if (log.find("\nbuilt\n") == std::string::npos)
        return "";
    return built[source] = build + "/" + name + (forWindows() ? ".exe" : "");
}

GameProcess::Launch exampleLaunch(const std::string& program, std::vector<std::string> arguments) {
    GameProcess::Launch launch;
    launch.program = program;
    launch.arguments = std::move(arguments);
    // The program is started without its data copied beside it, so it must find its files where
    // its build put them.
    launch.copyData = false;
    return launch;
}

void expectEndsByEscapeAndByClosingItsWindow(const std::string& name,
                                             const std::vector<std::string>& arguments,
                                             const std::string& readyLine) {
    std::string log;
    const std::string program = buildInstalledExample(name, log);
    ASSERT_FALSE(program.empty()) << log;
    // Each pass starts a fresh process from the same build.
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "ended with Escape" : "ended by closing its window");
        GameProcess example(exampleLaunch(program, arguments));
        ASSERT_TRUE(example.waitForWindow()) << example.errors();
        // With no ready line to wait for, two drawn frames count as started.
        if (readyLine.empty())
            ASSERT_TRUE(example.waitForFrames(2)) << example.errors();
        else
            ASSERT_TRUE(example.waitForOutput(readyLine)) << example.output() << example.errors();
        if (escape)
            example.key("Escape");
        else
            example.closeWindow();
        EXPECT_EQ(example.waitForExit(), 0) << example.errors();
        EXPECT_NE(example.output().find(name + ": bye\n"), std::string::npos) << example.output();
    }
}
