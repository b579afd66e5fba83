#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <glm/glm.hpp>

// One named rectangle of an atlas description, in image pixels.
struct SpriteRecord {
    std::string name;
    float x0 = 0.0f, y0 = 0.0f; // top-left corner
    float x1 = 0.0f, y1 = 0.0f; // bottom-right corner
};

// Where a record lands in its atlas's texture slot.
struct SpriteFrame {
    float width = 0.0f;
    float height = 0.0f;
    glm::vec3 uvMin{0.0f, 0.0f, -1.0f};
    glm::vec3 uvMax{0.0f, 0.0f, -1.0f};
};

// The text of a ".sprt" atlas description: the cell size, the image file and the records, one
// value a line. Kept apart from the atlas so that it can be read without a GL context.
struct SpriteDescription {
    // False when the text has fewer than the three header values: there is no image then.
    bool hasHeader = false;
    // The values read, header included: 0 for an empty text (a missing file is created empty).
    std::size_t valueCount = 0;
    // Whether the first two values read whole as numbers, as cell sizes must (a description
    // that leaves its cell lines out has the image's name there).
    bool cellsAreNumbers = false;
    float cellA = 0.0f;
    float cellB = 0.0f;
    std::string imageFile;
    std::vector<SpriteRecord> records;

    static SpriteDescription parse(const std::string& text);

    // The cell sizes as the texture slot takes them, truncated. Not a number or not positive
    // gives 0, as for an atlas that is one picture; past the int range, the largest int.
    int cellWidth() const;
    int cellHeight() const;
    // The renderer cuts cells only when both sizes are positive; otherwise the image is whole.
    bool cutIntoCells() const { return cellWidth() > 0 && cellHeight() > 0; }

    // The record's size and texture rectangle in a slot whose textureSize is slotSize; columns
    // is the number of cell columns of the image when it is cut into cells.
    SpriteFrame frameOf(const SpriteRecord& record, glm::vec2 slotSize, int columns) const;
};
