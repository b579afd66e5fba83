// The game's entry: `tarnivel` plays; `--version` and `--help`, alone, print and end; anything
// else is answered with one line and the usage, and status 2.
#include <cstring>
#include <iostream>

#include "app/RunGame.h"

#ifdef _WIN32
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

bool handleUnset(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle == nullptr || handle == INVALID_HANDLE_VALUE ||
           GetFileType(handle) == FILE_TYPE_UNKNOWN;
}

// The Windows program is a GUI one and opens no console of its own. Started from a console,
// it writes its lines there; output that the starter sent to a file or a pipe stays there.
void useTheStartersConsole() {
    const bool outUnset = handleUnset(STD_OUTPUT_HANDLE);
    const bool errUnset = handleUnset(STD_ERROR_HANDLE);
    if (!outUnset && !errUnset)
        return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (outUnset)
        std::freopen("CONOUT$", "w", stdout);
    if (errUnset)
        std::freopen("CONOUT$", "w", stderr);
}

// Started with no console and no standard error (a double-click, a shortcut), the line a
// failed start ends with would go nowhere: it is kept, and shown in a message box as the
// program ends. Every failed start ends through exit or a return from main, so the box comes
// from an exit handler.
std::stringbuf& keptErrors() {
    static std::stringbuf kept;
    return kept;
}

// What the player can do about a failed start, told by the words of its line.
std::string advice(const std::string& line) {
    if (line.find("graphics driver") != std::string::npos)
        return "Tarnivel needs a graphics driver that offers OpenGL 3.3. Updating the driver of "
               "the graphics card (from its maker, or through Windows Update) may bring it.";
    for (const char* file : {" file ", "picture", "atlas description"})
        if (line.find(file) != std::string::npos)
            return "A file of the game is missing or damaged. Start Tarnivel from its Start-menu "
                   "shortcut or with Tarnivel.bat; if it stops again, install it again (or unpack "
                   "the whole zip again).";
    return "";
}

// The box shows the game's own lines, each of which starts with its name; the window library's
// notes on the context it made are not for the player.
void showKeptErrors() {
    std::istringstream kept(keptErrors().str());
    std::string text;
    for (std::string line; std::getline(kept, line);)
        if (line.rfind("tarnivel: ", 0) == 0)
            text += (text.empty() ? "" : "\n") + line;
    if (text.empty())
        return;
    const std::string help = advice(text);
    if (!help.empty())
        text += "\n\n" + help;
    MessageBoxA(nullptr, text.c_str(), "Tarnivel", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

void keepErrorsForAMessageBox() {
    if (!handleUnset(STD_ERROR_HANDLE))
        return;
    keptErrors();
    std::atexit(showKeptErrors);
    std::cerr.rdbuf(&keptErrors());
}

} // namespace
#endif

namespace {

const char* const usage = "usage: tarnivel [--version | --help]\n";

const char* const help =
    "Tarnivel: raise a small pet creature. Left does what the icon on the left arrow shows,\n"
    "Right what the one on the right shows; the game reads its shaders, pictures and font\n"
    "from the folder it is started in.\n"
    "  --version  print the version and end\n"
    "  --help     print this and end\n";

} // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    useTheStartersConsole();
    keepErrorsForAMessageBox();
#endif
    if (argc < 2)
        return runGame();
    const bool version = std::strcmp(argv[1], "--version") == 0;
    const bool asksHelp = std::strcmp(argv[1], "--help") == 0;
    if (argc == 2 && version) {
        std::cout << "tarnivel " << TARNIVEL_VERSION << std::endl;
        return 0;
    }
    if (argc == 2 && asksHelp) {
        std::cout << usage << help << std::flush;
        return 0;
    }
    // Either option comes alone: what follows it is named.
    if (version || asksHelp)
        std::cerr << "tarnivel: unexpected argument " << argv[2] << "\n" << usage << std::flush;
    else
        std::cerr << "tarnivel: unknown argument " << argv[1] << "\n" << usage << std::flush;
    return 2;
}
