#pragma once

/// \file
/// GTextField, a one-line text entry.

#include "gui/GForm.h"
#include "gui/GText.h"

/// A one-line text entry: a panel with a text of its own. A click with any button gives it the
/// keyboard focus, which the renderer holds; while focused, every key press edits the text, and
/// with the left Control key held V pastes from and C copies to the system clipboard.
///
/// The keys it takes: the letters (capitals with the left Shift key held), the digits (with the
/// left Shift key, the signs over a British keyboard's digits), comma, period and the blank;
/// BackSpace takes the last character back. Every other key changes nothing, and the right Shift
/// and Control keys count as no modifier. V and C with the left Control key append the
/// clipboard's text and copy the field's, and then type their letter as well. Only leaving the
/// screen, a click on another field, GHandler::setFocusedTextField or the field's end takes the
/// focus away.
class GTextField : public GForm {
public:
    /// Registers the field as a key receiver and reloads row 0 of the glyph table from the
    /// engine's "Font.txt" (engineFile, services/DataFolders.h).
    GTextField();
    /// Clears the renderer's focus when this field has it.
    ~GTextField() override;

    /// Edits the text with the key while the field holds the focus; otherwise does nothing.
    void keyPressed(int key) override;
    /// The panel and its glyphs in the field's colour, its visible children, and the glyphs
    /// again on top in the text's own colour.
    void draw(GHandler* renderer) override;
    /// The panel and its glyphs, in the current colour.
    void drawShape(GHandler* renderer) override;
    /// A press of any button gives the field the focus.
    void clicked(GHandler* renderer, bool otherButton, bool pressed) override;

    /// Not a child: the field draws it itself, relative to its own top-left corner. Its words
    /// are the field's content, so a blank typed at the end is dropped at once, and a blank
    /// reaches the text only inside pasted or set text. Bytes outside 0 to 127 (the pound sign
    /// of Shift-3) stay in the text and reach the clipboard, but have no glyph and take no room
    /// on screen.
    GText text{0};
};
