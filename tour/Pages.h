#pragma once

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
