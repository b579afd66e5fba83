/*
 * Holds every font's glyph records and fills one font row from a description of
 * whitespace-separated tokens, five to a record, until the stream ends or fails.
 */
#include "gui/GlyphTable.h"

#include <cstdlib>
#include <string>

GlyphInfo glyphTable[fontCount * glyphsPerFont];

namespace {

float readNumber(std::istream& in) {
    std::string token;
    in >> token;
    // atof gives 0 for a missing or non-numeric token, so a short record reads as zeros.
    return static_cast<float>(std::atof(token.c_str()));
}

} // namespace

void readGlyphs(std::istream& in, GlyphInfo* row) {
    bool blankRead = false;
    while (!in.eof() && !in.fail()) {
        std::string key;
        in >> key;
        const bool blank = key == blankKey;
        blankRead = blankRead || blank;
        const char code = blank ? ' ' : key.empty() ? '\0' : key[0];
        GlyphInfo glyph;
        glyph.layer = readNumber(in);
        glyph.spare1 = readNumber(in);
        glyph.spare2 = readNumber(in);
        glyph.width = readNumber(in);
        // A key that starts with a byte above 127 is read but not stored.
        if (hasGlyphEntry(code))
            row[static_cast<unsigned char>(code)] = glyph;
    }
    // Without a blank of its own words would run together: the blank is as wide as a narrow
    // letter.
    if (!blankRead) {
        const float narrow = row[static_cast<unsigned char>('t')].width;
        row[static_cast<unsigned char>(' ')].width = narrow > 0.0f ? narrow : defaultBlankWidth;
    }
}
