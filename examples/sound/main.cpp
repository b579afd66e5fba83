// Sound and music on the Tarnivel engine: a chime that Space rings and a tune that M starts and
// stops, through the engine's audio registry, in a window of its own size that may be resized
// and go fullscreen, and with the engine's reports kept quiet. It finds its files beside its
// executable: its sounds in data/ and the engine's shaders and font in engine/, both copied there
// by its build.
#include <iostream>

#include "app/Game.h"
#include "app/Program.h"

#include "SoundScreen.h"

int main() {
    ProgramSetup setup;
    setup.name = "sound";
    setup.title = "Sound, Tarnivel";
    setup.width = 640;
    setup.height = 360;
    setup.resizable = true;
    setup.fullscreen = true; // F11
    // None of the engine's reports: a start that goes well prints nothing.
    setup.quiet = true;
    setup.engineData = executableFolder() + "engine";
    setup.programData = executableFolder() + "data";
    setup.start = [](Game&) -> GameState* { return new SoundScreen(); };
    // The sounds and the tune are not the program's to free: runProgram stops and frees
    // everything in the audio registry once finish has run.
    setup.finish = [](Game& game) {
        GameState* last = game.state;
        game.setState(nullptr);
        delete last;
        std::cout << "sound: bye" << std::endl;
    };
    return runProgram(setup);
}
