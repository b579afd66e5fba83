// The engine's clipboard on Windows, for a test outside: "copy TEXT" puts the text on the
// clipboard through theClipboard and keeps running, so that the text stays there, until a file
// named "done" shows up in the working folder; "paste" prints "pasted:" and the clipboard's text.
// Texts are given and printed with \xNN escapes for bytes outside printable ASCII.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "gui/SClipboard.h"

namespace {

std::string unescape(const std::string& text) {
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
            bytes += static_cast<char>(std::strtol(text.substr(i + 2, 2).c_str(), nullptr, 16));
            i += 3;
        } else {
            bytes += text[i];
        }
    }
    return bytes;
}

std::string escape(const std::string& bytes) {
    std::string text;
    for (unsigned char c : bytes) {
        if (c >= 32 && c < 127 && c != '\\') {
            text += static_cast<char>(c);
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", c);
            text += code;
        }
    }
    return text;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "copy" && argc == 3) {
        theClipboard.setText(unescape(argv[2]));
        std::cout << "copied" << std::endl;
        for (int waited = 0; waited < 600; ++waited) {
            if (GetFileAttributesA("done") != INVALID_FILE_ATTRIBUTES)
                return 0;
            Sleep(50);
        }
        return 1;
    }
    if (mode == "paste") {
        std::cout << "pasted:" << escape(theClipboard.getText()) << std::endl;
        return 0;
    }
    std::cerr << "usage: tarnivel-clipboard-probe copy TEXT | paste" << std::endl;
    return 2;
}
