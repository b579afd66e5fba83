#pragma once

#include <string>
#include <vector>

#include "gui/GForm.h"
#include "gui/GlyphTable.h"

// A text drawn glyph by glyph from the bitmap font: fixed 8 by 8 cells, proportional advance, an
// optional wrap width and a scale. It keeps no layout: every draw lays the words out afresh and
// leaves the size it reached in width and height.
class GText : public GForm {
public:
    // fontSlot is the texture slot holding the font picture cut into 8 by 8 cells; it becomes
    // the text's textureSlot.
    explicit GText(int fontSlot);

    void draw(GHandler* renderer) override;
    // Lays the words out and draws them; also sets width and height.
    void drawShape(GHandler* renderer) override;

    // Fills row font of glyphTable from a glyph description; a missing file changes nothing.
    void loadFont(const std::string& file);
    void setText(const std::string& text);
    // The words joined by single blanks.
    std::string getText() const;
    // The length of getText(), or -1 for a text without words.
    int textLength() const;

    // Past this width (in the parent's units) a word starts a new line.
    float wrapWidth;
    // The row of glyphTable used, 0 to 3.
    int font = 0;
    std::vector<std::string> words;
    // A glyph cell is 8 * scale units square.
    float scale = 1.0f;
};
