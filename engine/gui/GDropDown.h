#pragma once

/// \file
/// GDropDown, a list that opens downward.

#include <string>
#include <vector>

#include "gui/GForm.h"

/// A panel that shows the chosen text in its header and, when pressed, opens downward into one
/// row per choice. A press on a row chooses it; every press toggles the list open or closed.
/// Every row, the header included, is height high and width wide; the texts are always white.
class GDropDown : public GForm {
public:
    /// The column in the list's colour, and the texts over it in white.
    void draw(GHandler* renderer) override;
    /// The header, and every row while open: the whole open column can be pressed.
    void drawShape(GHandler* renderer) override;
    /// A press on a row chooses it, and every press opens or closes the list; a release does
    /// nothing. y is in the layer's units and is compared with the list's own position, which is
    /// exact for a list registered directly in a layer.
    void clickedAt(GHandler* renderer, bool otherButton, bool pressed, int x, int y) override;

    /// Appends a choice. The same text may be added more than once.
    void addItem(const std::string& item);
    /// The chosen text; empty until a row is chosen.
    std::string getSelected() const;

    bool open = false;              ///< the rows are shown
    std::string selected;           ///< the chosen text, shown in the header
    std::vector<std::string> items; ///< the choices, top to bottom

private:
    /// The plain quad of the header, and of the rows while open, in the current colour.
    void drawColumn(GHandler* renderer);
};
