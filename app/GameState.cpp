#include "app/GameState.h"

#include <algorithm>
#include <vector>

#include "gui/GButton.h"
#include "render/GHandler.h"

namespace {

// Every screen that exists, so that an element deleted through the renderer's queue leaves
// the lists of whichever screens hold it.
std::vector<GameState*> liveScreens;

// Whether a button adopted the element and will delete it itself.
bool adoptedByButton(const GElement* element) {
    const auto* button = dynamic_cast<const GButton*>(element->parent);
    return button && button->owns(element);
}

void takeOutOfRendererLayers(GElement* element) {
    for (auto& elements : theRenderer.layerElements)
        elements.erase(std::remove(elements.begin(), elements.end(), element), elements.end());
}

} // namespace

GameState::GameState() {
    liveScreens.push_back(this);
    theRenderer.onQueuedDelete = &GameState::forgetEverywhere;
}

GameState::~GameState() {
    liveScreens.erase(std::remove(liveScreens.begin(), liveScreens.end(), this), liveScreens.end());
    // Settled before any is deleted: a child that a button adopted is the button's to delete.
    std::vector<const GElement*> adopted;
    for (auto& list : layers)
        for (GElement* element : list)
            if (element && adoptedByButton(element))
                adopted.push_back(element);
    for (auto& list : layers)
        while (!list.empty()) {
            GElement* element = list.front();
            // All its entries go at once: deleted once, however often it is listed.
            removeElement(element);
            if (element && std::find(adopted.begin(), adopted.end(), element) == adopted.end())
                delete element;
        }
}

void GameState::enter() {
    active = true;
    for (unsigned i = 0; i < layerCount; ++i)
        for (GElement* element : layers[i])
            theRenderer.layerElements[i].push_back(element);
    theRenderer.keyReceivers.push_back(this);
    theRenderer.broadcast(NotifyLayout);
}

void GameState::leave() {
    active = false;
    // Only out of the drawing: an element that listens to keys (a text field) keeps listening
    // for as long as it exists.
    for (auto& list : layers)
        for (GElement* element : list)
            takeOutOfRendererLayers(element);
    theRenderer.removeReceiver(this);
}

void GameState::addElement(GElement* element, unsigned layer, bool registerNow) {
    if (layer >= layerCount)
        return;
    layers[layer].push_back(element);
    if (active && registerNow)
        theRenderer.layerElements[layer].push_back(element);
}

void GameState::removeElement(GElement* element) {
    for (auto& list : layers)
        list.remove(element);
}

void GameState::addMembers(DrawLayer layer, std::initializer_list<GElement*> elements) {
    for (GElement* element : elements) {
        addElement(element, layer, true);
        members.push_back(element);
    }
}

void GameState::forgetEverywhere(GElement* element) {
    for (GameState* screen : liveScreens)
        screen->removeElement(element);
}

void GameState::releaseMembers() {
    if (active)
        leave();
    theRenderer.removeReceiver(this);
    for (GElement* member : members)
        removeElement(member);
    members.clear();
}
