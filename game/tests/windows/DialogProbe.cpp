// Answers a dialog of another program as a player would: waits for a visible dialog window (a
// message box, or the installer's own window) any of whose texts holds TEXT, prints its texts as
// "dialog: TEXT | TEXT...", presses the button BUTTON (ok, cancel, retry: for the installer's
// window, ok is its Next, Install or Uninstall button) and waits for that dialog to close, or,
// for the installer's window, to show other texts; with "none", leaves it as it is. Fails after
// two minutes without such a dialog.
// Usage: tarnivel-dialog-probe TEXT ok|cancel|retry|none
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string textOf(HWND window) {
    char text[2048] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

BOOL CALLBACK addChildText(HWND child, LPARAM into) {
    std::string& texts = *reinterpret_cast<std::string*>(into);
    const std::string text = textOf(child);
    if (!text.empty() && IsWindowVisible(child))
        texts += " | " + text;
    return TRUE;
}

// The window's title and the texts of the controls shown in it.
std::string textsOf(HWND window) {
    std::string texts = textOf(window);
    EnumChildWindows(window, addChildText, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

struct Search {
    const char* text;
    HWND found;
};

BOOL CALLBACK findDialog(HWND window, LPARAM into) {
    Search& search = *reinterpret_cast<Search*>(into);
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::strcmp(name, "#32770") == 0 && IsWindowVisible(window) &&
        textsOf(window).find(search.text) != std::string::npos) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

int main(int argc, char** argv) {
    const struct {
        const char* name;
        int id;
    } buttons[] = {{"ok", IDOK}, {"cancel", IDCANCEL}, {"retry", IDRETRY}, {"none", -1}};
    int button = 0;
    for (const auto& known : buttons)
        if (argc == 3 && std::strcmp(argv[2], known.name) == 0)
            button = known.id;
    if (!button) {
        std::fprintf(stderr, "usage: tarnivel-dialog-probe TEXT ok|cancel|retry|none\n");
        return 2;
    }
    Search search{argv[1], nullptr};
    for (int waited = 0; waited < 1200 && !search.found; ++waited) {
        EnumWindows(findDialog, reinterpret_cast<LPARAM>(&search));
        if (!search.found)
            Sleep(100);
    }
    if (!search.found) {
        std::fprintf(stderr, "tarnivel-dialog-probe: no dialog with \"%s\"\n", argv[1]);
        return 1;
    }
    const std::string texts = textsOf(search.found);
    std::printf("dialog: %s\n", texts.c_str());
    std::fflush(stdout);
    if (button < 0)
        return 0;
    PostMessageA(search.found, WM_COMMAND, button, 0);
    // Answered: the dialog has closed, or shows something else.
    for (int waited = 0; waited < 1200; ++waited) {
        if (!IsWindow(search.found) || !IsWindowVisible(search.found) ||
            textsOf(search.found) != texts)
            return 0;
        Sleep(100);
    }
    std::fprintf(stderr, "tarnivel-dialog-probe: the dialog stayed as it was\n");
    return 1;
}
