#pragma once

#include <functional>
#include <string>

#include "gui/GSprite.h"

// A card on the table: a sprite of the example's atlas that names itself on standard output and
// tells whenClicked when the left button goes down on it. Which pixels are the card's is the
// pick pass's business: every pixel its picture shows, so not its clear corners.
class Card : public GSprite {
public:
    Card(const std::string& name, const GSprite& look);

    void clicked(GHandler* renderer, bool otherButton, bool pressed) override;

    std::string name;
    int face = 0;        // which of the faces it shows when turned up
    bool up = false;     // turned up
    bool paired = false; // found with its twin: it stays up
    std::function<void(Card& card)> whenClicked;
};
