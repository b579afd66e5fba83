#pragma once

#include <initializer_list>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "render/GHandler.h"

namespace sf {
class RenderWindow;
}

// The one 800 by 400 window of the test process, made on first use, with the renderer started
// as the game starts it: both programs, initGL, the font in slot 0, slots 0 and 1 taken, and
// the size 800 by 400.
sf::RenderWindow& testWindow();

// Empties the renderer's lists and resets its drawing state, so a test starts from a clean
// renderer. Slots stay as they are.
void resetRenderer();

// Clears the colour buffer and draws one frame into the back buffer, as the main loop does.
void renderFrame();

// The pixel at window pixel (x, y), counted from the top-left corner, of the back buffer.
glm::u8vec4 pixelAt(int x, int y);

// The pointer position and the held keys that the renderer and the screens read.
void setTestPointer(int x, int y);
void holdKeys(std::initializer_list<int> keys);
void releaseKeys();

// A test that draws: the window exists and the renderer is clean before and after it. The
// texture slots a test takes are given back after it, so that any number of tests fit in the
// renderer's slots.
class GlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    bool slotsBefore[GHandler::slotCount] = {};
};
