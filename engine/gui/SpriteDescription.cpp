#include "gui/SpriteDescription.h"

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <list>

#include "render/TextHelpers.h"

namespace {

float takeNumber(std::list<std::string>& values) {
    const double number = std::atof(values.front().c_str());
    values.pop_front();
    // A number past the float range would be undefined to narrow: it saturates instead.
    const double largest = std::numeric_limits<float>::max();
    if (number > largest)
        return std::numeric_limits<float>::infinity();
    if (number < -largest)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(number);
}

std::string takeText(std::list<std::string>& values) {
    std::string text = std::move(values.front());
    values.pop_front();
    return text;
}

// A value that is one number and nothing else (blanks around it aside).
bool isNumber(const std::string& value) {
    const char* start = value.c_str();
    char* end = nullptr;
    std::strtod(start, &end);
    if (end == start)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    return *end == '\0';
}

int cellSize(float size) {
    if (!(size > 0.0f))
        return 0;
    // Past the int range a cell is simply larger than any image: it yields no layers.
    if (size >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    return static_cast<int>(size);
}

} // namespace

SpriteDescription SpriteDescription::parse(const std::string& text) {
    SpriteDescription description;
    std::list<std::string> values = splitToList(text, "\n\r");
    description.valueCount = values.size();
    if (values.size() < 3)
        return description;
    description.hasHeader = true;
    description.cellsAreNumbers = isNumber(values.front()) && isNumber(*std::next(values.begin()));
    description.cellA = takeNumber(values);
    description.cellB = takeNumber(values);
    description.imageFile = takeText(values);
    // One to four values after the last whole record are left over.
    while (values.size() > 4) {
        SpriteRecord record;
        record.name = takeText(values);
        record.x0 = takeNumber(values);
        record.y0 = takeNumber(values);
        record.x1 = takeNumber(values);
        record.y1 = takeNumber(values);
        description.records.push_back(std::move(record));
    }
    return description;
}

int SpriteDescription::cellWidth() const {
    return cellSize(cellA);
}

int SpriteDescription::cellHeight() const {
    return cellSize(cellB);
}

SpriteFrame SpriteDescription::frameOf(const SpriteRecord& record, glm::vec2 slotSize,
                                       int columns) const {
    float x0 = record.x0, y0 = record.y0, x1 = record.x1, y1 = record.y1;
    SpriteFrame frame;
    frame.width = std::fabs(x1 - x0);
    frame.height = std::fabs(y1 - y0);
    float layer = -1.0f;
    if (cutIntoCells()) {
        // The cell that holds the rectangle's top-left corner gives the layer; the corners
        // are then counted from that cell's origin, so a reversed rectangle stays mirrored.
        const float column = std::floor(std::fmin(x0, x1) / slotSize.x);
        const float row = std::floor(std::fmin(y0, y1) / slotSize.y);
        layer = row * static_cast<float>(columns) + column;
        x0 -= column * slotSize.x;
        x1 -= column * slotSize.x;
        y0 -= row * slotSize.y;
        y1 -= row * slotSize.y;
    }
    frame.uvMin = glm::vec3(x0 / slotSize.x, y0 / slotSize.y, layer);
    frame.uvMax = glm::vec3(x1 / slotSize.x, y1 / slotSize.y, layer);
    return frame;
}
