#include "bench/BenchContext.h"

#include <GL/glew.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <unistd.h>

#include "app/Startup.h"
#include "render/GHandler.h"

namespace fs = std::filesystem;

namespace {
std::string dataCopy;

void removeDataCopy() {
    std::error_code ignored;
    if (!dataCopy.empty())
        fs::remove_all(dataCopy, ignored);
}
} // namespace

sf::RenderWindow& benchWindow() {
    // Never destroyed: the X connection and the GL context last until the process ends.
    static sf::RenderWindow* window = nullptr;
    if (window)
        return *window;
    QuietOutput quiet;
    window = new sf::RenderWindow;
    openGameWindow(*window);
    window->setVerticalSyncEnabled(false);
    loadPrograms();
    startRenderer();
    return *window;
}

void enterDataCopy() {
    std::string pattern = (fs::temp_directory_path() / "tarnivel-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    dataCopy = pattern;
    std::atexit(removeDataCopy);
    fs::copy(TARNIVEL_RUN_FOLDER, dataCopy, fs::copy_options::recursive);
    if (chdir(dataCopy.c_str()) != 0)
        throw std::runtime_error("cannot enter " + dataCopy);
}

void useSfmlState(sf::RenderWindow& window) {
    // Our generic attributes would shadow SFML's client arrays (attribute 0 is the position).
    for (GLuint location : {VertexAttribute::position, VertexAttribute::texCoord,
                            VertexAttribute::normal, VertexAttribute::colour})
        glDisableVertexAttribArray(location);
    // Binds buffer 0 and program 0 and forgets SFML's cached texture and blending.
    window.resetGLStates();
}

void useRendererState() {
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glActiveTexture(GL_TEXTURE0);
    // SFML bound its own texture: the renderer's next bind must really bind.
    theRenderer.boundSlot = -1;
    glUseProgram(theRenderer.sceneProgram);
    theRenderer.currentProgram = theRenderer.sceneProgram;
}

QuietOutput::QuietOutput() : kept(std::cout.rdbuf(swallowed.rdbuf())) {}

QuietOutput::~QuietOutput() {
    std::cout.rdbuf(kept);
}

std::vector<std::uint8_t> readWindowPixels() {
    std::vector<std::uint8_t> pixels(800 * 400 * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 800, 400, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void saveWindowPicture(const std::vector<std::uint8_t>& pixels, const std::string& file) {
    sf::Image image;
    image.create(800, 400, pixels.data());
    // Opaque, so that a viewer shows the picture on black as the window does.
    for (unsigned y = 0; y < 400; ++y)
        for (unsigned x = 0; x < 800; ++x) {
            sf::Color pixel = image.getPixel(x, y);
            pixel.a = 255;
            image.setPixel(x, y, pixel);
        }
    // GL rows count from the bottom.
    image.flipVertically();
    image.saveToFile(file);
}
