#pragma once

/// \file
/// GameState, a screen.

#include <initializer_list>
#include <list>
#include <vector>

#include "gui/ButtonHook.h"
#include "gui/InputHook.h"
#include "render/DrawLayer.h"

class Game;
class GElement;

/// A screen: owns its widgets in five layer lists, registers them with the renderer while it is
/// current, and receives key presses and button presses.
///
/// Who deletes what: the screen deletes the elements of its layer lists when it is destroyed,
/// each once, except a child that its parent adopted (GElement::adoptChild): that one is the
/// parent's, which deletes it, even when the screen lists it too. An element that is destroyed
/// any other way (through the renderer's queue, by a parent that adopted it, directly, as a
/// member of a screen) leaves the lists of every screen as it goes.
class GameState : public virtual InputHook, public virtual ButtonHook {
public:
    /// As many layer lists as there are draw layers.
    static constexpr unsigned layerCount = drawLayerCount;

    /// Joins the screens that exist, so that a destroyed element leaves this one's lists too.
    GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;
    /// Deletes every element of the layer lists but those that their parent adopted. A screen
    /// deleted while it is current leaves first (leave), and theGame shows no screen afterwards.
    ~GameState() override;

    /// Once per fixed step while the screen is current (Game::update), with game->dt the step's
    /// length in seconds. Does nothing unless overridden.
    virtual void update(Game* /*game*/) {}
    /// Registers the elements and the screen, and gives back the keys to the elements that
    /// leaving took them from: this screen's leave, or another's that lists them too. The
    /// elements are appended to the renderer's layers in list order, the screen to its key
    /// receivers, and every registered element is laid out again.
    virtual void enter();
    /// Takes the screen and its elements out of the renderer. Its elements and their children
    /// that listen to keys (text fields) stop listening until the screen is entered again, and
    /// one of them that holds the keyboard focus loses it.
    virtual void leave();

    /// Appends the element to a layer list (it now belongs to the screen), and to the renderer
    /// too when the screen is current and registerNow is set. A layer above LayerOverlay is
    /// ignored.
    void addElement(GElement* element, unsigned layer, bool registerNow);
    /// Takes every occurrence of the element out of the lists; neither deletes nor unregisters.
    void removeElement(GElement* element);
    /// Takes the element out of the lists of every screen that exists, and out of what they
    /// hold to give back the keys; every element that is destroyed goes through this.
    static void forgetEverywhere(GElement* element);

    /// Indexed by DrawLayer. Owned, but for the screen's members (addMembers), which the lists only
    /// hold.
    std::list<GElement*> layers[layerCount];
    /// True from enter to leave: the screen is current.
    bool active = false;

protected:
    /// For the elements a screen holds as members: appends them to a layer list in this order,
    /// as addElement does, and remembers them for releaseMembers.
    void addMembers(DrawLayer layer, std::initializer_list<GElement*> elements);
    /// For the destructor of a screen with members: leaves the renderer and takes the members
    /// out of the lists, which the base destructor then does not delete.
    void releaseMembers();

private:
    /// Takes the element and its children out of the key receivers, remembering them in
    /// silenced, and takes the focus from it.
    void silence(GElement* element);
    /// Makes the silenced elements key receivers again, and forgets them.
    void restoreKeys();
    /// Makes the element and its children key receivers again where another screen silenced
    /// them, and takes them off that screen's silenced list.
    void takeBackKeys(GElement* element);

    std::vector<GElement*> members;  ///< not owned: fields of the screen, also in the lists above
    std::vector<GElement*> silenced; ///< not owned: the key receivers that leave took out
};
