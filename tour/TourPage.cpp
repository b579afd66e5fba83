/*
 * The shared base of every tour page: its constructor adds the caption and the row of page
 * buttons, and its input handlers only record a wanted page in pendingPage. The switch happens in
 * update, which also steps the link once a frame, so every page keeps the link going and switches
 * pages the same way. The atlases at the end are loaded lazily and shared by all pages.
 */
#include "TourPage.h"

#include <iostream>

#include <SFML/Window/Keyboard.hpp>

#include "Pages.h"
#include "TourCreatureSprites.h"
#include "TourIconSprites.h"
#include "TourLink.h"
#include "app/ButtonBuilder.h"
#include "app/Game.h"
#include "gui/GButton.h"
#include "gui/GSpriteManager.h"
#include "gui/GText.h"
#include "render/DrawLayer.h"
#include "render/GHandler.h"

// A page's constructor reads its size to learn its own index, so each page must be pushed before
// the next one is made.
std::vector<TourPage*> tourPages;
std::string tourFiles = "../tour/files/";

namespace {

// -1 while no switch is waiting; otherwise an index already wrapped into range.
int pendingPage = -1;
// Page buttons have ids from here on; a page's own buttons use smaller ones.
const int firstPageButton = 100;
// The row of page buttons along the bottom, in units.
const float buttonLeft = 4.0f;
const float buttonStep = 99.0f;
const float buttonTop = 364.0f;
const float buttonWidth = 95.0f;
const float buttonHeight = 30.0f;

} // namespace

void showPageSoon(int index) {
    const int count = static_cast<int>(tourPages.size());
    // The added count keeps negative indices in range: with 8 pages, -1 gives (-1 + 8) % 8 = 7,
    // the last page.
    pendingPage = (index % count + count) % count;
}

glm::ivec2 pageButtonCentre(int index) {
    // Index 2 gives x = 4 + 198 + 47.5 = 249.5, truncated to 249, and y = 364 + 15 = 379.
    return glm::ivec2(
        static_cast<int>(buttonLeft + buttonStep * static_cast<float>(index) + buttonWidth / 2.0f),
        static_cast<int>(buttonTop + buttonHeight / 2.0f));
}

int pageShown() {
    for (std::size_t i = 0; i < tourPages.size(); ++i)
        if (tourPages[i]->active)
            return static_cast<int>(i);
    return -1;
}

TourPage::TourPage(const std::string& text) {
    // The pages made so far give this page's place in tourPageList; a page beyond the list gets an
    // empty name.
    const int pageNumber = static_cast<int>(tourPages.size());
    name = pageNumber < tourPageCount ? tourPageList[pageNumber].name : "";
    caption = new GText(0);
    caption->scale = 2.0f;
    caption->position = glm::vec3(8.0f, 8.0f, 0.0f);
    caption->setText(text);
    addElement(caption, LayerSprites, false);

    // The page buttons, one per page, along the bottom.
    for (int i = 0; i < tourPageCount; ++i) {
        // This page's own button is yellow, the others blue.
        const bool here = i == pageNumber;
        addElement(makeButton(absolutePlacement, buttonLeft + buttonStep * static_cast<float>(i),
                              buttonTop, buttonWidth, buttonHeight, tourPageList[i].label,
                              here ? 1.0f : 0.4f, here ? 1.0f : 0.7f, here ? 0.3f : 1.0f, this,
                              firstPageButton + i),
                   LayerSprites, false);
    }
}

TourPage::~TourPage() {
    // Leaving the receiver list keeps input from reaching a deleted page.
    theRenderer.removeReceiver(this);
}

void TourPage::keyPressed(int key) {
    // Counted from a page still to come, so that two quick presses go two pages on.
    const int from = pendingPage >= 0 ? pendingPage : pageShown();
    if (key == sf::Keyboard::PageDown)
        showPageSoon(from + 1);
    else if (key == sf::Keyboard::PageUp)
        showPageSoon(from - 1);
}

void TourPage::buttonPressed(int id, GButton* button) {
    (void)button;
    if (id >= firstPageButton)
        showPageSoon(id - firstPageButton);
}

void TourPage::update(Game* game) {
    tourLink.step();
    if (pendingPage >= 0) {
        TourPage* next = tourPages[static_cast<std::size_t>(pendingPage)];
        // Cleared before setState, so the new page does not switch again on its first update.
        pendingPage = -1;
        if (next != this)
            game->setState(next);
    }
}

void TourPage::enter() {
    GameState::enter();
    std::cout << "page " << pageShown() + 1 << ": " << name << std::endl;
}

void TourPage::setCaption(const std::string& text) {
    caption->setText(text);
    std::cout << "caption: " << text << std::endl;
}

const GSpriteManager& creatureAtlas() {
    static GSpriteManager atlas;
    // An atlas left empty by its load is loaded again on the next call.
    if (atlas.sprites.empty())
        atlas.load(tourCreatureSprite::atlasFile);
    return atlas;
}

const GSpriteManager& iconAtlas() {
    static GSpriteManager atlas;
    if (atlas.sprites.empty())
        atlas.load(tourIconSprite::atlasFile);
    return atlas;
}
