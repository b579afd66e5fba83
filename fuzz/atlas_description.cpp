// Atlas descriptions (".sprt"): the header, the records and where each record lands in its slot.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gui/SpriteDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const SpriteDescription description =
        SpriteDescription::parse(std::string(reinterpret_cast<const char*>(data), size));
    // The loader's slot: the cell size when the image is cut, else a whole 256 by 128 image.
    const bool cells = description.cutIntoCells();
    const glm::vec2 slotSize = cells ? glm::vec2(static_cast<float>(description.cellWidth()),
                                                 static_cast<float>(description.cellHeight()))
                                     : glm::vec2(256.0f, 128.0f);
    const int columns = cells ? 256 / description.cellWidth() : 0;
    for (const SpriteRecord& record : description.records) {
        const SpriteFrame frame = description.frameOf(record, slotSize, columns);
        // A negative size would be a wrong result, not merely an odd picture.
        if (frame.width < 0.0f || frame.height < 0.0f)
            __builtin_trap();
    }
    return 0;
}
