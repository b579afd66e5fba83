#pragma once

/// \file
/// DrawLayer, the names of the five draw layers.

/// The five draw layers, bottom to top, as the game fills them. The renderer draws them in this
/// order, each over the one before; an element's layer is its index in GHandler::layers,
/// GHandler::layerElements and GameState::layers.
enum DrawLayer {
    LayerSpare0 = 0,   ///< not used by the game
    LayerSpare1 = 1,   ///< not used by the game
    LayerBackdrop = 2, ///< a screen's backdrop and what stands on it: arrows, action icons, graves,
                       ///< the two fighters, the shop's counters
    LayerSprites = 3,  ///< the pet with its bubble and icon, its waste, the title's buttons
    LayerOverlay = 4,  ///< the battle's health bars; drawn in the pick pass but never clicked
};

/// How many draw layers there are.
constexpr unsigned drawLayerCount = 5;
