/*
 * Card copies a sprite's look, pivots it about its middle, and on a press of the main button
 * prints its name and calls whenClicked.
 */
#include "Card.h"

#include <iostream>

Card::Card(const std::string& cardName, const GSprite& look) : GSprite(look), name(cardName) {
    // Turned, it turns about its middle.
    pivot = glm::vec2(width / 2.0f, height / 2.0f);
}

void Card::clicked(GHandler* /*renderer*/, bool otherButton, bool pressed) {
    if (!pressed || otherButton)
        return;
    std::cout << "cards: clicked " << name << std::endl;
    if (whenClicked)
        whenClicked(*this);
}
