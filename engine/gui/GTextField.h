#pragma once

#include "gui/GForm.h"
#include "gui/GText.h"

// A one-line text entry: a panel with a text of its own. A click with any button gives it the
// keyboard focus, which the renderer holds; while focused, every key press edits the text, and
// with the left Control key held V pastes from and C copies to the system clipboard.
class GTextField : public GForm {
public:
    // Registers the field as a key receiver and reloads row 0 of the glyph table from the
    // engine's "Font.txt" (engineFile, services/DataFolders.h).
    GTextField();
    // Clears the renderer's focus when this field has it.
    ~GTextField() override;

    void keyPressed(int key) override;
    void draw(GHandler* renderer) override;
    void drawShape(GHandler* renderer) override;
    void clicked(GHandler* renderer, bool otherButton, bool pressed) override;

    // Not a child: the field draws it itself, relative to its own top-left corner. Its words
    // are the field's content, so a blank typed at the end is lost with the next key. Bytes
    // outside 0 to 127 (the pound sign of Shift-3) stay in the text and reach the clipboard,
    // but have no glyph and take no room on screen.
    GText text{0};
};
