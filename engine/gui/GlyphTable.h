#pragma once

/// \file
/// The bitmap font's glyph table and the reading of a glyph description.

#include <istream>

/// One glyph of the bitmap font.
struct GlyphInfo {
    /// The cell of "Font.png" holding the picture, counted row by row from the top-left.
    float layer = 0.0f;
    float spare1 = 0.0f; ///< read from the glyph description and kept, but not used by the layout
    float spare2 = 0.0f; ///< the same
    float width = 0.0f;  ///< in pixels; the pen advances by width + 1 after the glyph
};

/// How many fonts (rows of glyphTable) there are.
constexpr int fontCount = 4;
/// A font row holds the codes 0 to 254; only 0 to 127 are ever read or written.
constexpr int glyphsPerFont = 255;

/// Every font's glyphs, at font * glyphsPerFont + character code. Written only by loadFont.
extern GlyphInfo glyphTable[fontCount * glyphsPerFont];

/// Codes above 127 are negative as signed bytes and have no entry of their own in a font row.
inline bool hasGlyphEntry(char c) {
    return static_cast<unsigned char>(c) <= 127;
}

/// The key of the record that describes the blank, which cannot be written as a key of its own.
constexpr const char* blankKey = "blank";
/// The blank's width when the description has no blank and no letter t to take it from.
constexpr float defaultBlankWidth = 3.0f;

/// Reads a glyph description into one font row (glyphsPerFont entries): records of five tokens,
/// the key (its first character, or the blank for the key "blank"), the layer, two kept values
/// and the width. After trailing white space one more pass finds no token and stores zeros under
/// code 0. A description without a blank gives the blank the width of the letter t (that of
/// defaultBlankWidth when t has none), so that words keep their spaces.
void readGlyphs(std::istream& in, GlyphInfo* row);
