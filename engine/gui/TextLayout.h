#pragma once

/// \file
/// layOutText, the layout of words in the bitmap font.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "gui/GlyphTable.h"

/// Lays words out glyph by glyph in the bitmap font: 8 by 8 cells, lines 9 units apart, the pen
/// advancing by each glyph's width + 1 and by the blank's width between words. A word whose
/// estimate of five units a character passes wrapWidth starts a new line. place(glyph, penX,
/// lineY) is called for each glyph drawn, in units before the scale. Gives the size reached,
/// scaled: the widest pen position after a glyph, and the height only when a word wrapped.
/// row is the font's glyphs, or null for a font the table does not have (nothing is drawn).
template <typename Place>
glm::vec2 layOutText(const std::vector<std::string>& words, const GlyphInfo* row, float scale,
                     float wrapWidth, Place&& place) {
    glm::vec2 size(0.0f);
    const float s = scale;
    const float blankWidth = row ? row[static_cast<unsigned char>(' ')].width : 0.0f;
    float lineY = 0.0f;
    float penX = 0.0f;
    bool needBlank = false;
    for (const std::string& word : words) {
        // The wrap test estimates five units per character; the real widths come later.
        if (s * (5.0f * static_cast<float>(word.size()) + penX + 1.0f) > wrapWidth) {
            penX = 0.0f;
            lineY += 9.0f;
            size.y = s * (lineY + 9.0f);
            needBlank = false;
        }
        for (const char c : word) {
            if (!hasGlyphEntry(c))
                continue;
            if (needBlank || c == ' ') {
                penX += blankWidth;
                needBlank = false;
            }
            if (c == '\n') {
                penX = 0.0f;
                lineY += 9.0f;
                needBlank = false;
                continue;
            }
            if (c == ' ' || c == '\r' || !row)
                continue;
            const GlyphInfo& glyph = row[static_cast<unsigned char>(c)];
            place(glyph, penX, lineY);
            penX += glyph.width + 1.0f;
            if (s * penX > size.x)
                size.x = s * penX;
        }
        needBlank = true;
    }
    return size;
}
