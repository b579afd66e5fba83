// The renderer's set-up, its frame and its element and receiver lists. Drawing operations are
// in GHandlerDraw.cpp, input routing in GHandlerInput.cpp, texture slots in
// GHandlerTextures.cpp and shader programs in GHandlerShaders.cpp.
#include "render/GHandler.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include <GL/glu.h>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Context.hpp>
#include <SFML/Window/Mouse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "render/Geometry.h"
#include "services/LibraryLines.h"
#include "services/SReport.h"

GHandler theRenderer;
bool windowFocused = true;
bool cursorHidden = false;

namespace {
bool rendererLive = false;
}

std::string glErrorText(GLenum code) {
    if (const GLubyte* text = gluErrorString(code))
        return reinterpret_cast<const char*>(text);
    // A code the GL utility library has no text for (a lost context, say): its number.
    char number[16];
    std::snprintf(number, sizeof number, "0x%04X", static_cast<unsigned>(code));
    return std::string("GL error ") + number;
}

void logGLErrors(const char* label) {
    for (GLenum code = glGetError(); code != GL_NO_ERROR; code = glGetError())
        std::cout << "Error " << label << ": " << glErrorText(code) << std::endl;
}

GHandler::GHandler() {
    for (glm::vec3& size : textureSize)
        size = glm::vec3(0.0f);
    rendererLive = true;
}

GHandler::~GHandler() {
    rendererLive = false;
}

bool GHandler::isLive() {
    return rendererLive;
}

void GHandler::initGL() {
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &quadIndexBuffer);
    quadIndexCapacity = 0;
    glGenTextures(slotCount, slotTextures);
    std::fill(std::begin(slotFree), std::end(slotFree), true);
    frameCounter = 0;
    fieldOfView = 80.0f;
    for (GLayer& layer : layers) {
        layer = GLayer();
        layer.program = sceneProgram;
    }
    boundSlot = -1;
    pendingCount = 0;
    useProgram(sceneProgram);
    translation = glm::vec3(0.0f);
    currentColour = glm::vec4(1.0f);
    currentTexCoord = glm::vec3(0.0f);
    position.x = 0.0f;
    position.y = 0.0f;
    drawPivot = glm::vec2(0.0f);
    // The colour of vertices emitted before any element sets one.
    setColour(0.0f, 0.0f, 0.0f, 1.0f);
    fullscreen = false;
    rotationAxes(eulerRotation(glm::vec3(0.0f)), xAxis, yAxis, zAxis);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    desktopSize = glm::uvec2(desktop.width, desktop.height);
    logGLErrors("During Init");

    const auto w = static_cast<GLsizei>(width);
    const auto h = static_cast<GLsizei>(height);
    glGenTextures(1, &colourTexture);
    glBindTexture(GL_TEXTURE_2D, colourTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenTextures(1, &depthTexture);
    glBindTexture(GL_TEXTURE_2D, depthTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, w, h, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    makeFramebuffer();
}

void GHandler::makeFramebuffer() {
    glGenFramebuffers(1, &framebuffer);
    framebufferContext = sf::Context::getActiveContextId();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
    logGLErrors("During FBO setup");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GHandler::resize(int newWidth, int newHeight) {
    width = static_cast<float>(newWidth);
    height = static_cast<float>(newHeight);
    engineReport() << width << " " << height << std::endl;
    glViewport(0, 0, newWidth, newHeight);

    // The post-processing attachments are four times the window in each direction. They get
    // that size when a layer first draws through them (makePostAttachments): 40 MB at 800 by
    // 400 that a game without post-processed layers never needs.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, colourTexture);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, depthTexture);
    if (postAttachmentSize != glm::ivec2(0))
        makePostAttachments();
    glUseProgram(postProgram);
    glUniform2i(uniformsOf(postProgram).at.texSize, 4 * newWidth, 4 * newHeight);
    glUseProgram(currentProgram);
    // The window's buffers may have been made anew.
    depthWritten = true;

    broadcast(NotifyLayout);

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, boundSlot >= 0 ? slotTextures[boundSlot] : 0);
    boundSlot = -1;
}

void GHandler::broadcast(int event) {
    for (auto& elements : layerElements)
        for (std::size_t i = elements.size(); i-- > 0;)
            if (i < elements.size())
                elements[i]->notify(event, this);
}

void GHandler::setFocusedTextField(GTextField* field) {
    focusedTextField = field;
    broadcast(NotifyFocus);
}

void GHandler::makePostAttachments() {
    const glm::ivec2 size(4 * static_cast<int>(width), 4 * static_cast<int>(height));
    if (size == postAttachmentSize)
        return;
    postAttachmentSize = size;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, colourTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, depthTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, size.x, size.y, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_BYTE, nullptr);
    glActiveTexture(GL_TEXTURE0);
}

