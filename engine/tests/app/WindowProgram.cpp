// A quiet program on runProgram that sets on its window what F11 makes anew: an icon, a place,
// a resize border or none, a hidden cursor, and a post-processed layer. That layer is one
// rectangle over the whole window, red while windowed and green while fullscreen, so that what
// the post pass shows after the window is made anew is drawn then, not left from before. It
// prints nothing of its own; Escape ends it.
// Usage: tarnivel-window-program ICON resizable|fixed
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <SFML/Window/Keyboard.hpp>

#include "app/Game.h"
#include "app/GameState.h"
#include "app/Program.h"
#include "gui/GElement.h"
#include "render/GHandler.h"

namespace {

class WholeWindow : public GElement {
public:
    void draw(GHandler* renderer) override {
        if (renderer->fullscreen)
            renderer->setColour(0.0f, 1.0f, 0.0f, 1.0f);
        else
            renderer->setColour(1.0f, 0.0f, 0.0f, 1.0f);
        renderer->rectangle(glm::vec2(0.0f), glm::vec2(renderer->width, renderer->height), 0.0f,
                            glm::vec2(-1.0f), glm::vec2(-1.0f), -1.0f);
    }
};

class WindowScreen : public GameState {
public:
    WindowScreen() {
        theRenderer.layers[LayerBackdrop].postProcess = true;
        theRenderer.setCursorVisible(false);
        addElement(new WholeWindow(), LayerBackdrop, false);
    }
    void keyPressed(int key) override {
        if (key == sf::Keyboard::Escape)
            endMainLoop();
    }
};

} // namespace

int main(int argc, char** argv) {
    const std::string border = argc == 3 ? argv[2] : "";
    std::ifstream iconFile(argc == 3 ? argv[1] : "", std::ios::binary);
    std::ostringstream icon;
    icon << iconFile.rdbuf();
    if (!iconFile || (border != "resizable" && border != "fixed")) {
        std::cerr << "usage: " << argv[0] << " ICON resizable|fixed" << std::endl;
        return 2;
    }
    const std::string iconBytes = icon.str();
    ProgramSetup setup;
    setup.name = "window";
    setup.title = "Window";
    setup.x = 30;
    setup.y = 40;
    setup.width = 320;
    setup.height = 200;
    setup.resizable = border == "resizable";
    setup.fullscreen = true;
    setup.quiet = true;
    setup.icon = reinterpret_cast<const unsigned char*>(iconBytes.data());
    setup.iconSize = iconBytes.size();
    setup.start = [](Game&) -> GameState* { return new WindowScreen(); };
    setup.finish = [](Game& game) {
        GameState* last = game.state;
        game.setState(nullptr);
        delete last;
    };
    return runProgram(setup);
}
