// A program on runProgram that leaves the engine's shutdown everything to free: a sound and a
// music track playing in the audio registry and a bound link, none of them freed by its finish.
// It ends on Escape (endMainLoop) or the window's close, then tells what runProgram left.
// Usage: tarnivel-shutdown-program SOUND MUSIC
#include <iostream>

#include <SFML/Window/Keyboard.hpp>

#include "app/Game.h"
#include "app/GameState.h"
#include "app/Program.h"
#include "services/SAudio.h"
#include "services/SNetLink.h"

namespace {

class PlayingScreen : public GameState {
public:
    PlayingScreen(const char* soundFile, const char* musicFile) {
        for (const int id : {audio.loadSound(soundFile), audio.loadMusic(musicFile)}) {
            audio.setLoop(id, true);
            audio.play(id);
        }
        netLink.bind(0);
    }
    void update(Game* /*game*/) override {
        if (++steps == 2)
            std::cout << "shutdown: playing " << audio.sounds.size() << " " << audio.music.size()
                      << std::endl;
    }
    void keyPressed(int key) override {
        if (key == sf::Keyboard::Escape)
            endMainLoop();
    }

private:
    int steps = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " SOUND MUSIC" << std::endl;
        return 2;
    }
    ProgramSetup setup;
    setup.name = "shutdown";
    setup.quiet = true;
    setup.start = [argv](Game&) -> GameState* { return new PlayingScreen(argv[1], argv[2]); };
    setup.finish = [](Game& game) {
        GameState* last = game.state;
        game.setState(nullptr);
        delete last;
    };
    const int status = runProgram(setup);
    std::cout << "shutdown: left " << audio.sounds.size() << " " << audio.music.size() << " "
              << (netLink.socket ? "bound" : "closed") << std::endl;
    return status;
}
