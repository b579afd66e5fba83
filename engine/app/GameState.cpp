#include "app/GameState.h"

#include <algorithm>
#include <vector>

#include "app/Game.h"
#include "gui/GElement.h"
#include "gui/GTextField.h"
#include "render/GHandler.h"

namespace {

// Every screen that exists, so that an element being destroyed leaves the lists of whichever
// screens hold it. Never destroyed: elements may still go at exit, after this file's statics.
std::vector<GameState*>& liveScreens() {
    static auto* screens = new std::vector<GameState*>();
    return *screens;
}

// Whether the element's parent adopted it and will delete it itself.
bool adoptedByParent(const GElement* element) {
    return element->parent && element->parent->owns(element);
}

void takeOutOfRendererLayers(GElement* element) {
    for (auto& elements : theRenderer.layerElements)
        elements.erase(std::remove(elements.begin(), elements.end(), element), elements.end());
}

} // namespace

GameState::GameState() {
    liveScreens().push_back(this);
    GElement::onDestroyed = &GameState::forgetEverywhere;
}

GameState::~GameState() {
    // Deleted while shown: nothing that the next key or step reaches may keep it.
    if (active && GHandler::isLive())
        GameState::leave();
    if (theGame && theGame->state == this)
        theGame->state = nullptr;
    // The screen stays among the live ones meanwhile: an element that a deletion here takes
    // with it (a button its adopted label) leaves these lists as it goes.
    for (auto& list : layers)
        while (!list.empty()) {
            GElement* element = list.front();
            // Settled before anything is deleted: a child that its parent adopted is the parent's.
            const bool adopted = element && adoptedByParent(element);
            // All its entries go at once: deleted once, however often it is listed.
            removeElement(element);
            if (!adopted)
                delete element;
        }
    // What this screen silenced and nobody deleted listens again.
    if (GHandler::isLive())
        restoreKeys();
    auto& screens = liveScreens();
    screens.erase(std::remove(screens.begin(), screens.end(), this), screens.end());
}

void GameState::enter() {
    active = true;
    for (unsigned i = 0; i < layerCount; ++i)
        for (GElement* element : layers[i])
            theRenderer.layerElements[i].push_back(element);
    restoreKeys();
    // A field this screen shares with one left earlier was silenced there: it listens here.
    for (auto& list : layers)
        for (GElement* element : list)
            if (element)
                takeBackKeys(element);
    theRenderer.keyReceivers.push_back(this);
    theRenderer.broadcast(NotifyLayout);
}

void GameState::leave() {
    active = false;
    for (auto& list : layers)
        for (GElement* element : list) {
            takeOutOfRendererLayers(element);
            if (element)
                silence(element);
        }
    theRenderer.removeReceiver(this);
}

void GameState::silence(GElement* element) {
    if (theRenderer.focusedTextField && element == theRenderer.focusedTextField)
        theRenderer.focusedTextField = nullptr;
    InputHook* hook = element;
    auto& receivers = theRenderer.keyReceivers;
    if (std::find(receivers.begin(), receivers.end(), hook) != receivers.end()) {
        receivers.erase(std::remove(receivers.begin(), receivers.end(), hook), receivers.end());
        if (std::find(silenced.begin(), silenced.end(), element) == silenced.end())
            silenced.push_back(element);
    }
    for (GElement* child : element->children)
        silence(child);
}

void GameState::takeBackKeys(GElement* element) {
    for (GameState* screen : liveScreens()) {
        auto& theirs = screen->silenced;
        const auto found = std::find(theirs.begin(), theirs.end(), element);
        if (screen == this || found == theirs.end())
            continue;
        theirs.erase(found);
        InputHook* hook = element;
        auto& receivers = theRenderer.keyReceivers;
        if (std::find(receivers.begin(), receivers.end(), hook) == receivers.end())
            receivers.push_back(element);
    }
    for (GElement* child : element->children)
        takeBackKeys(child);
}

void GameState::restoreKeys() {
    for (GElement* element : silenced)
        theRenderer.keyReceivers.push_back(element);
    silenced.clear();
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
    for (GameState* screen : liveScreens()) {
        screen->removeElement(element);
        auto& silenced = screen->silenced;
        silenced.erase(std::remove(silenced.begin(), silenced.end(), element), silenced.end());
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
