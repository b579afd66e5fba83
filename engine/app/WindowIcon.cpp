#include "app/WindowIcon.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Window/Window.hpp>

#include "render/GHandler.h"

void setWindowIcon(sf::Window& window, const unsigned char* png, std::size_t size) {
    // An icon kept from an earlier window is not given to the next one.
    theRenderer.iconPixels.clear();
    sf::Image icon;
    if (!png || size == 0 || !icon.loadFromMemory(png, size))
        return;
    // Kept for the window that F11 makes anew.
    const sf::Uint8* pixels = icon.getPixelsPtr();
    theRenderer.iconPixels.assign(pixels, pixels + 4 * icon.getSize().x * icon.getSize().y);
    theRenderer.iconSize = glm::uvec2(icon.getSize().x, icon.getSize().y);
    window.setIcon(icon.getSize().x, icon.getSize().y, pixels);
}
