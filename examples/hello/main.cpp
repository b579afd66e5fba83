// The smallest game on the Tarnivel engine: one screen, a hero from an atlas of its own that the
// arrow keys move, and a Quit button. It finds its files beside its executable: its pictures in
// data/ and the engine's shaders and font in engine/, both copied there by its build.
#include <iostream>

#include "app/Game.h"
#include "app/Program.h"

#include "HelloScreen.h"

int main() {
    ProgramSetup setup;
    setup.name = "hello";
    setup.title = "Hello, Tarnivel";
    setup.engineData = executableFolder() + "engine";
    setup.programData = executableFolder() + "data";
    setup.start = [](Game&) -> GameState* { return new HelloScreen(); };
    setup.finish = [](Game& game) {
        GameState* last = game.state;
        game.setState(nullptr);
        delete last;
        std::cout << "hello: bye" << std::endl;
    };
    return runProgram(setup);
}
