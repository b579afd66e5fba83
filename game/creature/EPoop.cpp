#include "creature/EPoop.h"

#include "render/DrawLayer.h"
#include "screens/GamePlaying.h"
#include "screens/IconSprites.h"

EPoop::EPoop() {
    sprite.setLook(gamePlaying->iconAtlas.get(iconSprite::waste));
    gamePlaying->addElement(&sprite, LayerSprites, true);
}

EPoop::~EPoop() {
    // The sprite is ours: it leaves the screen's lists before it is destroyed.
    if (gamePlaying)
        gamePlaying->removeElement(&sprite);
}

void EPoop::update(float dt) {
    lifetime -= dt;
    if (lifetime < 0.0f)
        gamePlaying->removals.push_back(this);
    sprite.position = glm::vec3(position, 0.0f);
}
