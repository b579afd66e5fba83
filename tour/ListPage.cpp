// Drop-down list: a GDropDown of three colours. A press opens it, a press on a row chooses that
// colour and closes it, and the pet takes the colour chosen.
#include <iostream>

#include "Pages.h"
#include "TourCreatureSprites.h"
#include "TourPage.h"
#include "gui/GDropDown.h"
#include "gui/GSprite.h"
#include "gui/GSpriteManager.h"
#include "render/DrawLayer.h"

namespace {

struct Choice {
    const char* name;
    glm::vec3 colour;
};
const Choice choices[] = {
    {"Rose", {1.0f, 0.45f, 0.55f}}, {"Moss", {0.45f, 0.85f, 0.3f}}, {"Sky", {0.4f, 0.65f, 1.0f}}};

class ListPage : public TourPage {
public:
    ListPage() : TourPage("Drop-down list: choose the pet's colour") {
        // The pet: its body, tinted, and its face over it, four times their size.
        body = new GSprite(scaledCopy(creatureAtlas().get(tourCreatureSprite::body), 4.0f));
        body->position = glm::vec3(480.0f, 120.0f, 0.0f);
        addElement(body, LayerBackdrop, false);
        GSprite* face =
            new GSprite(scaledCopy(creatureAtlas().get(tourCreatureSprite::face), 4.0f));
        face->position = body->position;
        addElement(face, LayerBackdrop, false);

        // In LayerSprites, so that the open list lies over everything in LayerBackdrop.
        list = new GDropDown();
        list->position = glm::vec3(120.0f, 100.0f, 0.0f);
        list->width = 200.0f;
        list->height = 30.0f;
        list->setColour(0.2f, 0.25f, 0.45f, 1.0f);
        for (const Choice& choice : choices)
            list->addItem(choice.name);
        list->selected = choices[0].name;
        addElement(list, LayerSprites, false);
        show(choices[0]);
    }

    void update(Game* game) override {
        if (list->getSelected() != chosen)
            for (const Choice& choice : choices)
                if (list->getSelected() == choice.name)
                    show(choice);
        TourPage::update(game);
    }

    void show(const Choice& choice) {
        chosen = choice.name;
        body->setColour(choice.colour.r, choice.colour.g, choice.colour.b, 1.0f);
        std::cout << "chosen: " << chosen << std::endl;
    }

    GDropDown* list; // owned through LayerSprites
    GSprite* body;   // owned through LayerBackdrop
    std::string chosen;
};

} // namespace

TourPage* makeListPage() {
    return new ListPage();
}
