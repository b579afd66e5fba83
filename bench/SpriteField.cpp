/*
 * Builds N randomly placed, coloured sprites once and keeps three copies of them in step: GSprite
 * elements registered with theRenderer, one sf::Sprite each, and six vertices each in one
 * sf::VertexArray. advance moves the shared positions, and drawFrame then writes those positions
 * into the chosen way's own objects and draws them, so each frame calls advance before drawFrame.
 * Texture coordinates and colours are fixed at construction; only positions change from frame to
 * frame.
 */
#include "bench/SpriteField.h"

#include <GL/glew.h>

#include <random>

#include <SFML/Graphics/RenderWindow.hpp>

#include "render/GHandler.h"

SpriteField::SpriteField(int spriteCount, unsigned seed, const GSprite& look, const char* imageFile,
                         bool keptInside)
    : count(spriteCount), inside(keptInside), size(look.width, look.height),
      triangles(sf::Triangles, static_cast<std::size_t>(spriteCount) * 6) {
    texture.loadFromFile(imageFile);
    const glm::vec3 slotSize = theRenderer.textureSize[look.textureSlot];
    // The atlas sprite's pixel rectangle is its normalized uvMin scaled by the slot's texture size
    // and rounded: uvMin.x 0.25 in a 256-wide slot gives left 64.
    const sf::IntRect rect(static_cast<int>(look.uvMin.x * slotSize.x + 0.5f),
                           static_cast<int>(look.uvMin.y * slotSize.y + 0.5f),
                           static_cast<int>(look.width), static_cast<int>(look.height));
    states.texture = &texture;
    states.blendMode = sf::BlendMode(sf::BlendMode::SrcAlpha, sf::BlendMode::OneMinusSrcAlpha);

    std::mt19937 random(seed);
    // Inside, a 32-pixel sprite starts with x from 0 to 768, so its right edge is at most 800;
    // otherwise it may start at any pixel of the window.
    std::uniform_int_distribution<int> x(0, inside ? 800 - static_cast<int>(size.x) : 799);
    std::uniform_int_distribution<int> y(0, inside ? 400 - static_cast<int>(size.y) : 399);
    std::uniform_int_distribution<int> way(0, 3);
    // Alpha comes from the same 40 to 255 range, so no sprite is fully transparent.
    std::uniform_int_distribution<int> channel(40, 255);
    const glm::vec2 steps[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    sprites.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        positions.emplace_back(x(random), y(random));
        directions.push_back(steps[way(random)]);
        const sf::Color colour(
            static_cast<sf::Uint8>(channel(random)), static_cast<sf::Uint8>(channel(random)),
            static_cast<sf::Uint8>(channel(random)), static_cast<sf::Uint8>(channel(random)));

        GSprite* element = new GSprite();
        element->setLook(look);
        // The same colour, normalized to 0 to 1, so the renderer's sprites get the same tint as
        // SFML's.
        element->colour =
            glm::vec4(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, colour.a / 255.0f);
        elements.push_back(element);
        theRenderer.layerElements[2].push_back(element);

        sprites.emplace_back(texture, rect);
        sprites.back().setColor(colour);

        // The same two triangles as GSprite: (w, 0), (0, 0), (0, h) and (w, 0), (0, h), (w, h).
        const float left = static_cast<float>(rect.left);
        const float top = static_cast<float>(rect.top);
        const float right = left + static_cast<float>(rect.width);
        const float bottom = top + static_cast<float>(rect.height);
        const sf::Vector2f corners[6] = {{right, top}, {left, top},    {left, bottom},
                                         {right, top}, {left, bottom}, {right, bottom}};
        for (int k = 0; k < 6; ++k) {
            sf::Vertex& vertex = triangles[static_cast<std::size_t>(i) * 6 + k];
            // SFML texture coordinates are in pixels and are set once here; drawFrame writes only
            // the positions, in the same corner order.
            vertex.texCoords = corners[k];
            vertex.color = colour;
        }
    }
}

SpriteField::~SpriteField() {
    // Removing N registered elements one by one would scan the layer N times.
    theRenderer.layerElements[2].clear();
    for (GSprite* element : elements)
        delete element;
}

void SpriteField::advance() {
    for (int i = 0; i < count; ++i) {
        glm::vec2& p = positions[i];
        p += directions[i];
        if (inside) {
            // Wraps to the opposite edge where the sprite would leave the window: with size 32, x
            // 769 goes to 0 and x -1 goes to 768.
            if (p.x < 0.0f)
                p.x = 800.0f - size.x;
            else if (p.x > 800.0f - size.x)
                p.x = 0.0f;
            if (p.y < 0.0f)
                p.y = 400.0f - size.y;
            else if (p.y > 400.0f - size.y)
                p.y = 0.0f;
            continue;
        }
        // Outside, a sprite wraps only after it has left the window wholly: x below -32 jumps to
        // 799, and x past 799 jumps to -32.
        if (p.x < -size.x)
            p.x = 799.0f;
        else if (p.x > 799.0f)
            p.x = -size.x;
        if (p.y < -size.y)
            p.y = 399.0f;
        else if (p.y > 399.0f)
            p.y = -size.y;
    }
}

void SpriteField::placeRendererSprites() {
    for (int i = 0; i < count; ++i) {
        elements[i]->position.x = positions[i].x;
        elements[i]->position.y = positions[i].y;
    }
}

void SpriteField::drawFrame(Way way, sf::RenderWindow& window) {
    switch (way) {
    case Renderer:
        placeRendererSprites();
        // glClear clears only the colour buffer, in whatever GL state the way has set up;
        // window.clear is not used.
        glClear(GL_COLOR_BUFFER_BIT);
        theRenderer.drawFrame();
        break;
    case SfmlSprites:
        for (int i = 0; i < count; ++i)
            sprites[i].setPosition(positions[i].x, positions[i].y);
        glClear(GL_COLOR_BUFFER_BIT);
        // One draw call per sprite, each with the field's blend mode.
        for (const sf::Sprite& sprite : sprites)
            window.draw(sprite, states);
        break;
    case SfmlVertexArray:
        for (int i = 0; i < count; ++i) {
            const float left = positions[i].x;
            const float top = positions[i].y;
            const float right = left + size.x;
            const float bottom = top + size.y;
            // Rewrites the six positions of sprite i in the corner order its texture coordinates
            // were given, so all the sprites go out in one draw call.
            sf::Vertex* six = &triangles[static_cast<std::size_t>(i) * 6];
            six[0].position = {right, top};
            six[1].position = {left, top};
            six[2].position = {left, bottom};
            six[3].position = {right, top};
            six[4].position = {left, bottom};
            six[5].position = {right, bottom};
        }
        glClear(GL_COLOR_BUFFER_BIT);
        window.draw(triangles, states);
        break;
    }
}
