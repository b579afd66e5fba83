/*
 * Gives the GL tests one shared window and renderer, fake input, and a way to read pixels back.
 * testWindow builds the window on its first call, loads the programs, starts the renderer and
 * points its pointer and key sources at this file's testPointer and heldKeys, which
 * setTestPointer, holdKeys and releaseKeys change. GlTest's SetUp makes sure the window exists,
 * cleans the renderer and saves the slot flags; TearDown restores the flags and cleans again.
 * renderFrame and pixelAt both bind the default framebuffer first.
 */
#include "support/GlTestContext.h"

#include <GL/glew.h>

#include <algorithm>
#include <iterator>
#include <set>

#include <SFML/Graphics/RenderWindow.hpp>

#include "app/Startup.h"
#include "render/GHandler.h"
#include "render/InputState.h"

namespace {

glm::ivec2 testPointer{0, 0};
std::set<int> heldKeys;

glm::ivec2 readTestPointer(const sf::Window&) {
    return testPointer;
}
bool readHeldKey(int key) {
    return heldKeys.count(key) > 0;
}

} // namespace

sf::RenderWindow& testWindow() {
    // Never destroyed: the X connection and the GL context last until the process ends.
    static sf::RenderWindow* window = nullptr;
    if (window)
        return *window;
    window = new sf::RenderWindow;
    openGameWindow(*window);
    loadPrograms();
    startRenderer();
    setPointerSource(readTestPointer);
    setKeyStateSource(readHeldKey);
    return *window;
}

void resetRenderer() {
    for (auto& elements : theRenderer.layerElements)
        elements.clear();
    theRenderer.keyReceivers.clear();
    theRenderer.mouseReceivers.clear();
    theRenderer.pendingDeletes.clear();
    theRenderer.focusedTextField = nullptr;
    theRenderer.translation = glm::vec3(0.0f);
    theRenderer.rotationAngle = 0.0f;
    theRenderer.xAxis = glm::vec3(1.0f, 0.0f, 0.0f);
    theRenderer.yAxis = glm::vec3(0.0f, 1.0f, 0.0f);
    theRenderer.zAxis = glm::vec3(0.0f, 0.0f, 1.0f);
    theRenderer.drawPivot = glm::vec2(0.0f);
    theRenderer.pendingCount = 0;
    theRenderer.batch.clear();
    theRenderer.drawing = false;
    testPointer = glm::ivec2(0);
    heldKeys.clear();
}

void renderFrame() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    theRenderer.drawFrame();
}

glm::u8vec4 pixelAt(int x, int y) {
    glm::u8vec4 pixel(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom of the 400-pixel-high window: y = 0 reads row 399, and y =
    // 399 reads row 0.
    glReadPixels(x, 400 - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel[0]);
    return pixel;
}

void setTestPointer(int x, int y) {
    testPointer = glm::ivec2(x, y);
}

void holdKeys(std::initializer_list<int> keys) {
    heldKeys.insert(keys.begin(), keys.end());
}

void releaseKeys() {
    heldKeys.clear();
}

void GlTest::SetUp() {
    testWindow();
    resetRenderer();
    // Saved after the reset, so that TearDown can hand back every slot the test took.
    std::copy(std::begin(theRenderer.slotFree), std::end(theRenderer.slotFree), slotsBefore);
}

void GlTest::TearDown() {
    // Any slot the test marked taken becomes free again, because the flags are overwritten with
    // SetUp's copy.
    std::copy(std::begin(slotsBefore), std::end(slotsBefore), theRenderer.slotFree);
    resetRenderer();
}
