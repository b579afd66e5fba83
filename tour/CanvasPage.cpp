// Pixel canvas: a GBlock whose pixels live in memory and are uploaded into its own texture slot
// after each change. Dragging with the left button paints in the colour picked on the left.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>

#include <SFML/Window/Mouse.hpp>

#include "Pages.h"
#include "TourPage.h"
#include "app/ButtonBuilder.h"
#include "gui/GButton.h"
#include "render/DrawLayer.h"
#include "render/GBlock.h"
#include "render/GHandler.h"

namespace {

struct Paint {
    const char* name;
    std::uint8_t r, g, b;
};
const Paint paints[] = {
    {"Red", 230, 40, 40}, {"Green", 40, 200, 60}, {"Blue", 40, 90, 230}, {"Black", 0, 0, 0}};

// 64 by 64 canvas pixels, each shown 4 by 4.
const int canvasSize = 64;
const int zoom = 4;

class CanvasPage : public TourPage {
public:
    CanvasPage() : TourPage("Pixel canvas: pick a colour, drag to paint") {
        canvas = new GBlock();
        canvas->canvasWidth = canvasSize;
        canvas->canvasHeight = canvasSize;
        canvas->createCanvas();
        // White paper to start with: a new canvas is all clear.
        for (int y = 0; y < canvasSize; ++y)
            for (int x = 0; x < canvasSize; ++x)
                canvas->setPixel(x, y, 255, 255, 255, 255);
        canvas->upload();
        canvas->position = glm::vec3(300.0f, 64.0f, 0.0f);
        canvas->width = canvasSize * zoom;
        canvas->height = canvasSize * zoom;
        addElement(canvas, LayerBackdrop, false);

        // One swatch per paint, labelled in its own colour.
        for (int i = 0; i < 4; ++i) {
            const Paint& p = paints[i];
            addElement(makeButton(absolutePlacement, 60.0f, 70.0f + 60.0f * i, 160.0f, 44.0f,
                                  p.name, p.r / 255.0f + 0.2f, p.g / 255.0f + 0.2f,
                                  p.b / 255.0f + 0.2f, this, i),
                       LayerBackdrop, false);
        }
    }

    void buttonPressed(int id, GButton* button) override {
        if (id < 4) {
            paint = paints[id];
            std::cout << "paint: " << paint.name << std::endl;
        }
        TourPage::buttonPressed(id, button);
    }

    void update(Game* game) override {
        // A stroke: from where the pointer was on the last step to where it is now, so that a
        // fast drag leaves a line and not dots.
        const glm::ivec2 pointer = theRenderer.mousePosition();
        const glm::ivec2 at((pointer.x - static_cast<int>(canvas->position.x)) / zoom,
                            (pointer.y - static_cast<int>(canvas->position.y)) / zoom);
        const bool inside = pointer.x >= canvas->position.x && pointer.y >= canvas->position.y &&
                            at.x < canvasSize && at.y < canvasSize;
        if (inside && sf::Mouse::isButtonPressed(sf::Mouse::Left)) {
            paintLine(stroking ? last : at, at);
            canvas->upload();
            last = at;
            stroking = true;
        } else {
            stroking = false;
        }
        TourPage::update(game);
    }

    void paintLine(glm::ivec2 from, glm::ivec2 to) {
        const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
        for (int s = 0; s <= steps; ++s) {
            const float t = steps == 0 ? 0.0f : static_cast<float>(s) / static_cast<float>(steps);
            const glm::vec2 p = glm::mix(glm::vec2(from), glm::vec2(to), t);
            canvas->setPixel(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)),
                             paint.r, paint.g, paint.b, 255);
        }
    }

    GBlock* canvas; // owned through LayerBackdrop
    Paint paint = paints[0];
    glm::ivec2 last{0, 0};
    bool stroking = false;
};

} // namespace

TourPage* makeCanvasPage() {
    return new CanvasPage();
}
