#include "app/WindowIcon.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Window/Window.hpp>

void setWindowIcon(sf::Window& window, const unsigned char* png, std::size_t size) {
    sf::Image icon;
    if (!png || size == 0 || !icon.loadFromMemory(png, size))
        return;
    window.setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());
}
