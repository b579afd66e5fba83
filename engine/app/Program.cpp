#include "app/Program.h"

#include <iostream>

#include <SFML/Graphics/RenderWindow.hpp>

#include "app/Game.h"
#include "app/GameState.h"
#include "app/StartupFailure.h"
#include "app/WindowIcon.h"
#include "gui/GText.h"
#include "render/GHandler.h"
#include "services/LibraryLines.h"
#include "services/SAudio.h"
#include "services/SNetLink.h"
#include "services/SReport.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>

#include <X11/Xlib.h>
#endif

#ifndef _WIN32
// Stands in front of the X library's XOpenDisplay for the whole program, the window library
// included: a busy X server that turns a connection away is asked again, and one that keeps
// doing so ends the program with a clear line rather than an abort inside the window library.
// It lives beside runProgram so that every program started through it has it, and no other:
// the test programs bring their own.
extern "C" Display* XOpenDisplay(const char* name) {
    using OpenDisplay = Display* (*)(const char*);
    static const auto realOpen = reinterpret_cast<OpenDisplay>(dlsym(RTLD_NEXT, "XOpenDisplay"));
    return openDisplayPatiently(name, realOpen);
}
#endif

namespace {

// The four lines of what the context really got.
void reportContext(const sf::RenderWindow& window) {
    const sf::ContextSettings got = window.getSettings();
    engineReport() << "depth bits:" << got.depthBits << std::endl;
    engineReport() << "stencil bits:" << got.stencilBits << std::endl;
    engineReport() << "antialiasing level:" << got.antialiasingLevel << std::endl;
    engineReport() << "version:" << got.majorVersion << "." << got.minorVersion << std::endl;
}

// A folder as the file names are built from it: empty, or ending in a separator.
std::string asFolder(const std::string& folder) {
    if (folder.empty() || folder.back() == '/' || folder.back() == '\\')
        return folder;
    return folder + "/";
}

} // namespace

std::string executableFolder() {
#ifdef _WIN32
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return "";
    const std::string file(path, length);
#else
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path)
        return "";
    const std::string file(path, static_cast<std::size_t>(length));
#endif
    const std::size_t separator = file.find_last_of("/\\");
    return separator == std::string::npos ? "" : file.substr(0, separator + 1);
}

int runProgram(const ProgramSetup& setup) {
    theRenderer.programName = setup.name;
    audio.programName = setup.name;
    engineQuiet = setup.quiet;
    engineDataFolder = asFolder(setup.engineData);
    programDataFolder = asFolder(setup.programData);
    if (!readyForWindow())
        return 1;
    sf::RenderWindow window;
    // What the window library says while the window is made waits until the start is known to
    // be sound: a quiet program drops it then, a failing start prints it with its own line.
    holdLibraryLines();
    openGameWindow(window, setup.title, setup.x, setup.y, setup.width, setup.height,
                   setup.resizable, setup.antialiasing);
    window.setVerticalSyncEnabled(false);
    reportContext(window);
    requireOpenGL33(window);
    passLibraryLines();
    setWindowIcon(window, setup.icon, setup.iconSize);

    // Kept only to read the glyph description into the shared glyph table.
    GText* fontText = new GText(0);

    loadPrograms();
    requireLinkedPrograms();
    Game* game = new Game();
    startRenderer(setup.width, setup.height);
    fullscreenKeyOn = setup.fullscreen;
    fontText->loadFont(engineFile("Font.txt"));
    game->setState(setup.start ? setup.start(*game) : nullptr);

    runMainLoop(window, *game);

    if (setup.finish)
        setup.finish(*game);
    // Freed now, not by the globals' destructors after main, when the audio library's error
    // stream may be gone already and a sound that stops writes to it.
    audio.clear();
    netLink.close();
    delete game;
    delete fontText;
    theRenderer.window = nullptr;
    return 0;
}
