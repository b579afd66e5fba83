#pragma once

/// \file
/// GSpriteManager, a sprite atlas read from a ".sprt" description.

#include <list>
#include <string>
#include <utility>

#include "gui/GSprite.h"

/// One sprite atlas: an image in a texture slot and its named rectangles, read from a ".sprt"
/// description. The stored sprites are templates; they are never registered for drawing.
class GSpriteManager {
public:
    /// An empty atlas.
    GSpriteManager() = default;
    GSpriteManager(const GSpriteManager&) = delete;
    GSpriteManager& operator=(const GSpriteManager&) = delete;
    virtual ~GSpriteManager() = default;

    /// Reads the description and loads its image into a new texture slot, printing the slot's
    /// number, and keeps a template sprite for each record. An image's relative path is taken
    /// from the description's folder. An empty description (a missing one is created
    /// empty), or no free slot, leaves the atlas empty. A description too short to hold its
    /// header (three values), or whose first two values are not numbers, ends the program with
    /// status 67 and one line that says so, as a picture that cannot be loaded does. Each load
    /// takes another slot, and a slot is never given back: load an atlas once.
    void load(const std::string& file);
    /// A copy of the first sprite of that name, or a blank 0 by 0 sprite when there is none.
    GSprite get(const std::string& name) const;

    /// The templates and their names, in the description's order.
    std::list<std::pair<std::string, GSprite>> sprites;
};
