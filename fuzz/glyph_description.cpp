// The glyph description ("Font.txt"), and a line of text laid out with what it gave.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "gui/GlyphTable.h"
#include "gui/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    GlyphInfo row[glyphsPerFont];
    readGlyphs(in, row);

    const std::vector<std::string> words = {"Start", "Exit", "0123456789", "\x7f\x01~"};
    layOutText(words, row, 2.0f, 120.0f,
               [&](const GlyphInfo& glyph, float /*penX*/, float /*lineY*/) {
                   // Only entries of the row can be handed out.
                   if (&glyph < row || &glyph >= row + glyphsPerFont)
                       __builtin_trap();
               });
    return 0;
}