GHandler::ProgramUniforms& GHandler::uniformsOf(GLuint program) {
    for (ProgramUniforms& entry : programUniforms)
        if (entry.program == program)
            return entry;
    ProgramUniforms entry;
    entry.program = program;
    const auto find = [program](const char* name) { return glGetUniformLocation(program, name); };
    entry.at.projMatrix = find("projMatrix");
    entry.at.viewMatrix = find("viewMatrix");
    entry.at.transMatrix = find("transMatrix");
    entry.at.rotMatrix = find("rotMatrix");
    entry.at.mulCol = find("mulCol");
    entry.at.textureMap = find("textureMap");
    entry.at.frame = find("frame");
    entry.at.col = find("col");
    entry.at.depth = find("depth");
    entry.at.texSize = find("texSize");
    entry.at.picking = find("picking");
    programUniforms.push_back(entry);
    return programUniforms.back();
}

void GHandler::useProgram(GLuint program) {
    glUseProgram(program);
    currentProgram = program;
    uniformsOf(program);
    for (std::size_t i = 0; i < programUniforms.size(); ++i)
        if (programUniforms[i].program == program)
            currentUniforms = i;
}

void GHandler::applyLayer(const GLayer& layer) {
    useProgram(layer.program);
    // Each layer sends the per-draw values once more at its first draw: whatever else may have
    // used the program since, a value is never taken for sent when it was not.
    ProgramUniforms& uniforms = programUniforms[currentUniforms];
    uniforms.matricesKnown = uniforms.mulColKnown = false;
    if (layer.depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    blending = !layer.alphaTest;
    if (layer.alphaTest) {
        glDisable(GL_BLEND);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.5f);
    } else {
        glDisable(GL_ALPHA_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    const glm::mat4 projection =
        layer.perspective
            ? glm::perspectiveFov(glm::radians(fieldOfView), width, height, 0.01f, 900000.0f)
            : glm::ortho(0.0f, width / layer.scale, height / layer.scale, 0.0f, -100.0f, 100.0f);
    uploadMatrix(uniforms.at.projMatrix, projection);
    layerProjection = projection;
}

bool GHandler::depthClearNeeded(int l, bool pickPass) const {
    // Only a depth-tested draw reads or writes depth, and nothing here enables the stencil
    // test. In a frame, a post-processed layer's clear goes to the framebuffer, which binding
    // it has just cleared; its draws still count, since its copy to the screen tests depth too.
    const auto clears = [this, pickPass](int m) {
        return layers[m].clearDepth && (pickPass || !layers[m].postProcess);
    };
    if (!clears(l))
        return false;
    for (int m = l; m < layerCount; ++m) {
        if (m > l && clears(m))
            return false;
        if (layers[m].depthTest)
            return true;
    }
    // The last clear of the pass: the next pass may read the buffer before it clears, so it
    // must hold what a clear leaves.
    return depthWritten;
}

void GHandler::beginLayer(int l, bool pickPass) {
    const GLayer& layer = layers[l];
    applyLayer(layer);
    if (pickPass) {
        // A pick colour is written as it is: blending would mix it with the one under it.
        glDisable(GL_BLEND);
        blending = false;
    } else {
        ProgramUniforms& uniforms = programUniforms[currentUniforms];
        glUniform1i(uniforms.at.textureMap, 0);
        glUniform1i(uniforms.at.frame, frameCounter);
    }
    sendPicking();
    if (depthClearNeeded(l, pickPass)) {
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        depthWritten = false;
    }
    if (layer.depthTest)
        depthWritten = true;
    uploadMatrix(programUniforms[currentUniforms].at.viewMatrix, layer.view);
    layerView = layer.view;
    drawing = true;
}

void GHandler::drawFrame() {
    mouseMoved();
    ++frameCounter;
    logGLErrors("Before GHandle loop");
    glEnable(GL_MULTISAMPLE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glBindTexture(GL_TEXTURE_2D_ARRAY, boundSlot >= 0 ? slotTextures[boundSlot] : 0);

    const glm::mat4 identity(1.0f);
    for (int l = 0; l < layerCount; ++l) {
        const GLayer& layer = layers[l];
        if (layer.postProcess) {
            makePostAttachments();
            // A framebuffer is not shared between contexts: a window made anew has its own.
            if (framebufferContext != sf::Context::getActiveContextId())
                makeFramebuffer();
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        }
        beginLayer(l, false);
        // An element may delete others while it draws; walk by index and re-read the size.
        std::vector<GElement*>& elements = layerElements[l];
        for (std::size_t i = 0; i < elements.size(); ++i) {
            GElement* element = elements[i];
            setTexCoord(-1.0f, -1.0f, -1.0f);
            setTransMatrix(identity);
            setRotMatrix(identity);
            if (element->visible)
                element->draw(this);
        }
        flush();
        setColour(1.0f, 1.0f, 1.0f, 1.0f);
        if (layer.postProcess)
            drawPostPass(layer);
    }
    drawing = false;
    logGLErrors("GHandle Loop end");
    glUseProgram(0);

    // Straight from the queue, one at a time: an element whose destructor deletes another
    // queued one (a button its adopted label) takes that one out of the queue first.
    while (!pendingDeletes.empty()) {
        GElement* element = pendingDeletes.front();
        pendingDeletes.pop_front();
        delete element;
    }
}

void GHandler::drawPostPass(const GLayer& layer) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLayer post = layer;
    post.program = postProgram;
    post.scale = 1.0f;
    post.view = glm::mat4(1.0f);
    post.perspective = false;
    applyLayer(post);
    const glm::mat4 identity(1.0f);
    setTransMatrix(identity);
    setRotMatrix(identity);
    // The quad is drawn with "mulCol" white, as every batch is.
    setColour(1.0f, 1.0f, 1.0f, 1.0f);
    const ProgramUniforms& uniforms = programUniforms[currentUniforms];
    glUniform1i(uniforms.at.col, 1);
    glUniform1i(uniforms.at.depth, 2);
    uploadMatrix(uniforms.at.viewMatrix, identity);
    layerView = identity;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, colourTexture);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, depthTexture);

    const float w = width;
    const float h = height;
    setTexCoord(0.0f, 1.0f, 0.0f);
    vertex(0.0f, 0.0f, 0.0f);
    setTexCoord(0.0f, 0.0f, 0.0f);
    vertex(0.0f, h, 0.0f);
    setTexCoord(1.0f, 1.0f, 0.0f);
    vertex(w, 0.0f, 0.0f);
    setTexCoord(1.0f, 1.0f, 0.0f);
    vertex(w, 0.0f, 0.0f);
    setTexCoord(0.0f, 0.0f, 0.0f);
    vertex(0.0f, h, 0.0f);
    setTexCoord(1.0f, 0.0f, 0.0f);
    vertex(w, h, 0.0f);
    flush();
}

