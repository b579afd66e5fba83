#pragma once

#include "app/GameState.h"

class GText;

// The one screen of the example: Space rings a chime (a sound, decoded whole), M starts and
// stops a tune (music, streamed from its file), Escape or the Quit button ends the program. A
// machine without an audio device gets -1 for both, and the screen says so and plays on. It
// prints a line for each key it answers, and nothing else.
class SoundScreen : public GameState {
public:
    SoundScreen();
    // The base class deletes the elements of the layer lists: the texts and the button. The
    // sounds stay in the engine's audio registry, which runProgram empties at the end.
    ~SoundScreen() override = default;

    void keyPressed(int key) override;
    void buttonPressed(int id, GButton* button) override;

private:
    int chime = -1; // ids in the audio registry, -1 when they could not be loaded
    int tune = -1;
    bool tunePlaying = false;
    GText* status; // owned through LayerSprites
};
