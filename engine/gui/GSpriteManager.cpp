#include "gui/GSpriteManager.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <SFML/Graphics/Image.hpp>

#include "gui/SpriteDescription.h"
#include "render/GHandler.h"
#include "services/SDataFile.h"
#include "services/SReport.h"

namespace {

// Cell columns of the image: the renderer keeps only the cell size, so the image tells us.
int cellColumns(const std::string& imageFile, int cellWidth) {
    sf::Image image;
    if (!image.loadFromFile(imageFile))
        return 0;
    return static_cast<int>(image.getSize().x) / cellWidth;
}

// The image a description names: a name without a root is taken in the description's folder,
// so that an atlas is found together with its picture wherever the two are kept.
std::string imageBeside(const std::string& descriptionFile, const std::string& imageFile) {
    const std::size_t separator = descriptionFile.find_last_of("/\\");
    if (separator == std::string::npos || std::filesystem::path(imageFile).has_root_path())
        return imageFile;
    return descriptionFile.substr(0, separator + 1) + imageFile;
}

} // namespace

void GSpriteManager::load(const std::string& file) {
    std::string text;
    {
        SDataFile descriptionFile;
        descriptionFile.open(file, false);
        text = descriptionFile.asString();
        // The cursor is still at 0, so this writes nothing back.
        descriptionFile.flush();
    }
    const SpriteDescription description = SpriteDescription::parse(text);
    // An empty description (a missing one has just been created empty) gives an empty atlas.
    if (description.valueCount == 0)
        return;
    // One without its header cannot name its picture: like a picture that cannot be loaded, it
    // ends the program.
    if (!description.hasHeader || !description.cellsAreNumbers) {
        std::cerr << theRenderer.programName << ": the atlas description " << file
                  << (description.hasHeader
                          ? " does not begin with its header: its first two lines must be numbers"
                          : " is too short to hold its header")
                  << " (a description begins with three lines: the cell width, the cell height, "
                     "0 and 0 for a picture not cut into cells, and the picture's file)"
                  << std::endl;
        std::exit(67);
    }

    const int slot = theRenderer.allocTextureSlot();
    engineReport() << slot << std::endl;
    if (slot < 0)
        return;
    const int cellWidth = description.cellWidth();
    const std::string imageFile = imageBeside(file, description.imageFile);
    theRenderer.loadTextureSlot(slot, imageFile, cellWidth, description.cellHeight());
    const int columns = description.cutIntoCells() ? cellColumns(imageFile, cellWidth) : 0;
    const glm::vec2 slotSize(theRenderer.textureSize[slot]);

    for (const SpriteRecord& record : description.records) {
        const SpriteFrame frame = description.frameOf(record, slotSize, columns);
        GSprite sprite;
        sprite.width = frame.width;
        sprite.height = frame.height;
        sprite.uvMin = frame.uvMin;
        sprite.uvMax = frame.uvMax;
        sprite.textureSlot = slot;
        sprites.emplace_back(record.name, sprite);
    }
}

GSprite GSpriteManager::get(const std::string& name) const {
    for (const auto& entry : sprites)
        if (entry.first == name)
            return entry.second;
    return GSprite();
}
