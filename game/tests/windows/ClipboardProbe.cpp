// The engine's clipboard on Windows, for a test outside: "copy TEXT" puts the text on the
// clipboard through theClipboard and keeps running, so that the text stays there, until a file
// named "done" shows up in the working folder; "paste" prints "pasted:" and the clipboard's text.
// Texts are given and printed with \xNN escapes for bytes outside printable ASCII.
//
// Windows keeps a text set after the clipboard was emptied only for a window that owns the
// clipboard, so the copy goes through a window of the probe's own, as the game's copies go
// through its window.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>

#include "gui/SClipboard.h"
#include "render/GHandler.h"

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
        sf::RenderWindow window(sf::VideoMode(64, 64), "tarnivel-clipboard-probe", sf::Style::None);
        window.setVisible(false);
        theRenderer.window = &window;
        if (!theClipboard.setText(unescape(argv[2]))) {
            theRenderer.window = nullptr;
            std::cerr << "the clipboard refused the text" << std::endl;
            return 1;
        }
        std::cout << "copied" << std::endl;
        int status = 1;
        for (int waited = 0; waited < 600; ++waited) {
            if (GetFileAttributesA("done") != INVALID_FILE_ATTRIBUTES) {
                status = 0;
                break;
            }
            // The owner answers what the system asks of it (another program emptying the
            // clipboard waits for that).
            sf::Event event;
            while (window.pollEvent(event)) {
            }
            Sleep(50);
        }
        theRenderer.window = nullptr;
        return status;
    }
    if (mode == "paste") {
        std::cout << "pasted:" << escape(theClipboard.getText()) << std::endl;
        return 0;
    }
    std::cerr << "usage: tarnivel-clipboard-probe copy TEXT | paste" << std::endl;
    return 2;
}
