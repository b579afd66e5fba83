#include "InstalledExample.h"

#include "support/GameProcess.h"
#include "support/TestFiles.h"

namespace {

// Lives until the test program ends.
const TempDir& root() {
    static const TempDir folder;
    return folder;
}

} // namespace

std::string installedEngine(std::string& log) {
    const std::string prefix = root().file("prefix");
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
    const std::string cmake = TARNIVEL_CMAKE_COMMAND;
    const std::string prefix = installedEngine(log);
    if (prefix.empty())
        return "";
    // The cache file names this build's compiler, and the sanitizer flags when this build has
    // them (the installed library carries their calls).
    const std::string build = root().file("build-" + name);
    log = shell(cmake + " -S " + sourceDir() + "/examples/" + name + " -B " + build + " -C " +
                TARNIVEL_EXAMPLE_CACHE + " -DCMAKE_PREFIX_PATH=" + prefix + " 2>&1 && " + cmake +
                " --build " + build + " -j2 2>&1 && echo built");
    if (log.find("\nbuilt\n") == std::string::npos)
        return "";
    return build + "/" + name;
}
