#pragma once

#include <memory>
#include <vector>

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include "bench/PeerScene.h"

// A scene made into SFML's own drawables, as a plain SFML program keeps them: one sf::Sprite a
// sprite, one sf::RectangleShape a flat rectangle, one sf::VertexArray a text (or any other
// shape), each drawn with its own draw call, in the scene's order.
class PeerPicture {
public:
    // Loads the scene's images from the working directory. False when one cannot be loaded.
    bool make(const PeerScene& scene);
    void draw(sf::RenderTarget& target) const;

private:
    struct Drawn {
        const sf::Drawable* drawable;
        const sf::Texture* texture; // for a vertex array; null otherwise
    };
    std::vector<std::unique_ptr<sf::Texture>> textures;
    std::vector<sf::Sprite> sprites;
    std::vector<sf::RectangleShape> rects;
    std::vector<sf::VertexArray> meshes;
    std::vector<Drawn> order;
};
