#pragma once

#include <random>
#include <vector>

#include "app/GameState.h"
#include "gui/GSpriteManager.h"

class Card;

// The one screen of the example, a memory game. Twelve cards lie face down in a grid, touching
// at their edges; a click turns one up, two alike stay up as a pair (faded), two unlike go down
// again at the next click. The deck, three cards fanned out beside the grid, deals again. The
// card turned up last is shown enlarged, in a layer that draws two pixels a unit. Escape quits.
class CardsScreen : public GameState {
public:
    CardsScreen();
    // The base class deletes the elements of the layer lists: every card and the hint.
    ~CardsScreen() override = default;

    // Layer settings are the renderer's: the screen sets its enlarged layer's scale while it is
    // current and gives the old one back when it leaves.
    void enter() override;
    void leave() override;
    void update(Game* game) override;
    void keyPressed(int key) override;

private:
    void deal();
    void turnUp(Card& card);
    // Gives the card the look of its face, or of the back.
    void show(Card& card, bool faceUp);

    GSpriteManager atlas;      // the example's pictures, loaded from "Cards.sprt"
    std::vector<Card*> grid;   // owned through LayerSprites
    std::vector<Card*> turned; // not owned: the grid's cards up and not paired, at most two
    Card* enlarged;            // owned through LayerSpare1
    std::mt19937 shuffler{2026};
    float scaleBefore = 1.0f; // LayerSpare1's scale before the screen was entered
    int steps = 0;
};
