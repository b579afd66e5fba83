#include "app/GameState.h"

#include "render/GHandler.h"

GameState::~GameState() {
    for (auto& list : layers)
        for (GElement*& element : list) {
            delete element;
            element = nullptr;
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
    for (auto& list : layers)
        for (GElement* element : list)
            theRenderer.removeElement(element);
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

void GameState::releaseMembers() {
    if (active)
        leave();
    theRenderer.removeReceiver(this);
    for (GElement* member : members)
        removeElement(member);
    members.clear();
}
