// Texture slots: 64 array textures, each an image loaded whole or cut into cells.
#include "render/GHandler.h"
#include "services/SReport.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <system_error>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Err.hpp>

namespace {
bool validSlot(int slot) {
    return slot >= 0 && slot < GHandler::slotCount;
}

// Whether every one of count RGBA pixels has alpha 255.
bool allOpaque(const unsigned char* pixels, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (pixels[i * 4 + 3] != 255)
            return false;
    return true;
}

// Loads the picture; one that cannot be loaded ends the program with status 67 and one line
// naming the file, its folder and the image library's reason.
void loadPictureOrExit(sf::Image& image, const std::string& file) {
    // The image library reports on its own error stream: its words go into the one line.
    std::ostringstream reason;
    std::streambuf* const errors = sf::err().rdbuf(reason.rdbuf());
    const bool loaded = image.loadFromFile(file);
    sf::err().rdbuf(errors);
    if (loaded && image.getSize().x > 0 && image.getSize().y > 0)
        return;
    std::string why = reason.str();
    while (!why.empty() && (why.back() == '\n' || why.back() == ' '))
        why.pop_back();
    for (char& c : why)
        if (c == '\n')
            c = ' ';
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(file, error);
    std::cerr << theRenderer.programName << ": the picture " << whole.filename().string()
              << " cannot be loaded from the folder "
              << (error ? std::string(".") : whole.parent_path().string())
              << (why.empty() ? std::string() : " (" + why + ")") << std::endl;
    std::exit(67);
}
} // namespace

int GHandler::allocTextureSlot() {
    for (int slot = 0; slot < slotCount; ++slot) {
        if (slotFree[slot]) {
            slotFree[slot] = false;
            return slot;
        }
    }
    return -1;
}

void GHandler::loadTextureSlot(int slot, const std::string& imageFile, int cellWidth,
                               int cellHeight) {
    if (!validSlot(slot))
        return;
    sf::Image image;
    loadPictureOrExit(image, imageFile);
    const unsigned imageWidth = image.getSize().x;
    const unsigned imageHeight = image.getSize().y;
    slotFree[slot] = false;
    glBindTexture(GL_TEXTURE_2D_ARRAY, slotTextures[slot]);
    const sf::Uint8* pixels = image.getPixelsPtr();
    slotOpaque[slot] = allOpaque(pixels, std::size_t(imageWidth) * imageHeight);

    if (cellWidth <= 0 || cellHeight <= 0) {
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA, static_cast<GLsizei>(imageWidth),
                     static_cast<GLsizei>(imageHeight), 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        textureSize[slot] =
            glm::vec3(static_cast<float>(imageWidth), static_cast<float>(imageHeight), 1.0f);
    } else {
        const unsigned cw = static_cast<unsigned>(cellWidth);
        const unsigned ch = static_cast<unsigned>(cellHeight);
        const unsigned columns = imageWidth / cw;
        const unsigned rows = imageHeight / ch;
        const unsigned layerTotal = columns * rows;
        textureSize[slot] = glm::vec3(static_cast<float>(cellWidth), static_cast<float>(cellHeight),
                                      static_cast<float>(layerTotal));
        std::vector<sf::Uint8> cells(static_cast<std::size_t>(cw) * ch * layerTotal * 4);
        engineReport() << "A=" << columns << " B=" << rows << std::endl;
        // Cell (i, j) becomes layer i * columns + j: row by row from the top-left cell.
        for (unsigned i = 0; i < rows; ++i)
            for (unsigned j = 0; j < columns; ++j)
                for (unsigned y = 0; y < ch; ++y) {
                    const std::size_t from =
                        (static_cast<std::size_t>(i * ch + y) * imageWidth + j * cw) * 4;
                    const std::size_t to =
                        ((static_cast<std::size_t>(i * columns + j) * ch + y) * cw) * 4;
                    std::memcpy(&cells[to], pixels + from, static_cast<std::size_t>(cw) * 4);
                }
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA, cellWidth, cellHeight,
                     static_cast<GLsizei>(layerTotal), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     cells.empty() ? nullptr : cells.data());
    }
    boundSlot = -1;
}

void GHandler::bindTextureSlot(int slot) {
    if (slot == boundSlot || !validSlot(slot))
        return;
    // Triangles batched so far are drawn with the texture they were made for.
    if (drawing)
        flush();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, slotTextures[slot]);
    boundSlot = slot;
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Anisotropic filtering only matters for minified, mipmapped textures, which pixel art never
    // is; some drivers (Mesa's llvmpipe) blend neighbouring texels whenever it is above 1, even
    // with nearest filtering, and blur the magnified pictures. So it stays at 1.
    glTexParameterf(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_ANISOTROPY_EXT, 1.0f);
}

void GHandler::createBlankSlotTexture(int slot, int texWidth, int texHeight, int layerTotal) {
    if (!validSlot(slot) || texWidth < 0 || texHeight < 0 || layerTotal < 0)
        return;
    glBindTexture(GL_TEXTURE_2D_ARRAY, slotTextures[slot]);
    std::vector<unsigned char> white(
        static_cast<std::size_t>(texWidth) * texHeight * layerTotal * 4, 255);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA, texWidth, texHeight, layerTotal, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, white.empty() ? nullptr : white.data());
    slotOpaque[slot] = true;
    boundSlot = -1;
}

void GHandler::updateSlotRegion(int slot, glm::vec2 from, glm::vec2 to, int layer,
                                const unsigned char* pixels) {
    if (!validSlot(slot))
        return;
    glBindTexture(GL_TEXTURE_2D_ARRAY, slotTextures[slot]);
    const auto x0 = static_cast<GLint>(from.x);
    const auto y0 = static_cast<GLint>(from.y);
    const GLint w = static_cast<GLint>(to.x) - x0;
    const GLint h = static_cast<GLint>(to.y) - y0;
    if (w > 0 && h > 0 && pixels)
        slotOpaque[slot] = slotOpaque[slot] && allOpaque(pixels, std::size_t(w) * std::size_t(h));
    else
        slotOpaque[slot] = false;
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, x0, y0, layer, static_cast<GLint>(to.x) - x0,
                    static_cast<GLint>(to.y) - y0, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    boundSlot = -1;
}
