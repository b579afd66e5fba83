#pragma once

#include "gui/GSprite.h"

// The sprite's look, enlarged by factor; everything else has the element defaults.
GSprite scaledCopy(const GSprite& sprite, float factor);
