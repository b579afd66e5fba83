// Text field and clipboard: a focused GTextField. Letters, digits, comma, period and Backspace
// edit it; with the left Control key held, C copies its text to the system clipboard and V
// pastes from it, both through theClipboard (each then types its letter too, as the field does).
#include <iostream>

#include <SFML/Window/Keyboard.hpp>

#include "Pages.h"
#include "TourPage.h"
#include "gui/GTextField.h"
#include "gui/SClipboard.h"
#include "render/DrawLayer.h"
#include "render/GHandler.h"
#include "render/InputState.h"

namespace {

class TextPage : public TourPage {
public:
    // The field and the line under it are members of the page: listed with addMembers, they
    // are drawn with it but not deleted by it.
    TextPage() : TourPage("Text field: type, Ctrl+C copies, Ctrl+V pastes") {
        field.position = glm::vec3(40.0f, 110.0f, 0.0f);
        field.width = 720.0f;
        field.height = 44.0f;
        field.setColour(0.15f, 0.15f, 0.35f, 1.0f);
        field.text.scale = 3.0f;
        field.text.position = glm::vec3(10.0f, 10.0f, 0.0f);
        field.text.setColour(1.0f, 1.0f, 0.6f, 1.0f);

        pasted.scale = 2.0f;
        pasted.position = glm::vec3(40.0f, 190.0f, 0.0f);
        pasted.setColour(0.6f, 0.9f, 0.6f, 1.0f);
        pasted.setText("Last pasted: nothing yet");
        addMembers(LayerBackdrop, {&field, &pasted});
    }

    // The members go before the base's destructor runs: they leave the lists first.
    ~TextPage() override { releaseMembers(); }

    // The field has the keyboard only while its page is shown.
    void enter() override {
        TourPage::enter();
        theRenderer.setFocusedTextField(&field);
    }

    void leave() override {
        theRenderer.setFocusedTextField(nullptr);
        TourPage::leave();
    }

    // The field was told first: it became a key receiver when it was made.
    void keyPressed(int key) override {
        TourPage::keyPressed(key);
        if (key == sf::Keyboard::V && isKeyHeld(sf::Keyboard::LControl)) {
            const std::string text = theClipboard.getText();
            pasted.setText("Last pasted: " + text);
            std::cout << "pasted: " << text << std::endl;
        }
        const std::string now = field.text.getText();
        if (now != shown) {
            shown = now;
            std::cout << "field: " << now << std::endl;
        }
    }

    GTextField field;
    GText pasted{0};
    std::string shown;
};

} // namespace

TourPage* makeTextPage() {
    return new TextPage();
}
