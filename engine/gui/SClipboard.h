#pragma once

/// \file
/// SClipboard, the system clipboard, and theClipboard; the clipboard's key chords.

#include <string>

/// The system clipboard, text only. It keeps no state: each call opens and closes the clipboard.
/// On Windows the text is the clipboard's ANSI text; elsewhere each byte is one Latin-1
/// character, so the pound sign that Shift-3 types is the same character everywhere.
class SClipboard {
public:
    virtual ~SClipboard() = default;

    /// The clipboard's text up to its first NUL, or "" when it holds none or cannot be opened.
    /// Elsewhere than on Windows a character beyond Latin-1 reads as "?".
    std::string getText();
    /// Replaces the clipboard's content by the text (up to its first NUL) and writes two
    /// reports: "Setting clipboard to: " and the text, then the text read back. False, with
    /// nothing written, when it could not: a clipboard that cannot be opened, or memory that
    /// cannot be had, is left as it was; one that refuses the text is left empty.
    bool setText(const std::string& text);
};

/// The one clipboard of the program.
extern SClipboard theClipboard;

/// True while the left Control key is held together with X, C or V.
///@{
bool cutChordDown();
bool copyChordDown();
bool pasteChordDown();
///@}
