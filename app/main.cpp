#include "app/Startup.h"

#ifndef _WIN32
#include <dlfcn.h>

#include <X11/Xlib.h>

// Stands in front of the X library's XOpenDisplay for the whole program, the window library
// included: a busy X server that turns a connection away is asked again, and one that keeps
// doing so ends the game with a clear line rather than an abort inside the window library.
extern "C" Display* XOpenDisplay(const char* name) {
    using OpenDisplay = Display* (*)(const char*);
    static const auto realOpen = reinterpret_cast<OpenDisplay>(dlsym(RTLD_NEXT, "XOpenDisplay"));
    return openDisplayPatiently(name, realOpen);
}
#endif

int main() {
    return runGame();
}
