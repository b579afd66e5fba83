/*
 * Splits text into non-empty pieces with strtok_r, returned in a list or a vector, and maps SFML
 * key codes to the character they type, or to 0.
 */
#include "render/TextHelpers.h"

#include <cstring>

#include <SFML/Window/Keyboard.hpp>

namespace {

// strtok_r over a private copy: the same pieces as strtok, without its hidden state.
template <typename Container>
Container split(const std::string& text, const std::string& delimiters) {
    Container pieces;
    // strtok_r writes NULs into what it cuts, so it works on a copy; copying strlen bytes plus the
    // terminator is why the text ends at its first NUL.
    std::vector<char> buffer(text.c_str(), text.c_str() + std::strlen(text.c_str()) + 1);
    char* rest = nullptr;
    for (char* token = strtok_r(buffer.data(), delimiters.c_str(), &rest); token;
         token = strtok_r(nullptr, delimiters.c_str(), &rest))
        pieces.emplace_back(token);
    return pieces;
}

} // namespace

std::list<std::string> splitToList(const std::string& text, const std::string& delimiters) {
    return split<std::list<std::string>>(text, delimiters);
}

std::vector<std::string> splitToVector(const std::string& text, const std::string& delimiters) {
    return split<std::vector<std::string>>(text, delimiters);
}

char keyToChar(int key, bool shift) {
    if (key >= sf::Keyboard::A && key <= sf::Keyboard::Z)
        return static_cast<char>((shift ? 'A' : 'a') + (key - sf::Keyboard::A));
    if (key >= sf::Keyboard::Num0 && key <= sf::Keyboard::Num9) {
        static const char plain[] = "0123456789";
        static const char shifted[] = ")!\"\xA3$%^&*(";
        // Digit codes are consecutive too, so the offset from Num0 indexes either table.
        return (shift ? shifted : plain)[key - sf::Keyboard::Num0];
    }
    switch (key) {
    case sf::Keyboard::Comma:
        return shift ? 0 : ',';
    case sf::Keyboard::Period:
        return shift ? 0 : '.';
    case sf::Keyboard::Space:
        return ' ';
    default:
        return 0;
    }
}
