#pragma once

class GSprite;
class GSpriteManager;

// The two arrows in the bottom corners of the pet-care, shop and battle screens: the icon
// atlas's "Arrow", the left one mirrored.
void setArrowLooks(GSprite& leftArrow, GSprite& rightArrow, const GSpriteManager& icons);
