/*
 * Turns a PeerScene into SFML drawables and draws them: make loads every listed image into an
 * owned texture, then builds one shape, sprite or vertex array per item and records a pointer to
 * it, plus a texture for meshes, in `order`. draw walks `order`, so items appear in scene order
 * whatever their kind, and draws nothing until make has run.
 */
#include "bench/PeerPicture.h"

#include <cmath>

bool PeerPicture::make(const PeerScene& scene) {
    for (const std::string& file : scene.textures) {
        auto texture = std::make_unique<sf::Texture>();
        if (!texture->loadFromFile(file))
            return false;
        texture->setSmooth(false);
        // Repeating lets texture coordinates beyond the image's edge wrap around instead of
        // clamping.
        texture->setRepeated(true);
        textures.push_back(std::move(texture));
    }
    // Maps a scene texture number to a loaded texture; -1, or any number past the list, gives
    // null.
    const auto textureOf = [this](int t) {
        return t >= 0 && t < int(textures.size()) ? textures[std::size_t(t)].get() : nullptr;
    };
    // Reserved whole first: the order keeps pointers into these.
    sprites.reserve(scene.items.size());
    rects.reserve(scene.items.size());
    meshes.reserve(scene.items.size());
    for (const PeerScene::Item& item : scene.items) {
        switch (item.kind) {
        case PeerScene::Kind::Rect: {
            sf::RectangleShape rect(sf::Vector2f(item.x1 - item.x0, item.y1 - item.y0));
            rect.setPosition(item.x0, item.y0);
            rect.setFillColor(item.colour);
            rects.push_back(rect);
            order.push_back({&rects.back(), nullptr});
            break;
        }
        case PeerScene::Kind::Sprite: {
            const sf::Texture* texture = textureOf(item.texture);
            if (!texture)
                return false;
            // A negative width or height in the texture rectangle mirrors the sprite.
            const sf::IntRect cell(int(std::lround(item.u0)), int(std::lround(item.v0)),
                                   int(std::lround(item.u1 - item.u0)),
                                   int(std::lround(item.v1 - item.v0)));
            sf::Sprite sprite(*texture, cell);
            sprite.setPosition(item.x0, item.y0);
            // The scale stretches the cell to the item's box: x0 10 to x1 74 over a cell 32 texels
            // wide gives 64 / 32 = 2. The absolute width keeps a mirrored cell's scale positive
            // and leaves the flip to the rectangle.
            sprite.setScale((item.x1 - item.x0) / float(std::abs(cell.width)),
                            (item.y1 - item.y0) / float(std::abs(cell.height)));
            sprite.setColor(item.colour);
            sprites.push_back(sprite);
            order.push_back({&sprites.back(), nullptr});
            break;
        }
        case PeerScene::Kind::Mesh: {
            sf::VertexArray mesh(sf::Triangles, item.corners.size());
            for (std::size_t i = 0; i < item.corners.size(); ++i)
                mesh[i] = item.corners[i];
            meshes.push_back(mesh);
            // A null texture here, from -1, draws the mesh with its vertex colours alone.
            order.push_back({&meshes.back(), textureOf(item.texture)});
            break;
        }
        }
    }
    return true;
}

void PeerPicture::draw(sf::RenderTarget& target) const {
    for (const Drawn& drawn : order)
        target.draw(*drawn.drawable, sf::RenderStates(drawn.texture));
}
