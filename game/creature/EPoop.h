#pragma once

#include <glm/glm.hpp>

#include "creature/Entity.h"
#include "gui/GSprite.h"

// Waste the pet dropped: shown where the pet stood until its lifetime runs out, when it asks
// the pet-care screen to delete it.
class EPoop : public Entity {
public:
    // Puts the sprite in LayerSprites of gamePlaying, which must exist with its atlases.
    EPoop();
    ~EPoop() override;

    void update(float dt) override;

    float lifetime = 0.0f;
    glm::vec2 position{0.0f, 0.0f};
    GSprite sprite;
};
