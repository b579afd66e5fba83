// Runs a program in a console of its own, as cmd in a console window would, and reports what
// the program wrote into that console: waits until the console shows a given text (or the
// program ends, or a minute passes), closes the program's windows, and prints the console's
// lines on the standard output it was given.
// Usage: tarnivel-console-run TEXT PROGRAM
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string consoleText(HANDLE console) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(console, &info))
        return "";
    std::string text;
    std::string row(static_cast<size_t>(info.dwSize.X), ' ');
    // Rows below the cursor hold nothing written yet.
    for (SHORT y = 0; y <= info.dwCursorPosition.Y && y < info.dwSize.Y; ++y) {
        DWORD read = 0;
        ReadConsoleOutputCharacterA(console, row.data(), static_cast<DWORD>(row.size()), {0, y},
                                    &read);
        const std::string line = row.substr(0, read);
        const size_t end = line.find_last_not_of(' ');
        if (end != std::string::npos)
            text += line.substr(0, end + 1) + "\n";
    }
    return text;
}

BOOL CALLBACK closeWindowOf(HWND window, LPARAM process) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == static_cast<DWORD>(process))
        PostMessageA(window, WM_CLOSE, 0, 0);
    return TRUE;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tarnivel-console-run TEXT PROGRAM\n");
        return 2;
    }
    // What the starter gave us stays our report's way out; the program gets a new console.
    const HANDLE report = GetStdHandle(STD_OUTPUT_HANDLE);
    FreeConsole();
    if (!AllocConsole()) {
        std::fprintf(stderr, "cannot make a console\n");
        return 2;
    }
    const HANDLE console =
        CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    // A new console keeps a few hundred rows; the program's start-up lines (the game prints its
    // shader sources) must all stay in it to be reported.
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(console, &info))
        SetConsoleScreenBufferSize(console, {info.dwSize.X, 9999});
    std::string commandLine = std::string("\"") + argv[2] + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "cannot start %s\n", argv[2]);
        return 2;
    }
    // The program writes within seconds; the minute bounds a program that never does.
    bool seen = false;
    for (int waited = 0; waited < 600 && !seen; ++waited) {
        seen = consoleText(console).find(argv[1]) != std::string::npos;
        if (!seen && WaitForSingleObject(process.hProcess, 100) == WAIT_OBJECT_0)
            break;
    }
    seen = consoleText(console).find(argv[1]) != std::string::npos;
    EnumWindows(closeWindowOf, static_cast<LPARAM>(process.dwProcessId));
    if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    const std::string text = consoleText(console) + "exit code " + std::to_string(code) + "\n";
    DWORD written = 0;
    WriteFile(report, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    return seen ? 0 : 1;
}
