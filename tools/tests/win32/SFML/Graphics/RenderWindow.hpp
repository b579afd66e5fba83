// Stands for the window library's window in the clipboard driver.
#pragma once

#include <windows.h>

namespace sf {
class RenderWindow {
public:
    HWND getSystemHandle() const { return nullptr; }
};
} // namespace sf
