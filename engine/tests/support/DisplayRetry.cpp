// A busy X server (a loaded machine running several test programs at once) now and then resets
// a new connection, and the window library then aborts the whole test program. This definition
// of XOpenDisplay stands in front of the X library's for everything linked into a test program:
// it tries again for up to two seconds before it gives up.
#include <dlfcn.h>
#include <unistd.h>

#include <X11/Xlib.h>

extern "C" Display* XOpenDisplay(const char* name) {
    using OpenDisplay = Display* (*)(const char*);
    static const auto realOpen = reinterpret_cast<OpenDisplay>(dlsym(RTLD_NEXT, "XOpenDisplay"));
    for (int attempt = 0; attempt < 40; ++attempt) {
        if (Display* display = realOpen(name))
            return display;
        usleep(50000);
    }
    return nullptr;
}
