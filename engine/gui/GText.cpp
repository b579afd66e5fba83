/*
 * Draws a word list in the bitmap font. setText splits text into words. Each drawShape moves to
 * the text's position, binds the font slot and passes the words and their font's glyphTable row to
 * layOutText, which calls back once per glyph so that drawGlyph places a textured cell there. The
 * size that layOutText returns becomes width and height.
 */
#include "gui/GText.h"

#include <fstream>
#include <limits>

#include "gui/TextLayout.h"
#include "render/GHandler.h"
#include "render/TextHelpers.h"

namespace {

// The glyphs of one font, or null for a row the table does not have.
GlyphInfo* fontRow(int font) {
    // For a font outside the table, loadFont returns at once.
    if (font < 0 || font >= fontCount)
        return nullptr;
    return glyphTable + font * glyphsPerFont;
}

// The whole 8 by 8 cell, inset by 2 % on each side, whatever the glyph's width.
void drawGlyph(GHandler* renderer, float cellLayer, float px, float py, float s) {
    // With s = 2, px = 10 and py = 0, the cell spans 20 to 36 across and 0 to 16 down.
    renderer->rectangle(glm::vec2(s * px, s * py), glm::vec2(s * (px + 8.0f), s * (py + 8.0f)),
                        0.0f, glm::vec2(0.02f), glm::vec2(0.98f), cellLayer);
}

} // namespace

GText::GText(int fontSlot) : wrapWidth(std::numeric_limits<float>::infinity()) {
    textureSlot = fontSlot;
}

void GText::loadFont(const std::string& file) {
    GlyphInfo* row = fontRow(font);
    if (!row)
        return;
    std::fstream in(file, std::ios::in);
    // A missing description changes nothing, not even the blank.
    if (!in.is_open())
        return;
    readGlyphs(in, row);
}

void GText::setText(const std::string& text) {
    words = splitToVector(text, " ");
}

std::string GText::getText() const {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0)
            text += ' ';
        text += words[i];
    }
    return text;
}

int GText::textLength() const {
    // Starting at -1 leaves one blank fewer than words: "ab" and "c" give -1 + 3 + 2 = 4, the
    // length of "ab c".
    int length = -1;
    for (const std::string& word : words)
        length += static_cast<int>(word.size()) + 1;
    return length;
}

void GText::draw(GHandler* renderer) {
    renderer->setColour(colour.r, colour.g, colour.b, colour.a);
    drawShape(renderer);
}

void GText::drawShape(GHandler* renderer) {
    renderer->translate(position.x, position.y, position.z);
    renderer->bindTextureSlot(textureSlot);
    const float s = scale;
    const glm::vec2 size = layOutText(words, fontRow(font), s, wrapWidth,
                                      [&](const GlyphInfo& glyph, float penX, float lineY) {
                                          drawGlyph(renderer, glyph.layer, penX, lineY, s);
                                      });
    // The size is known only after a draw, so it is 0 until the first one.
    width = size.x;
    height = size.y;

    renderer->translate(-position.x, -position.y, -position.z);
}
