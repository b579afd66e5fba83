#include "gui/GSpriteManager.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

#include <SFML/Graphics/Image.hpp>

#include "render/GHandler.h"
#include "render/TextHelpers.h"
#include "services/SDataFile.h"

namespace {

float takeNumber(std::list<std::string>& values) {
    const float number = static_cast<float>(std::atof(values.front().c_str()));
    values.pop_front();
    return number;
}

std::string takeText(std::list<std::string>& values) {
    std::string text = std::move(values.front());
    values.pop_front();
    return text;
}

// Cell columns of the image: the renderer keeps only the cell size, so the image tells us.
int cellColumns(const std::string& imageFile, int cellWidth) {
    sf::Image image;
    if (!image.loadFromFile(imageFile))
        return 0;
    return static_cast<int>(image.getSize().x) / cellWidth;
}

} // namespace

void GSpriteManager::load(const std::string& file) {
    std::string text;
    {
        SDataFile description;
        description.open(file, false);
        text = description.asString();
        // The cursor is still at 0, so this writes nothing back.
        description.flush();
    }
    std::list<std::string> values = splitToList(text, "\n\r");
    // Without a header there is no image to load: the atlas stays empty.
    if (values.size() < 3)
        return;
    const float cellA = takeNumber(values);
    const float cellB = takeNumber(values);
    const std::string imageFile = takeText(values);

    const int slot = theRenderer.allocTextureSlot();
    std::cout << slot << std::endl;
    if (slot < 0)
        return;
    const int cellWidth = static_cast<int>(cellA);
    const int cellHeight = static_cast<int>(cellB);
    theRenderer.loadTextureSlot(slot, imageFile, cellWidth, cellHeight);
    // The renderer cuts cells only when both sizes are positive; otherwise the image is whole.
    const bool cells = cellWidth > 0 && cellHeight > 0;
    const int columns = cells ? cellColumns(imageFile, cellWidth) : 0;
    const float sizeW = theRenderer.textureSize[slot].x;
    const float sizeH = theRenderer.textureSize[slot].y;

    while (values.size() > 4) {
        const std::string name = takeText(values);
        float x0 = takeNumber(values);
        float y0 = takeNumber(values);
        float x1 = takeNumber(values);
        float y1 = takeNumber(values);

        GSprite sprite;
        float layer = -1.0f;
        sprite.width = std::fabs(x1 - x0);
        sprite.height = std::fabs(y1 - y0);
        if (cells) {
            // The cell that holds the rectangle's top-left corner gives the layer; the corners
            // are then counted from that cell's origin, so a reversed rectangle stays mirrored.
            const float column = std::floor(std::fmin(x0, x1) / sizeW);
            const float row = std::floor(std::fmin(y0, y1) / sizeH);
            layer = row * static_cast<float>(columns) + column;
            x0 -= column * sizeW;
            x1 -= column * sizeW;
            y0 -= row * sizeH;
            y1 -= row * sizeH;
        }
        sprite.uvMin = glm::vec3(x0 / sizeW, y0 / sizeH, layer);
        sprite.uvMax = glm::vec3(x1 / sizeW, y1 / sizeH, layer);
        sprite.textureSlot = slot;
        sprites.emplace_back(name, sprite);
    }
}

GSprite GSpriteManager::get(const std::string& name) const {
    for (const auto& entry : sprites)
        if (entry.first == name)
            return entry.second;
    return GSprite();
}
