// Audio: the audio registry `audio` loads a sound (decoded whole) and a music track (streamed)
// by file name and plays them by id. The listener moves left and right; both sources stand in
// front of its start, so the sound wanders to the other side.
#include <iostream>
#include <string>

#include "Pages.h"
#include "TourPage.h"
#include "app/ButtonBuilder.h"
#include "gui/GButton.h"
#include "gui/GText.h"
#include "render/DrawLayer.h"
#include "services/SAudio.h"

namespace {

enum AudioButton { PlayButton = 1, MusicButton, LeftButton, RightButton };

class AudioPage : public TourPage {
public:
    AudioPage() : TourPage("Audio: play a sound, a music, move the listener") {
        // Loading opens the audio device: the tour is silent until a button is pressed.
        sound = load(false, "Chime.wav");
        music = load(true, "Tune.wav");
        if (!missing.empty())
            setCaption("Audio: cannot read" + missing);
        audio.setLoop(music, true);
        for (int id : {sound, music})
            audio.setPosition(id, glm::vec3(0.0f, 0.0f, -2.0f));

        const char* labels[] = {"Play", "Music", "< Left", "Right >"};
        for (int i = 0; i < 4; ++i)
            addElement(makeButton(absolutePlacement, 60.0f + 175.0f * i, 90.0f, 160.0f, 44.0f,
                                  labels[i], 0.6f, 0.9f, 1.0f, this, i + 1),
                       LayerSprites, false);
        where = new GText(0);
        where->scale = 2.0f;
        where->position = glm::vec3(60.0f, 170.0f, 0.0f);
        addElement(where, LayerSprites, false);
        moveListener(0.0f);
    }

    // The id, or -1 with the file noted for the caption.
    int load(bool streamed, const std::string& fileName) {
        const std::string file = tourFiles + fileName;
        const int id = streamed ? audio.loadMusic(file) : audio.loadSound(file);
        if (id < 0)
            missing += " " + fileName;
        return id;
    }

    void buttonPressed(int id, GButton* button) override {
        if (id == PlayButton && audio.play(sound))
            std::cout << "playing the sound" << std::endl;
        if (id == MusicButton) {
            musicOn = !musicOn;
            if (musicOn ? audio.play(music) : audio.stop(music))
                std::cout << "music " << (musicOn ? "on" : "off") << std::endl;
        }
        if (id == LeftButton)
            moveListener(listenerX - 1.0f);
        if (id == RightButton)
            moveListener(listenerX + 1.0f);
        TourPage::buttonPressed(id, button);
    }

    void moveListener(float x) {
        listenerX = glm::clamp(x, -4.0f, 4.0f);
        audio.setListener(glm::vec3(listenerX, 0.0f, 0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        where->setText("Listener at x = " + std::to_string(static_cast<int>(listenerX)));
        std::cout << "listener at " << listenerX << std::endl;
    }

    std::string missing;
    int sound;
    int music;
    bool musicOn = false;
    float listenerX = 0.0f;
    GText* where; // owned through LayerSprites
};

} // namespace

TourPage* makeAudioPage() {
    return new AudioPage();
}
