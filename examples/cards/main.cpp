// A memory game on the Tarnivel engine: cards from an atlas of its own, clicked. Clicks reach the
// card under the pointer through the engine's pick pass, whether the card is turned, faded,
// overlapped or in a layer of another scale. It finds its files beside its executable: its
// pictures in data/ and the engine's shaders and font in engine/, both copied there by its
// build.
#include <iostream>

#include "app/Game.h"
#include "app/Program.h"

#include "CardsScreen.h"

int main() {
    ProgramSetup setup;
    setup.name = "cards";
    setup.title = "Cards, Tarnivel";
    setup.engineData = executableFolder() + "engine";
    setup.programData = executableFolder() + "data";
    setup.start = [](Game&) -> GameState* { return new CardsScreen(); };
    setup.finish = [](Game& game) {
        GameState* last = game.state;
        game.setState(nullptr);
        delete last;
        std::cout << "cards: bye" << std::endl;
    };
    return runProgram(setup);
}
