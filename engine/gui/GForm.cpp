#include "gui/GForm.h"

#include "render/GHandler.h"

void GForm::draw(GHandler* renderer) {
    // The panel's quad lies under its children, which are placed in the panel's frame.
    drawShapeAndChildren(renderer);
}

void GForm::drawShape(GHandler* renderer) {
    enterFrame(renderer);

    // The corners as fractions of the size, wound counter-clockwise as seen on the screen so
    // that face culling keeps them.
    static const glm::vec2 corners[6] = {{1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 1.0f},
                                         {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
    if (textureSlot < 0) {
        renderer->setTexCoord(-1.0f, -1.0f);
        for (const glm::vec2& corner : corners)
            renderer->vertex(corner.x * width, corner.y * height, -1.0f);
    } else {
        renderer->bindTextureSlot(textureSlot);
        const float cellLayer = static_cast<float>(layer);
        for (const glm::vec2& corner : corners) {
            const float u = corner.x > 0.0f ? uvMax.x : uvMin.x;
            const float v = corner.y > 0.0f ? uvMax.y : uvMin.y;
            renderer->setTexCoord(u, v, cellLayer);
            renderer->vertex(corner.x * width, corner.y * height, -1.0f);
        }
    }

    leaveFrame(renderer);
}

void GForm::notify(int event, GElement* source) {
    if (event == NotifyLayout && source)
        layOut(*source);
    // Removal, and passing the event down with this panel as the children's source.
    GElement::notify(event, source);
}

void GForm::layOut(const GElement& source) {
    // Each comparison is false for not-a-number, which therefore counts as absolute.
    if (relW >= 0.0f)
        width = relW * source.width + offsetW;
    if (relH >= 0.0f)
        height = relH * source.height + offsetH;
    if (aspect > 0.0f) {
        // With a relative width the width wins; otherwise the height does.
        if (relW >= 0.0f)
            height = width / aspect;
        else
            width = aspect * height;
    }
    if (relX >= 0.0f)
        position.x = relX * source.width + offsetX;
    if (relY >= 0.0f)
        position.y = relY * source.height + offsetY;
    pivot = glm::vec2(width * pivotFracX, height * pivotFracY);
}
