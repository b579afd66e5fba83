#pragma once

#include <iterator>

class TourPage;

// One file per page, each building one engine part into a page of its own.
TourPage* makeTextPage();    // GTextField and the clipboard
TourPage* makeListPage();    // GDropDown
TourPage* makeModelPage();   // GModel in a perspective layer
TourPage* makeCanvasPage();  // GBlock painted with the mouse
TourPage* makePostPage();    // a layer through the post pass
TourPage* makeEffectsPage(); // GFade and GVelocity
TourPage* makeAudioPage();   // the audio registry
TourPage* makeLinkPage();    // the UDP link

// One page of the tour as the list knows it.
struct TourPageEntry {
    const char* label; // its button's, along the bottom
    const char* name;  // what the tour prints when the page is shown ("page 3: Model")
    TourPage* (*make)();
};

// The tour's pages in order: the one list of them. The program makes them from it, draws the
// row of page buttons from it and prints it for scripts and tests (tarnivel-tour --pages). A
// new page is a file of its own with its make function, and one line here.
constexpr TourPageEntry tourPageList[] = {
    {"Text", "Text field", makeTextPage}, {"List", "Drop-down list", makeListPage},
    {"Model", "Model", makeModelPage},    {"Canvas", "Pixel canvas", makeCanvasPage},
    {"Post", "Post pass", makePostPage},  {"Effects", "Effects", makeEffectsPage},
    {"Audio", "Audio", makeAudioPage},    {"Link", "Link", makeLinkPage},
};
constexpr int tourPageCount = static_cast<int>(std::size(tourPageList));
