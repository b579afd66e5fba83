#pragma once

/// \file
/// SpriteDescription, the reading of a ".sprt" atlas description.

#include <cstddef>
#include <string>
#include <vector>

#include <glm/glm.hpp>

/// One named rectangle of an atlas description, in image pixels.
struct SpriteRecord {
    /// The sprite's name, which GSpriteManager::get looks for.
    std::string name;
    /// The top-left corner (given right to left or bottom to top, the sprite is mirrored).
    ///@{
    float x0 = 0.0f, y0 = 0.0f;
    ///@}
    /// The bottom-right corner.
    ///@{
    float x1 = 0.0f, y1 = 0.0f;
    ///@}
};

/// Where a record lands in its atlas's texture slot.
struct SpriteFrame {
    float width = 0.0f;  ///< in pixels
    float height = 0.0f; ///< in pixels
    /// The texture rectangle's top-left corner: u, v and the array layer, -1 for an atlas that
    /// is one picture.
    glm::vec3 uvMin{0.0f, 0.0f, -1.0f};
    glm::vec3 uvMax{0.0f, 0.0f, -1.0f}; ///< the texture rectangle's bottom-right corner
};

/// The text of a ".sprt" atlas description: the cell size, the image file and the records, one
/// value a line. Kept apart from the atlas so that it can be read without a GL context.
struct SpriteDescription {
    /// False when the text has fewer than the three header values: there is no image then.
    bool hasHeader = false;
    /// The values read, header included: 0 for an empty text (a missing file is created empty).
    std::size_t valueCount = 0;
    /// Whether the first two values read whole as numbers, as cell sizes must (a description
    /// that leaves its cell lines out has the image's name there).
    bool cellsAreNumbers = false;
    float cellA = 0.0f; ///< the first value, the cell width, as read
    float cellB = 0.0f; ///< the second value, the cell height, as read
    /// The third value: the image's file, relative to the description's folder.
    std::string imageFile;
    /// The whole records of five values after the header; one to four values left over are
    /// ignored.
    std::vector<SpriteRecord> records;

    /// Reads a description's text: its values are its lines that are not empty (a carriage
    /// return ends a line too).
    static SpriteDescription parse(const std::string& text);

    /// The cell width as the texture slot takes it, truncated. Not a number or not positive
    /// gives 0, as for an atlas that is one picture; past the int range, the largest int.
    int cellWidth() const;
    /// The cell height, as cellWidth gives the width.
    int cellHeight() const;
    /// The renderer cuts cells only when both sizes are positive; otherwise the image is whole.
    bool cutIntoCells() const { return cellWidth() > 0 && cellHeight() > 0; }

    /// The record's size and texture rectangle in a slot whose textureSize is slotSize; columns
    /// is the number of cell columns of the image when it is cut into cells.
    SpriteFrame frameOf(const SpriteRecord& record, glm::vec2 slotSize, int columns) const;
};
