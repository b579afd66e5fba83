#include "CardsScreen.h"

#include <algorithm>
#include <iostream>
#include <string>

#include <SFML/Window/Keyboard.hpp>

#include "app/Startup.h"
#include "gui/GText.h"
#include "render/GHandler.h"

#include "Card.h"

namespace {

// The atlas's face pictures, in the order of Card::face.
const char* const faceNames[] = {"Heart", "Diamond", "Star", "Moon", "Leaf", "Drop"};
constexpr int faceCount = 6;

// The pictures are 16 by 24: cards of 64 by 96 units.
const float cardScale = 4.0f;
// The grid's top-left corner; its six columns and two rows touch.
const glm::vec2 gridCorner(40.0f, 64.0f);

// The deck: three cards fanned out, each turned about its middle, the later over the earlier.
struct DeckCard {
    glm::vec2 at;
    float turn; // radians
};
const DeckCard deckCards[] = {
    {{470.0f, 100.0f}, -0.3f}, {{510.0f, 92.0f}, 0.05f}, {{550.0f, 100.0f}, 0.35f}};

// The enlarged card's layer draws two pixels a unit: the card, at (300, 80) in it, shows at
// (600, 160) in the window, 128 by 192 pixels, partly under the deck's last card.
const float enlargedScale = 2.0f;
const glm::vec2 enlargedAt(300.0f, 80.0f);

} // namespace

CardsScreen::CardsScreen() {
    // The atlas takes a texture slot of its own (slots are never given back).
    atlas.load(programFile("Cards.sprt"));
    const GSprite back = scaledCopy(atlas.get("Back"), cardScale);

    GText* hint = new GText(0); // the font is in texture slot 0
    hint->scale = 2.0f;
    hint->position = glm::vec3(16.0f, 16.0f, 0.0f);
    hint->setText("Find the pairs. The deck deals again.");
    addElement(hint, LayerSprites, false);

    for (int i = 0; i < 2 * faceCount; ++i) {
        Card* card = new Card("card " + std::to_string(i + 1), back);
        card->position = glm::vec3(gridCorner.x + card->width * static_cast<float>(i % 6),
                                   gridCorner.y + card->height * static_cast<float>(i / 6), 0.0f);
        card->whenClicked = [this](Card& clicked) { turnUp(clicked); };
        addElement(card, LayerSprites, false);
        grid.push_back(card);
    }

    // A layer below the grid's, so that a card there never covers the grid.
    int number = 0;
    for (const DeckCard& placed : deckCards) {
        Card* card = new Card("deck " + std::to_string(++number), back);
        card->position = glm::vec3(placed.at, 0.0f);
        card->rotation = placed.turn;
        card->whenClicked = [this](Card&) { deal(); };
        addElement(card, LayerBackdrop, false);
    }

    enlarged = new Card("the enlarged card", back);
    enlarged->position = glm::vec3(enlargedAt, 0.0f);
    addElement(enlarged, LayerSpare1, false);

    deal();
}

void CardsScreen::enter() {
    scaleBefore = theRenderer.layers[LayerSpare1].scale;
    theRenderer.layers[LayerSpare1].scale = enlargedScale;
    GameState::enter();
}

void CardsScreen::leave() {
    theRenderer.layers[LayerSpare1].scale = scaleBefore;
    GameState::leave();
}

void CardsScreen::update(Game* /*game*/) {
    // The first step's frame has been shown once the second step runs.
    if (++steps == 2)
        std::cout << "cards: first frame shown" << std::endl;
}

void CardsScreen::keyPressed(int key) {
    if (key == sf::Keyboard::Escape)
        endMainLoop();
}

void CardsScreen::deal() {
    std::vector<int> faces;
    for (int face = 0; face < faceCount; ++face)
        faces.insert(faces.end(), {face, face});
    std::shuffle(faces.begin(), faces.end(), shuffler);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        Card& card = *grid[i];
        card.face = faces[i];
        card.paired = false;
        card.setColour(1.0f, 1.0f, 1.0f, 1.0f);
        show(card, false);
    }
    turned.clear();
    show(*enlarged, false);
    std::cout << "cards: dealt" << std::endl;
}

void CardsScreen::turnUp(Card& card) {
    if (card.up)
        return;
    // Two unlike cards stay up until the next click.
    if (turned.size() == 2) {
        for (Card* down : turned)
            show(*down, false);
        turned.clear();
    }
    show(card, true);
    enlarged->face = card.face;
    show(*enlarged, true);
    std::cout << "cards: " << card.name << " shows a " << faceNames[card.face] << std::endl;
    turned.push_back(&card);
    if (turned.size() < 2 || turned[0]->face != turned[1]->face)
        return;
    // A pair stays up, faded.
    for (Card* twin : turned) {
        twin->paired = true;
        twin->setColour(1.0f, 1.0f, 1.0f, 0.5f);
    }
    turned.clear();
    std::cout << "cards: a pair of " << faceNames[card.face] << "s" << std::endl;
    if (std::all_of(grid.begin(), grid.end(), [](const Card* c) { return c->paired; }))
        std::cout << "cards: every pair found" << std::endl;
}

void CardsScreen::show(Card& card, bool faceUp) {
    card.up = faceUp;
    // setLook keeps the card's place, turn and colour.
    card.setLook(scaledCopy(atlas.get(faceUp ? faceNames[card.face] : "Back"), cardScale));
}
