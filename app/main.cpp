#include "app/RunGame.h"

#ifdef _WIN32
#include <windows.h>

#include <cstdio>

// The Windows program is a GUI one and opens no console of its own. Started from a console,
// it writes its lines there; output that the starter sent to a file or a pipe stays there.
static void useTheStartersConsole() {
    const auto unset = [](DWORD which) {
        const HANDLE handle = GetStdHandle(which);
        return handle == nullptr || handle == INVALID_HANDLE_VALUE ||
               GetFileType(handle) == FILE_TYPE_UNKNOWN;
    };
    const bool outUnset = unset(STD_OUTPUT_HANDLE);
    const bool errUnset = unset(STD_ERROR_HANDLE);
    if (!outUnset && !errUnset)
        return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (outUnset)
        std::freopen("CONOUT$", "w", stdout);
    if (errUnset)
        std::freopen("CONOUT$", "w", stderr);
}
#endif

int main() {
#ifdef _WIN32
    useTheStartersConsole();
#endif
    return runGame();
}
