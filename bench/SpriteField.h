#pragma once

#include <memory>
#include <vector>

#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <glm/glm.hpp>

#include "gui/GSprite.h"

namespace sf {
class RenderWindow;
}

// N textured 32 by 32 sprites, each with its own colour, each moving one pixel a frame, drawn
// three ways into the same window: through our renderer (GSprite elements registered in layer
// 2), one sf::Sprite draw each, and one sf::VertexArray of all their triangles. The three use
// the same picture, positions, colours and blending, so they draw the same image.
class SpriteField {
public:
    enum Way { Renderer = 0, SfmlSprites = 1, SfmlVertexArray = 2 };
    static constexpr int wayCount = 3;

    // look: the picture, a sprite of an atlas in one of the renderer's slots; the same pixels
    // are loaded into an sf::Texture from imageFile. inside: every sprite stays wholly inside
    // the window, so that no triangle is clipped (otherwise they wrap across its edges).
    SpriteField(int count, unsigned seed, const GSprite& look, const char* imageFile,
                bool inside = false);
    // Takes the sprites out of the renderer before deleting them.
    ~SpriteField();
    SpriteField(const SpriteField&) = delete;
    SpriteField& operator=(const SpriteField&) = delete;

    // Moves every sprite one pixel along its own direction, wrapping at the window's edges (or,
    // inside, where it would leave the window).
    void advance();
    // Gives this way's sprites the current positions and draws them into the back buffer
    // (cleared first), as one frame of the game would. The GL state must be the way's own.
    void drawFrame(Way way, sf::RenderWindow& window);
    // Only the move and the draw of our renderer's sprites; the caller clears.
    void placeRendererSprites();

    int count;
    bool inside;
    glm::vec2 size; // of the picture, in pixels
    std::vector<glm::vec2> positions;
    std::vector<glm::vec2> directions;
    std::vector<GSprite*> elements; // owned; registered in layer 2 while the field lives
    sf::Texture texture;
    std::vector<sf::Sprite> sprites;
    sf::VertexArray triangles;
    // SFML's alpha blending treats alpha differently from ours: ask for ours.
    sf::RenderStates states;
};
