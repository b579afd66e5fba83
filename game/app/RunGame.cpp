#include "app/RunGame.h"

#include "app/Game.h"
#include "app/GameIcon.h"
#include "app/Program.h"
#include "screens/GameTitle.h"

int runGame() {
    // The game's data, the engine's with it, is in the working directory.
    ProgramSetup setup;
    setup.icon = gameIcon;
    setup.iconSize = gameIconSize;
    setup.start = [](Game&) -> GameState* { return new GameTitle(); };
    setup.finish = [](Game& game) {
        // Nothing else holds the title screen when the window is closed on it: it goes here.
        if (GameTitle* shown = dynamic_cast<GameTitle*>(game.state)) {
            game.setState(nullptr);
            delete shown;
        }
    };
    return runProgram(setup);
}
