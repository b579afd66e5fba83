#include "SoundScreen.h"

#include <iostream>

#include <SFML/Window/Keyboard.hpp>

#include "app/ButtonBuilder.h"
#include "app/Startup.h"
#include "gui/GButton.h"
#include "gui/GText.h"
#include "services/SAudio.h"

namespace {

enum SoundButton { QuitButton = 1 };

GText* addText(GameState* screen, float x, float y, const char* text) {
    GText* line = new GText(0); // the font is in texture slot 0
    line->scale = 2.0f;
    line->position = glm::vec3(x, y, 0.0f);
    line->setText(text);
    screen->addElement(line, LayerSprites, false);
    return line;
}

} // namespace

SoundScreen::SoundScreen() {
    // Each gives an id to play it by, or -1 (a missing or broken file, or no audio device).
    chime = audio.loadSound(programFile("Chime.wav"));
    tune = audio.loadMusic(programFile("Tune.wav"));
    audio.setLoop(tune, true);
    audio.setVolume(tune, 60.0f);

    addText(this, 16.0f, 16.0f, "Space rings the chime");
    addText(this, 16.0f, 40.0f, "M starts and stops the tune");
    addText(this, 16.0f, 64.0f, "F11 fills the screen");
    status = addText(this, 16.0f, 112.0f,
                     chime < 0 && tune < 0 ? "No audio device: all is quiet" : "The tune is off");

    // 100 by 30, 16 units from the right edge at any width: a relative x is laid out again
    // against the renderer's size whenever the window's size changes.
    GButton* quit = makeButton(absolutePlacement, 0.0f, 12.0f, 100.0f, 30.0f, "Quit", 1.0f, 0.4f,
                               0.4f, this, QuitButton);
    quit->relX = 1.0f;
    quit->offsetX = -116.0f;
    addElement(quit, LayerSprites, false);
}

void SoundScreen::keyPressed(int key) {
    if (key == sf::Keyboard::Space) {
        // play gives false for an id that nothing has, as -1 is: the program goes on in silence.
        std::cout << (audio.play(chime) ? "sound: chime rung" : "sound: no chime to ring")
                  << std::endl;
    } else if (key == sf::Keyboard::M) {
        tunePlaying = !tunePlaying;
        const bool found = tunePlaying ? audio.play(tune) : audio.stop(tune);
        if (found)
            status->setText(tunePlaying ? "The tune plays" : "The tune is off");
        std::cout << "sound: tune "
                  << (!found        ? "missing"
                      : tunePlaying ? "playing"
                                    : "stopped")
                  << std::endl;
    } else if (key == sf::Keyboard::Escape) {
        endMainLoop();
    }
}

void SoundScreen::buttonPressed(int id, GButton* /*button*/) {
    if (id == QuitButton)
        endMainLoop();
}
