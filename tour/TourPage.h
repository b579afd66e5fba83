#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/GameState.h"

class GSpriteManager;
class GText;

// One page of the tour: a screen (GameState) with a caption in the bitmap font along the top and
// the row of page buttons along the bottom. Page Up and Page Down, or a page button, show
// another page. The page's own elements go into LayerBackdrop unless it says otherwise; the caption
// and the buttons are in LayerSprites.
class TourPage : public GameState {
public:
    // The page takes the next place in tourPageList, and its name from there.
    explicit TourPage(const std::string& caption);
    ~TourPage() override;

    // Pages that override these call them too: the base switches pages and keeps the link going.
    void keyPressed(int key) override;
    void buttonPressed(int id, GButton* button) override;
    void update(Game* game) override;
    void enter() override;

    // Replaces the caption, to tell what went wrong on this page (a missing file, say), and
    // prints it.
    void setCaption(const std::string& text);

    std::string name;
    GText* caption; // owned through LayerSprites
};

// The tour's pages, made from tourPageList in its order; main fills it once the engine is
// started, and deletes them.
extern std::vector<TourPage*> tourPages;
// The centre of the page's button in the row along the bottom, in window pixels (the window
// is 800 by 400, a unit a pixel).
glm::ivec2 pageButtonCentre(int index);
// Shows the page at the next step (an index wraps round). Switching inside an input call would
// hand the same key or click to the new page as well.
void showPageSoon(int index);
// The number of the page shown, 0 for the first.
int pageShown();

// The game's atlases, loaded once on first use (each takes a texture slot).
const GSpriteManager& creatureAtlas();
const GSpriteManager& iconAtlas();

// Where the tour reads its own files: a folder name ending in "/".
extern std::string tourFiles;
