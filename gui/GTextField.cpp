#include "gui/GTextField.h"

#include <string>

#include "gui/SClipboard.h"
#include "render/GHandler.h"
#include "render/InputState.h"
#include "render/TextHelpers.h"

namespace {
const int keyC = 2;
const int keyV = 21;
const int keyLControl = 37;
const int keyLShift = 38;
const int keyBackSpace = 59;
} // namespace

GTextField::GTextField() {
    theRenderer.keyReceivers.push_back(this);
    text.loadFont("Font.txt");
}

GTextField::~GTextField() {
    // The renderer compares key receivers with its focused field: it must not keep our address.
    if (GHandler::isLive() && theRenderer.focusedTextField == this)
        theRenderer.focusedTextField = nullptr;
}

void GTextField::keyPressed(int key) {
    if (!GHandler::isLive() || theRenderer.focusedTextField != this)
        return;
    std::string content = text.getText();
    // Control with V or C does its clipboard work and then still types its letter.
    if (isKeyHeld(keyLControl)) {
        if (key == keyV) {
            content += theClipboard.getText();
            text.setText(content);
        }
        if (key == keyC)
            theClipboard.setText(content);
    }
    if (key == keyBackSpace && !content.empty()) {
        content.pop_back();
        text.setText(content);
        return;
    }
    const char typed = keyToChar(key, isKeyHeld(keyLShift));
    if (typed != 0)
        content += typed;
    text.setText(content);
}

void GTextField::draw(GHandler* renderer) {
    // The panel, with the glyphs in the field's colour (through drawShape), and its children.
    GForm::draw(renderer);
    // The glyphs again on top, in the text's own colour.
    renderer->translate(position.x, position.y, 0.0f);
    text.draw(renderer);
    renderer->translate(-position.x, -position.y, 0.0f);
}

void GTextField::drawShape(GHandler* renderer) {
    GForm::drawShape(renderer);
    renderer->translate(position.x, position.y, 0.0f);
    text.drawShape(renderer);
    renderer->translate(-position.x, -position.y, 0.0f);
}

void GTextField::clicked(GHandler* renderer, bool otherButton, bool pressed) {
    (void)otherButton;
    if (pressed)
        renderer->setFocusedTextField(this);
}
