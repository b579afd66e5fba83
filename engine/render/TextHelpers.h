#pragma once

/// \file
/// Cutting text into pieces, and the character a key types.

#include <list>
#include <string>
#include <vector>

/// Cut text at every character of delimiters. Runs of delimiters count as one, delimiters at
/// either end produce nothing, and no piece is ever empty. Like the C string it stands for, the
/// text ends at its first NUL byte.
std::list<std::string> splitToList(const std::string& text, const std::string& delimiters);
/// The same pieces in a vector.
std::vector<std::string> splitToVector(const std::string& text, const std::string& delimiters);

/// The character that a key types (an sf::Keyboard::Key code), or 0 when it types none: the
/// letters (capitals with shift), the digits (with shift the signs over a British keyboard's
/// digits, the pound sign as the byte 0xA3), comma and period (nothing with shift), the blank.
char keyToChar(int key, bool shift);
