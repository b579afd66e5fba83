/*
 * Builds a menu button as a GButton with a GMouseOver highlight and a GText label as children, all
 * tinted from one colour. The two makeButton forms differ only in how the button gets its place
 * and size. In both, the label is laid out after the button's size is known.
 */
#include "app/ButtonBuilder.h"

#include "gui/GButton.h"
#include "gui/GMouseOver.h"
#include "gui/GText.h"
#include "render/GHandler.h"

namespace {

// The face, then its two children: the highlight panel first, the label over it.
GButton* buildButton(const std::string& label, float r, float g, float b, ButtonHook* hook, int id,
                     GMouseOver*& highlight, GText*& text) {
    GButton* button = new GButton();
    // With colour r 0.9, the face gets 0.6, the highlight 0.3, its hover 0.45 and the label the
    // full 0.9.
    button->setColour(r / 1.5f, g / 1.5f, b / 1.5f, 1.0f);
    button->hook = hook;
    button->id = id;

    highlight = new GMouseOver();
    highlight->relW = 1.0f;
    highlight->relH = 1.0f;
    // Covers the button less a one-unit border.
    highlight->offsetW = -2.0f;
    highlight->offsetH = -2.0f;
    highlight->position = glm::vec3(1.0f, 1.0f, 0.0f);
    highlight->setColour(r / 3.0f, g / 3.0f, b / 3.0f, 1.0f);
    highlight->hoverColour = glm::vec4(r / 2.0f, g / 2.0f, b / 2.0f, 1.0f);

    text = new GText(0);
    text->setText(label);
    text->setColour(r, g, b, 1.0f);

    button->adoptChild(highlight);
    button->adoptChild(text);
    return button;
}

// Centres the label on the button, ten units per character, then lays both children out
// against the button's size.
void placeLabel(GButton* button, GMouseOver* highlight, GText* text) {
    text->relX = 0.5f;
    text->relY = 0.512f;
    text->scale = 2.0f;
    // Width is the scale of 2 times five per character: "Play" is 40 wide and is offset by -20 to
    // centre it.
    text->width = text->scale * static_cast<float>(text->textLength()) * 5.0f;
    text->offsetX = -text->width / 2.0f;
    text->offsetY = -8.0f;
    text->notify(NotifyLayout, button);
    highlight->notify(NotifyLayout, button);
}

} // namespace

GButton* makeButton(float relX, float relY, float relW, float relH, const std::string& label,
                    float r, float g, float b, ButtonHook* hook, int id) {
    GMouseOver* highlight = nullptr;
    GText* text = nullptr;
    GButton* button = buildButton(label, r, g, b, hook, id, highlight, text);
    button->relX = relX;
    button->relY = relY;
    button->relW = relW;
    button->relH = relH;
    // The button is laid out against the renderer first, so its size exists before placeLabel lays
    // the children out against it.
    button->notify(NotifyLayout, &theRenderer);
    placeLabel(button, highlight, text);
    return button;
}

GButton* makeButton(AbsolutePlacement, float x, float y, float w, float h, const std::string& label,
                    float r, float g, float b, ButtonHook* hook, int id) {
    GMouseOver* highlight = nullptr;
    GText* text = nullptr;
    GButton* button = buildButton(label, r, g, b, hook, id, highlight, text);
    // Placed and sized directly, with no layout against the renderer.
    button->position.x = x;
    button->position.y = y;
    button->width = w;
    button->height = h;
    placeLabel(button, highlight, text);
    return button;
}
