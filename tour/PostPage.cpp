// Post pass: while this page is shown, LayerBackdrop is drawn into the renderer's framebuffer and
// reaches the screen through the post program (Post.shader). Its "effect" uniform, which only
// this page sets, turns the plain copy into grey with dark scan lines. The caption and the
// buttons in LayerSprites are not post-processed.
#include <iostream>

#include <SFML/Window/Keyboard.hpp>

#include "Pages.h"
#include "TourCreatureSprites.h"
#include "TourPage.h"
#include "app/ButtonBuilder.h"
#include "gui/GButton.h"
#include "gui/GForm.h"
#include "gui/GSprite.h"
#include "gui/GSpriteManager.h"
#include "render/DrawLayer.h"
#include "render/GHandler.h"

namespace {

const DrawLayer postLayer = LayerBackdrop;
const int effectButton = 1;

class PostPage : public TourPage {
public:
    PostPage() : TourPage("Post pass: LayerBackdrop through Post.shader, E switches") {
        // Something colourful to see the effect on: three bars and the pet.
        const glm::vec3 bars[] = {{0.9f, 0.2f, 0.2f}, {0.2f, 0.8f, 0.3f}, {0.25f, 0.4f, 0.95f}};
        for (int i = 0; i < 3; ++i) {
            GForm* bar = new GForm();
            bar->position = glm::vec3(300.0f + 150.0f * i, 70.0f, 0.0f);
            bar->width = 130.0f;
            bar->height = 270.0f;
            bar->setColour(bars[i].r, bars[i].g, bars[i].b, 1.0f);
            addElement(bar, postLayer, false);
        }
        GSprite* body =
            new GSprite(scaledCopy(creatureAtlas().get(tourCreatureSprite::body), 4.0f));
        body->position = glm::vec3(461.0f, 130.0f, 0.0f);
        body->setColour(1.0f, 0.85f, 0.4f, 1.0f);
        addElement(body, postLayer, false);
        GSprite* face =
            new GSprite(scaledCopy(creatureAtlas().get(tourCreatureSprite::face), 4.0f));
        face->position = body->position;
        addElement(face, postLayer, false);

        addElement(makeButton(absolutePlacement, 60.0f, 150.0f, 180.0f, 50.0f, "Effect", 1.0f, 0.6f,
                              0.9f, this, effectButton),
                   LayerSprites, false);
    }

    void enter() override {
        theRenderer.layers[postLayer].postProcess = true;
        TourPage::enter();
    }

    void leave() override {
        TourPage::leave();
        theRenderer.layers[postLayer].postProcess = false;
    }

    void keyPressed(int key) override {
        if (key == sf::Keyboard::E)
            switchEffect();
        TourPage::keyPressed(key);
    }

    void buttonPressed(int id, GButton* button) override {
        if (id == effectButton)
            switchEffect();
        TourPage::buttonPressed(id, button);
    }

    // A uniform keeps its value in its program: set it once, outside the frame.
    void switchEffect() {
        effect = !effect;
        glUseProgram(theRenderer.postProgram);
        glUniform1i(glGetUniformLocation(theRenderer.postProgram, "effect"), effect ? 1 : 0);
        glUseProgram(theRenderer.currentProgram);
        std::cout << "post effect: " << (effect ? "on" : "off") << std::endl;
    }

    bool effect = false;
};

} // namespace

TourPage* makePostPage() {
    return new PostPage();
}
