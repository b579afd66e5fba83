// Input routing: key presses to the key receivers, mouse buttons through colour picking.
#include "render/GHandler.h"

#include <cmath>

#include <SFML/Graphics/RenderWindow.hpp>

#include "render/DrawLayer.h"
#include "render/InputState.h"

glm::vec4 GHandler::pickColour(int n) {
    const float step = 0.003921569f; // 1/255
    const int r = n / 65025;
    const int g = (n % 65025) / 255;
    const int b = n % 255;
    return glm::vec4(r * step, g * step, b * step, 1.0f);
}

// Each channel is rounded to its byte first: a product truncated in floats can fall one short.
int GHandler::pickNumber(const float rgb[3]) {
    const auto byte = [](float channel) { return static_cast<int>(std::lround(channel * 255.0f)); };
    return byte(rgb[0]) * 65025 + byte(rgb[1]) * 255 + byte(rgb[2]);
}

void GHandler::mouseButton(int x, int y, bool otherButton, bool pressed) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClear(GL_COLOR_BUFFER_BIT);

    // The pick pass draws every pickable element in the flat colour of its number into the
    // back buffer, which the next frame clears before it draws. Each pixel must be exactly one
    // element's colour: every sample of a pixel takes its centre's (no multisampling), nothing
    // blends (beginLayer), and the fragment stage writes the pick colour whatever the texel
    // ("picking").
    glDisable(GL_MULTISAMPLE);
    picking = true;
    const glm::mat4 identity(1.0f);
    int number = 0;
    for (int l = 0; l < layerCount; ++l) {
        beginLayer(l, true);
        for (GElement* element : layerElements[l]) {
            ++number;
            const glm::vec4 colourOfNumber = pickColour(number);
            number %= 65025;
            setColour(colourOfNumber.r, colourOfNumber.g, colourOfNumber.b, colourOfNumber.a);
            setRotMatrix(identity);
            setTransMatrix(identity);
            setTexCoord(-1.0f, -1.0f, -1.0f);
            if (element->pickMode == pickAlways ||
                (element->pickMode == pickWhileVisible && element->visible))
                element->drawShape(this);
        }
        flush();
    }
    drawing = false;
    endPicking();
    glEnable(GL_MULTISAMPLE);
    glUseProgram(0);

    float rgb[3] = {0.0f, 0.0f, 0.0f};
    glReadPixels(x, static_cast<int>(height - static_cast<float>(y) - 1.0f), 1, 1, GL_RGB, GL_FLOAT,
                 rgb);
    const int n = pickNumber(rgb);
    if (n == 0)
        return;

    // The overlay layer takes part in the pick image but is never looked up.
    std::size_t i = static_cast<std::size_t>(n - 1);
    for (int p = 0; p < LayerOverlay; ++p) {
        const std::vector<GElement*>& elements = layerElements[p];
        if (i < elements.size()) {
            const float scale = layers[p].scale;
            elements[i]->clickedAt(
                this, otherButton, pressed,
                static_cast<int>((static_cast<float>(x) + viewOffset.x) / scale),
                static_cast<int>((static_cast<float>(y) + viewOffset.y) / scale));
            break;
        }
        i -= elements.size();
    }
    for (std::size_t k = 0; k < mouseReceivers.size(); ++k)
        mouseReceivers[k]->mouseButton(pressed, otherButton);
}

void GHandler::keyPressed(int key, bool pressed) {
    if (!pressed)
        return;
    // A receiver may add or remove receivers while it is told: read the size at every step.
    for (std::size_t k = 0; k < keyReceivers.size(); ++k)
        keyReceivers[k]->keyPressed(key);
}

void GHandler::mouseWheel(int x, int y, int delta) {
    for (std::size_t k = 0; k < mouseReceivers.size(); ++k)
        mouseReceivers[k]->mouseWheel(x, y, delta);
}

void GHandler::mouseMoved() {
    if (window)
        pointerPosition = pointerInWindow(*window);
}
