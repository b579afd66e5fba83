/*
 * Steps the position by velocity, then draws as a plain element.
 */
#include "gui/GVelocity.h"

void GVelocity::draw(GHandler* renderer) {
    position += velocity;
    GElement::draw(renderer);
}
