/*
 * Fills one font's row of the shared glyph table from whitespace-separated records of key, layer,
 * two spare values and width, indexing the row by the key's first character.
 */
#include "gui/GlyphTable.h"

#include <cstdlib>
#include <string>

GlyphInfo glyphTable[fontCount * glyphsPerFont];

namespace {

float readNumber(std::istream& in) {
    std::string token;
    in >> token;
    return static_cast<float>(std::atof(token.c_str()));
}

} // namespace

void readGlyphs(std::istream& in, GlyphInfo* row) {
    while (!in.eof() && !in.fail()) {
        std::string key;
        in >> key;
        const char code = key.empty() ? '\0' : key[0];
        GlyphInfo glyph;
        glyph.layer = readNumber(in);
        glyph.spare1 = readNumber(in);
        glyph.spare2 = readNumber(in);
        glyph.width = readNumber(in);
        // Keys past 127 are dropped, so indices stay within 0 to 127.
        if (hasGlyphEntry(code))
            row[static_cast<unsigned char>(code)] = glyph;
    }
}
