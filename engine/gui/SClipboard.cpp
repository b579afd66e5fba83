#include "gui/SClipboard.h"

#include <iostream>

#include <SFML/Window/Keyboard.hpp>

#include "render/InputState.h"
#include "services/SReport.h"

#ifdef _WIN32
#include <windows.h>

#include <cstring>

#include <SFML/Graphics/RenderWindow.hpp>

#include "render/GHandler.h"
#else
#include <SFML/System/String.hpp>
#include <SFML/Window/Clipboard.hpp>
#endif

SClipboard theClipboard;

namespace {
void reportSet(const std::string& text, const char* readBack) {
    engineReport() << "Setting clipboard to: " << text << std::endl;
    engineReport() << readBack << std::endl;
}
} // namespace

#ifdef _WIN32

std::string SClipboard::getText() {
    if (!OpenClipboard(nullptr))
        return "";
    if (!IsClipboardFormatAvailable(CF_TEXT)) {
        CloseClipboard();
        return "";
    }
    std::string result;
    HANDLE data = GetClipboardData(CF_TEXT);
    if (data) {
        const char* text = static_cast<const char*>(GlobalLock(data));
        if (text) {
            // Another program wrote this memory: read no further than its size, NUL or not.
            result.assign(text, strnlen(text, GlobalSize(data)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return result;
}

bool SClipboard::setText(const std::string& text) {
    HWND owner = nullptr;
    if (GHandler::isLive() && theRenderer.window)
        owner = theRenderer.window->getSystemHandle();
    if (!OpenClipboard(owner))
        return false;
    // The copy is made before the clipboard is emptied, so that a failure leaves it as it was.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    char* copy = memory ? static_cast<char*>(GlobalLock(memory)) : nullptr;
    if (!copy) {
        if (memory)
            GlobalFree(memory);
        CloseClipboard();
        return false;
    }
    std::memcpy(copy, text.c_str(), text.size() + 1);
    // Read back while the memory is still locked: after GlobalUnlock it may move.
    const std::string readBack(copy);
    GlobalUnlock(memory);
    EmptyClipboard();
    // From here the system owns the memory, unless it refuses it: then it is still ours.
    if (!SetClipboardData(CF_TEXT, memory)) {
        GlobalFree(memory);
        CloseClipboard();
        return false;
    }
    CloseClipboard();
    reportSet(text, readBack.c_str());
    return true;
}

#else

std::string SClipboard::getText() {
    const sf::String content = sf::Clipboard::getString();
    std::string result;
    for (const sf::Uint32 code : content) {
        // Like the Windows text, the content ends at its first NUL.
        if (code == 0)
            break;
        result += code < 256 ? static_cast<char>(code) : '?';
    }
    return result;
}

bool SClipboard::setText(const std::string& text) {
    std::basic_string<sf::Uint32> codes;
    for (const char c : text) {
        if (c == '\0')
            break;
        codes += static_cast<unsigned char>(c);
    }
    sf::Clipboard::setString(sf::String(codes));
    reportSet(text, getText().c_str());
    return true;
}

#endif

bool cutChordDown() {
    return isKeyHeld(sf::Keyboard::LControl) && isKeyHeld(sf::Keyboard::X);
}

bool copyChordDown() {
    return isKeyHeld(sf::Keyboard::LControl) && isKeyHeld(sf::Keyboard::C);
}

bool pasteChordDown() {
    return isKeyHeld(sf::Keyboard::LControl) && isKeyHeld(sf::Keyboard::V);
}
