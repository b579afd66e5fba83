#include "gui/GTextField.h"

#include <string>

#include <SFML/Window/Keyboard.hpp>

#include "gui/SClipboard.h"
#include "render/GHandler.h"
#include "render/InputState.h"
#include "render/TextHelpers.h"
#include "services/DataFolders.h"

GTextField::GTextField() {
    theRenderer.keyReceivers.push_back(this);
    // The engine's own glyph description, wherever the program keeps the engine's data.
    text.loadFont(engineFile("Font.txt"));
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
    if (isKeyHeld(sf::Keyboard::LControl)) {
        if (key == sf::Keyboard::V) {
            content += theClipboard.getText();
            text.setText(content);
        }
        if (key == sf::Keyboard::C)
            theClipboard.setText(content);
    }
    if (key == sf::Keyboard::BackSpace && !content.empty()) {
        content.pop_back();
        text.setText(content);
        return;
    }
    const char typed = keyToChar(key, isKeyHeld(sf::Keyboard::LShift));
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

void GTextField::clicked(GHandler* renderer, bool /*otherButton*/, bool pressed) {
    if (pressed)
        renderer->setFocusedTextField(this);
}
