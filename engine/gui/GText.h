#pragma once

/// \file
/// GText, a text in the bitmap font.

#include <string>
#include <vector>

#include "gui/GForm.h"
#include "gui/GlyphTable.h"

/// A text drawn glyph by glyph from the bitmap font: fixed 8 by 8 cells, proportional advance, an
/// optional wrap width and a scale. It keeps no layout: every draw lays the words out afresh and
/// leaves the size it reached in width and height.
class GText : public GForm {
public:
    /// fontSlot is the texture slot holding the font picture cut into 8 by 8 cells; it becomes
    /// the text's textureSlot. The engine's font is in slot 0.
    explicit GText(int fontSlot);

    /// The glyphs in the text's colour (drawShape); the text is not turned and draws no children.
    void draw(GHandler* renderer) override;
    /// Lays the words out and draws them; also sets width and height to the size reached,
    /// scaled (the height only when a word wrapped, else it is 0).
    void drawShape(GHandler* renderer) override;

    /// Fills row font of glyphTable from a glyph description; a missing file changes nothing.
    void loadFont(const std::string& file);
    /// Cuts the text into words at its blanks: a run of blanks counts as one, and blanks at
    /// either end are lost.
    void setText(const std::string& text);
    /// The words joined by single blanks.
    std::string getText() const;
    /// The length of getText(), or -1 for a text without words.
    int textLength() const;

    /// Past this width (in the parent's units) a word starts a new line. Infinite at first: no
    /// wrapping.
    float wrapWidth;
    /// The row of glyphTable used, 0 to 3.
    int font = 0;
    /// The text, as setText cut it.
    std::vector<std::string> words;
    /// A glyph cell is 8 * scale units square.
    float scale = 1.0f;
};
