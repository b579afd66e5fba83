// Text layout of arbitrary bytes, split into words as a text element does, with each scale and
// wrap width the layout must survive.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "gui/GlyphTable.h"
#include "gui/TextLayout.h"
#include "render/TextHelpers.h"

namespace {

GlyphInfo row[glyphsPerFont];

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The shape of the real font: a cell per code, five pixels wide, narrower for a few.
    for (int c = 0; c < 128; ++c) {
        row[c].layer = static_cast<float>(c);
        row[c].width = 5.0f;
    }
    row[static_cast<int>('i')].width = 1.0f;
    row[static_cast<int>(' ')].width = 3.0f;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const float wraps[] = {std::numeric_limits<float>::infinity(), 50.0f, 0.0f, -1.0f,
                           std::numeric_limits<float>::quiet_NaN()};
    const float scales[] = {1.0f, 2.0f, 4.0f, 0.0f};
    const float wrap = wraps[data[0] % 5];
    const float scale = scales[(data[0] / 5) % 4];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::vector<std::string> words = splitToVector(text, " ");

    const glm::vec2 reached =
        layOutText(words, row, scale, wrap, [&](const GlyphInfo& glyph, float penX, float lineY) {
            if (&glyph < row || &glyph >= row + 128 || penX < 0.0f || lineY < 0.0f)
                __builtin_trap();
        });
    if (reached.x < 0.0f || reached.y < 0.0f || std::isnan(reached.x))
        __builtin_trap();
    return 0;
}
