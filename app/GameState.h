#pragma once

#include <initializer_list>
#include <list>

#include "gui/ButtonHook.h"
#include "gui/InputHook.h"

class Game;
class GElement;

// A screen: owns its widgets in five layer lists, registers them with the renderer while it is
// current, and receives key presses and button presses.
class GameState : public virtual InputHook, public virtual ButtonHook {
public:
    static constexpr unsigned layerCount = 5;

    GameState() = default;
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;
    // Deletes every element of the layer lists.
    ~GameState() override;

    virtual void update(Game* game);
    virtual void enter();
    virtual void leave();

    // Appends the element to a layer list (it now belongs to the screen), and to the renderer
    // too when the screen is current and registerNow is set. A layer above 4 is ignored.
    void addElement(GElement* element, unsigned layer, bool registerNow);
    // Takes every occurrence of the element out of the lists; neither deletes nor unregisters.
    void removeElement(GElement* element);

    std::list<GElement*> layers[layerCount]; // owned
    bool active = false;

protected:
    // For the destructor of a screen that holds some of its elements as members: leaves the
    // renderer, and takes the members out of the lists, which the base destructor then does not
    // delete.
    void releaseMembers(std::initializer_list<GElement*> members);
};
