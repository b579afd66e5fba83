#pragma once

#include <vector>

#include "gui/GElement.h"
#include "render/GHandler.h"

// The vertices an element hands the renderer, read back from the batch instead of being drawn.
// Only a draw walking the layers flushes on a texture change, so nothing leaves the batch here.
inline std::vector<GVertex> capturedVertices(GElement& element, bool shapeOnly = true) {
    theRenderer.batch.clear();
    theRenderer.pendingCount = 0;
    theRenderer.drawing = false;
    if (shapeOnly)
        element.drawShape(&theRenderer);
    else
        element.draw(&theRenderer);
    std::vector<GVertex> vertices;
    for (const GTriangle& triangle : theRenderer.batch)
        vertices.insert(vertices.end(), std::begin(triangle.vertices), std::end(triangle.vertices));
    theRenderer.batch.clear();
    return vertices;
}
