/*
 * Names screens for test messages and tells from a screenshot which screen is shown: first the top
 * rows of each backdrop in Back.sprt, then the title's black field with a green pixel; anything
 * smaller than 800 by 400 is Other.
 */
#include "GameScreens.h"

#include "support/WindowPicture.h"

const char* screenName(Screen screen) {
    switch (screen) {
    case Screen::Title:
        return "title";
    case Screen::PetCare:
        return "pet-care";
    case Screen::Shop:
        return "shop";
    case Screen::Battle:
        return "battle";
    default:
        return "other";
    }
}

Screen screenShown(const sf::Image& shot) {
    if (shot.getSize().x < 800 || shot.getSize().y < 400)
        return Screen::Other;
    // Static, so the atlas is loaded only on the first call.
    static const AtlasPicture backdrops("Back.sprt");
    // The top rows of a backdrop: no sprite, bar or bubble of any screen reaches them.
    const int rows = 12;
    if (backdrops.shows(shot, "Default", 0, 0, 1, rows))
        return Screen::PetCare;
    if (backdrops.shows(shot, "Shop", 0, 0, 1, rows))
        return Screen::Shop;
    if (backdrops.shows(shot, "Battle", 0, 0, 1, rows))
        return Screen::Battle;
    const sf::Color black(0, 0, 0);
    const sf::Color startFace(0, 170, 0);
    if (near(shot.getPixel(100, 100), black) && near(shot.getPixel(200, 150), startFace))
        return Screen::Title;
    return Screen::Other;
}
