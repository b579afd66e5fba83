/*
 * Draws its children each frame and queues itself for deletion once the countdown passes zero.
 */
#include "gui/GFade.h"

#include "render/GHandler.h"

void GFade::draw(GHandler* renderer) {
    GElement::draw(renderer);
    --lifetime;
    if (lifetime < 0)
        renderer->scheduleDelete(this);
}
