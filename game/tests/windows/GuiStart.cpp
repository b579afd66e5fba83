// Starts a program as Explorer does on a double-click: no console, no standard handles. When
// the program shows a message box, prints its text as "message box: TEXT" and presses its OK
// button; then prints "exit code N" once the program has ended.
// Usage: tarnivel-gui-start PROGRAM
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

struct Search {
    DWORD process;
    HWND found;
};

// A dialog box (the window class of message boxes) of the process.
BOOL CALLBACK findDialog(HWND window, LPARAM into) {
    Search& search = *reinterpret_cast<Search*>(into);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (owner == search.process && std::string(name) == "#32770" && IsWindowVisible(window)) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarnivel-gui-start PROGRAM\n");
        return 2;
    }
    std::string commandLine = std::string("\"") + argv[1] + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // Standard handles that are none, as a program started from the desktop has.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = startup.hStdOutput = startup.hStdError = nullptr;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS,
                        nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "cannot start %s\n", argv[1]);
        return 2;
    }
    // Until the program ends, or shows a box; two minutes bound one that does neither.
    for (int waited = 0; waited < 1200; ++waited) {
        if (WaitForSingleObject(process.hProcess, 100) == WAIT_OBJECT_0)
            break;
        Search search{process.dwProcessId, nullptr};
        EnumWindows(findDialog, reinterpret_cast<LPARAM>(&search));
        if (!search.found)
            continue;
        // A message box's text is the static control 0xFFFF.
        char text[1024] = {};
        GetDlgItemTextA(search.found, 0xFFFF, text, sizeof text);
        std::printf("message box: %s\n", text);
        std::fflush(stdout);
        PostMessageA(search.found, WM_COMMAND, IDOK, 0);
        WaitForSingleObject(process.hProcess, 60000);
        break;
    }
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    std::printf("exit code %lu\n", static_cast<unsigned long>(code));
    return code == STILL_ACTIVE ? 1 : 0;
}
