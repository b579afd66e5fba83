#include "gui/GDropDown.h"

#include "gui/GText.h"
#include "render/GHandler.h"

void GDropDown::addItem(const std::string& item) {
    items.push_back(item);
}

std::string GDropDown::getSelected() const {
    return selected;
}

void GDropDown::drawColumn(GHandler* renderer) {
    const float w = width;
    const float h = open ? height * static_cast<float>(items.size() + 1) : height;
    // Always a plain quad, also as the child of a textured panel whose coordinates are current.
    renderer->setTexCoord(-1.0f, -1.0f, -1.0f);
    renderer->vertex(0.0f, 0.0f, 0.0f);
    renderer->vertex(0.0f, h, 0.0f);
    renderer->vertex(w, 0.0f, 0.0f);
    renderer->vertex(w, 0.0f, 0.0f);
    renderer->vertex(0.0f, h, 0.0f);
    renderer->vertex(w, h, 0.0f);
}

void GDropDown::draw(GHandler* renderer) {
    renderer->translate(position.x, position.y, position.z);
    renderer->setColour(colour.r, colour.g, colour.b, colour.a);
    drawColumn(renderer);

    // The list's colour is the quad's only: the texts are white.
    GText label(0);
    label.setColour(1.0f, 1.0f, 1.0f, 1.0f);
    label.setText(selected);
    label.draw(renderer);
    if (open) {
        for (std::size_t k = 1; k <= items.size(); ++k) {
            label.position = glm::vec3(0.0f, static_cast<float>(k) * height, 0.0f);
            label.setText(items[k - 1]);
            label.draw(renderer);
        }
    }
    renderer->translate(-position.x, -position.y, -position.z);
}

void GDropDown::drawShape(GHandler* renderer) {
    renderer->translate(position.x, position.y, position.z);
    drawColumn(renderer);
    renderer->translate(-position.x, -position.y, -position.z);
}

void GDropDown::clickedAt(GHandler* /*renderer*/, bool /*otherButton*/, bool pressed, int /*x*/,
                          int y) {
    // The list answers the press, not the release.
    if (!pressed)
        return;
    if (open) {
        // Row 0 is the header and chooses nothing, nor does a row beyond the last item. The
        // comparisons are made on the quotient as a float, which also refuses a zero height.
        const float row = (static_cast<float>(y) - position.y) / height;
        if (row >= 1.0f && row < static_cast<float>(items.size() + 1))
            selected = items[static_cast<std::size_t>(row) - 1];
    }
    open = !open;
}
