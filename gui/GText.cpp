#include "gui/GText.h"

#include <cstdlib>
#include <fstream>
#include <limits>

#include "render/GHandler.h"
#include "render/TextHelpers.h"

GlyphInfo glyphTable[fontCount * glyphsPerFont];

namespace {

// The glyphs of one font, or null for a row the table does not have.
GlyphInfo* fontRow(int font) {
    if (font < 0 || font >= fontCount)
        return nullptr;
    return glyphTable + font * glyphsPerFont;
}

// Codes above 127 are negative as signed bytes and have no entry of their own in a font row.
bool hasGlyphEntry(char c) {
    return static_cast<unsigned char>(c) <= 127;
}

// The whole 8 by 8 cell, inset by 2 % on each side, whatever the glyph's width.
void drawGlyph(GHandler* renderer, float cellLayer, float px, float py, float s) {
    const float left = s * px;
    const float right = s * (px + 8.0f);
    const float top = s * py;
    const float bottom = s * (py + 8.0f);
    renderer->setTexCoord(0.98f, 0.02f, cellLayer);
    renderer->vertex(right, top, 0.0f);
    renderer->setTexCoord(0.02f, 0.02f, cellLayer);
    renderer->vertex(left, top, 0.0f);
    renderer->setTexCoord(0.02f, 0.98f, cellLayer);
    renderer->vertex(left, bottom, 0.0f);
    renderer->setTexCoord(0.98f, 0.02f, cellLayer);
    renderer->vertex(right, top, 0.0f);
    renderer->setTexCoord(0.02f, 0.98f, cellLayer);
    renderer->vertex(left, bottom, 0.0f);
    renderer->setTexCoord(0.98f, 0.98f, cellLayer);
    renderer->vertex(right, bottom, 0.0f);
}

float readNumber(std::istream& in) {
    std::string token;
    in >> token;
    return static_cast<float>(std::atof(token.c_str()));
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
    // Records of five tokens: the key (its first character), the layer, two kept values and the
    // width. After trailing white space one more pass finds no token and stores zeros under 0.
    while (!in.eof() && !in.fail()) {
        std::string key;
        in >> key;
        const char code = key.empty() ? '\0' : key[0];
        GlyphInfo glyph;
        glyph.layer = readNumber(in);
        glyph.spare1 = readNumber(in);
        glyph.spare2 = readNumber(in);
        glyph.width = readNumber(in);
        if (hasGlyphEntry(code))
            row[static_cast<unsigned char>(code)] = glyph;
    }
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
    width = 0.0f;
    height = 0.0f;

    const GlyphInfo* row = fontRow(font);
    const float s = scale;
    const float blankWidth = row ? row[' '].width : 0.0f;
    float lineY = 0.0f;
    float penX = 0.0f;
    bool needBlank = false;
    for (const std::string& word : words) {
        // The wrap test estimates five units per character; the real widths come later.
        if (s * (5.0f * static_cast<float>(word.size()) + penX + 1.0f) > wrapWidth) {
            penX = 0.0f;
            lineY += 9.0f;
            height = s * (lineY + 9.0f);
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
            drawGlyph(renderer, glyph.layer, penX, lineY, s);
            penX += glyph.width + 1.0f;
            if (s * penX > width)
                width = s * penX;
        }
        needBlank = true;
    }

    renderer->translate(-position.x, -position.y, -position.z);
}
