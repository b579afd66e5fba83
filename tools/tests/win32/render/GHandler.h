// Stands for the renderer in the clipboard driver: no window to own the clipboard.
#pragma once

namespace sf {
class RenderWindow;
}

struct GHandler {
    static bool isLive() { return false; }
    sf::RenderWindow* window = nullptr;
};

inline GHandler theRenderer;
