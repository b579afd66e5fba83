// A text field on the Tarnivel engine. Click it to give it the keyboard, then type: letters,
// digits, comma, period and blank, with the left Shift key for capitals and the digits' signs,
// BackSpace to take the last character back. With the left Control key held, C copies the
// field's text to the system clipboard and V pastes the clipboard's text at its end (each then
// types its letter too). The program prints the text whenever it changes; Escape quits.
#include <iostream>
#include <string>

#include <SFML/Window/Keyboard.hpp>

#include "app/Game.h"
#include "app/GameState.h"
#include "app/Program.h"
#include "gui/GText.h"
#include "gui/GTextField.h"
#include "render/DrawLayer.h"
#include "render/GHandler.h"

namespace {

class TextScreen : public GameState {
public:
    TextScreen() {
        GText* hint = new GText(0); // the font is in texture slot 0
        hint->scale = 2.0f;
        hint->position = glm::vec3(40.0f, 40.0f, 0.0f);
        hint->setText("Click the field and type. Ctrl+C copies, Ctrl+V pastes");
        addElement(hint, LayerSprites, false);

        // A field is a key receiver from the moment it is made, but takes keys only while it
        // holds the focus, which a click on it gives.
        field = new GTextField();
        field->position = glm::vec3(40.0f, 110.0f, 0.0f);
        field->width = 720.0f;
        field->height = 44.0f;
        field->text.scale = 3.0f;
        field->text.position = glm::vec3(10.0f, 10.0f, 0.0f); // inside the field
        field->text.setColour(1.0f, 1.0f, 0.6f, 1.0f);
        addElement(field, LayerSprites, false);
        showFocus(false);
    }

    void update(Game* /*game*/) override {
        // The first step's frame has been shown once the second step runs.
        if (++steps == 2)
            std::cout << "textfield: ready" << std::endl;
        const bool focused = theRenderer.focusedTextField == field;
        if (focused != wasFocused)
            showFocus(focused);
        const std::string now = field->text.getText();
        if (now != shown) {
            shown = now;
            std::cout << "field: " << now << std::endl;
        }
    }

    void keyPressed(int key) override {
        // Escape has no character: the field ignores it.
        if (key == sf::Keyboard::Escape)
            endMainLoop();
    }

private:
    // A lighter panel while the field takes the keys.
    void showFocus(bool focused) {
        wasFocused = focused;
        if (focused)
            field->setColour(0.25f, 0.25f, 0.55f, 1.0f);
        else
            field->setColour(0.15f, 0.15f, 0.3f, 1.0f);
        std::cout << (focused ? "focus: on" : "focus: off") << std::endl;
    }

    GTextField* field; // owned through LayerSprites
    std::string shown;
    bool wasFocused = false;
    int steps = 0;
};

} // namespace

int main() {
    ProgramSetup setup;
    setup.name = "textfield";
    setup.title = "Text field, Tarnivel";
    setup.engineData = executableFolder() + "engine";
    setup.start = [](Game&) -> GameState* { return new TextScreen(); };
    setup.finish = [](Game& game) {
        GameState* last = game.state;
        game.setState(nullptr);
        delete last;
        std::cout << "textfield: bye" << std::endl;
    };
    return runProgram(setup);
}
