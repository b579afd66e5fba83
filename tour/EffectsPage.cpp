// Effects: "Fade" adds a GFade message that fades out and deletes itself after two seconds;
// "Drift" adds a GVelocity icon that moves by a fixed step every frame and is deleted once it
// has left the window. The counter shows how many of them are alive.
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "Pages.h"
#include "TourIconSprites.h"
#include "TourPage.h"
#include "app/ButtonBuilder.h"
#include "gui/GButton.h"
#include "gui/GFade.h"
#include "gui/GSprite.h"
#include "gui/GSpriteManager.h"
#include "gui/GText.h"
#include "gui/GVelocity.h"
#include "render/DrawLayer.h"

namespace {

enum EffectButton { FadeButton = 1, DriftButton = 2 };
const int fadeFrames = 120;

// A message that lives fadeFrames + 1 frames, its text growing fainter; the fade adopted its
// text, which goes with it when it deletes itself.
class FadingMessage : public GFade {
public:
    explicit FadingMessage(const std::string& words) : label(new GText(0)) {
        lifetime = fadeFrames;
        label->scale = 3.0f;
        label->setText(words);
        adoptChild(label);
    }

    void draw(GHandler* renderer) override {
        label->setColour(1.0f, 0.9f, 0.5f, static_cast<float>(lifetime + 1) / (fadeFrames + 1));
        GFade::draw(renderer);
    }

    GText* label; // adopted
};

// An icon that drifts with its GVelocity, which adopted it.
GVelocity* makeDrifter(const GSprite& look) {
    auto* drifter = new GVelocity();
    drifter->adoptChild(new GSprite(look));
    return drifter;
}

class EffectsPage : public TourPage {
public:
    EffectsPage() : TourPage("Effects: GFade messages, GVelocity icons") {
        addElement(makeButton(absolutePlacement, 60.0f, 80.0f, 160.0f, 44.0f, "Fade", 1.0f, 0.9f,
                              0.5f, this, FadeButton),
                   LayerSprites, false);
        addElement(makeButton(absolutePlacement, 60.0f, 140.0f, 160.0f, 44.0f, "Drift", 0.5f, 1.0f,
                              0.8f, this, DriftButton),
                   LayerSprites, false);
        counter = new GText(0);
        counter->scale = 2.0f;
        counter->position = glm::vec3(60.0f, 320.0f, 0.0f);
        addElement(counter, LayerSprites, false);
        // The messages are children this holder adopted: a fade that deletes itself leaves it,
        // and those still fading when the tour closes go with it.
        messages = new GElement();
        addElement(messages, LayerBackdrop, false);
        count(0);
    }

    void buttonPressed(int id, GButton* button) override {
        if (id == FadeButton) {
            auto* message = new FadingMessage("Hello " + std::to_string(++made));
            message->position =
                glm::vec3(260.0f + std::rand() % 300, 60.0f + std::rand() % 240, 0.0f);
            messages->adoptChild(message);
        } else if (id == DriftButton) {
            const char* names[] = {tourIconSprite::food, tourIconSprite::dolla,
                                   tourIconSprite::sword, tourIconSprite::shield};
            GVelocity* drifter = makeDrifter(scaledCopy(iconAtlas().get(names[made++ % 4]), 2.0f));
            drifter->position = glm::vec3(500.0f, 200.0f, 0.0f);
            // Six units a frame in a random direction: out of the window within two seconds.
            const float heading = glm::radians(static_cast<float>(std::rand() % 360));
            drifter->velocity = 6.0f * glm::vec3(std::cos(heading), std::sin(heading), 0.0f);
            drifters.push_back(drifter);
            addElement(drifter, LayerBackdrop, true);
        }
        TourPage::buttonPressed(id, button);
    }

    void update(Game* game) override {
        // An icon out of the window is done: this page deletes it.
        for (std::size_t i = drifters.size(); i-- > 0;) {
            const glm::vec3 at = drifters[i]->position;
            if (at.x < -40.0f || at.x > 840.0f || at.y < -40.0f || at.y > 440.0f) {
                removeElement(drifters[i]);
                delete drifters[i];
                drifters.erase(drifters.begin() + static_cast<long>(i));
            }
        }
        count(static_cast<int>(messages->children.size() + drifters.size()));
        TourPage::update(game);
    }

    void count(int live) {
        if (live == shown)
            return;
        shown = live;
        counter->setText("Live elements: " + std::to_string(live));
        std::cout << "live elements: " << live << std::endl;
    }

    GText* counter;                   // owned through LayerSprites
    GElement* messages;               // owned through LayerBackdrop; its children delete themselves
    std::vector<GVelocity*> drifters; // owned through LayerBackdrop
    int made = 0;
    int shown = -1;
};

} // namespace

TourPage* makeEffectsPage() {
    return new EffectsPage();
}