void GHandler::scheduleDelete(GElement* element) {
    if (element &&
        std::find(pendingDeletes.begin(), pendingDeletes.end(), element) == pendingDeletes.end())
        pendingDeletes.push_back(element);
}

void GHandler::cancelDelete(GElement* element) {
    pendingDeletes.remove(element);
}

void GHandler::removeElement(GElement* element) {
    InputHook* hook = element;
    keyReceivers.erase(std::remove(keyReceivers.begin(), keyReceivers.end(), hook),
                       keyReceivers.end());
    for (auto& elements : layerElements)
        for (std::size_t i = elements.size(); i-- > 0;)
            if (elements[i] == element)
                elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(i));
}

void GHandler::removeReceiver(InputHook* hook) {
    keyReceivers.erase(std::remove(keyReceivers.begin(), keyReceivers.end(), hook),
                       keyReceivers.end());
    mouseReceivers.erase(std::remove(mouseReceivers.begin(), mouseReceivers.end(), hook),
                         mouseReceivers.end());
}

void GHandler::toggleFullscreen(bool on) {
    if (on == fullscreen || !window)
        return;
    fullscreen = on;
    const sf::ContextSettings settings = window->getSettings();
    // Deleted in its own context, which goes with the window: the next post pass makes another.
    if (framebufferContext == sf::Context::getActiveContextId())
        glDeleteFramebuffers(1, &framebuffer);
    framebuffer = 0;
    framebufferContext = 0;
    holdLibraryLines();
    if (on) {
        const sf::Vector2u size = window->getSize();
        windowedSize = glm::uvec2(size.x, size.y);
        const sf::Vector2i place = window->getPosition();
        windowedPlace = glm::ivec2(place.x, place.y);
        window->create(sf::VideoMode(desktopSize.x, desktopSize.y, 32), title,
                       sf::Style::Fullscreen, settings);
    } else {
        window->create(sf::VideoMode(windowedSize.x, windowedSize.y, 32), title, windowedStyle(),
                       settings);
        window->setPosition(sf::Vector2i(windowedPlace.x, windowedPlace.y));
    }
    // A new window starts with the library's defaults: the vertical sync, the icon and the
    // cursor are given again.
    window->setVerticalSyncEnabled(false);
    passLibraryLines();
    if (!iconPixels.empty())
        window->setIcon(iconSize.x, iconSize.y, iconPixels.data());
    window->setMouseCursorVisible(!cursorHidden || !windowFocused);
    window->setActive(true);
    const sf::Vector2u size = window->getSize();
    resize(static_cast<int>(size.x), static_cast<int>(size.y));
}

std::uint32_t GHandler::windowedStyle() const {
    return sf::Style::Titlebar | sf::Style::Close | (resizable ? sf::Style::Resize : 0);
}

void GHandler::setCursorVisible(bool visibleNow) {
    if (window)
        window->setMouseCursorVisible(visibleNow);
    cursorHidden = !visibleNow;
}

void GHandler::setMousePosition(int x, int y) {
    if (!windowFocused)
        return;
    if (window)
        sf::Mouse::setPosition(sf::Vector2i(x, y), *window);
    pointerPosition = glm::ivec2(x, y);
}
