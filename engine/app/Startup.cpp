#include "app/Startup.h"

#include <GL/glew.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>
#include <SFML/Window/Event.hpp>

#ifndef _WIN32
#include <X11/Xlib.h>
#endif

#include "app/FixedStep.h"
#include "app/FrameCount.h"
#include "app/Game.h"
#include "app/LoopProbe.h"
#include "render/GHandler.h"
#include "services/LibraryLines.h"

namespace {
#ifndef _WIN32
// Set once the game's own look at the display found it fit: from then on a connection that the
// X server turns away ends the program with a clear line instead of failing the window library.
bool displayChecked = false;
// The connection of that look, held until the window is open: an X server whose last client
// leaves resets itself, and turns away the connections that come meanwhile.
Display* checkConnection = nullptr;
#endif
// Set by endMainLoop; the main loop ends at the end of the pass that sees it.
bool mainLoopEnding = false;
} // namespace

bool fullscreenKeyOn = false;

std::string displayProblem() {
#ifdef _WIN32
    return "";
#else
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return theRenderer.programName +
               ": no display to open the window on (is DISPLAY set to a running X server?)";
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return theRenderer.programName +
               ": no display to open the window on (is DISPLAY set to a running X server?)";
    // Without the GL extension the window library fails deep inside window creation.
    int opcode = 0, firstEvent = 0, firstError = 0;
    if (!XQueryExtension(display, "GLX", &opcode, &firstEvent, &firstError)) {
        XCloseDisplay(display);
        return theRenderer.programName + ": the display " + name +
               " has no OpenGL support (its X server lacks the GLX extension)";
    }
    checkConnection = display;
    displayChecked = true;
    return "";
#endif
}

#ifndef _WIN32
Display* openDisplayPatiently(const char* name, Display* (*open)(const char*)) {
    // A server that closes the connection while the X library still writes to it must fail
    // the open, not end the program with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    // A busy X server can turn a connection away for a moment: try for two seconds.
    for (int attempt = 0; attempt < 40; ++attempt) {
        if (Display* display = open(name))
            return display;
        sf::sleep(sf::milliseconds(50));
    }
    if (!displayChecked)
        return nullptr;
    // The window library would abort: say what happened and stop, with nothing to save yet.
    const char* shown = name ? name : std::getenv("DISPLAY");
    printLibraryLines();
    std::cout.flush();
    std::cerr << theRenderer.programName << ": the X server of display " << (shown ? shown : "")
              << " keeps turning the window's connection away (is it overloaded?)" << std::endl;
    std::_Exit(1);
}
#endif

void dispatchEvent(const sf::Event& event, sf::Window& window, bool& quit) {
    switch (event.type) {
    case sf::Event::Closed:
        quit = true;
        break;
    case sf::Event::Resized:
        theRenderer.resize(static_cast<int>(event.size.width), static_cast<int>(event.size.height));
        break;
    case sf::Event::LostFocus:
        windowFocused = false;
        window.setMouseCursorVisible(true);
        break;
    case sf::Event::GainedFocus:
        windowFocused = true;
        window.setMouseCursorVisible(!cursorHidden);
        break;
    case sf::Event::KeyPressed:
        if (fullscreenKeyOn && event.key.code == sf::Keyboard::F11)
            theRenderer.toggleFullscreen(!theRenderer.fullscreen);
        else
            theRenderer.keyPressed(event.key.code, true);
        break;
    case sf::Event::MouseWheelMoved:
        theRenderer.mouseWheel(event.mouseWheel.x, event.mouseWheel.y, event.mouseWheel.delta);
        break;
    case sf::Event::MouseButtonPressed:
    case sf::Event::MouseButtonReleased:
        theRenderer.mouseButton(event.mouseButton.x, event.mouseButton.y,
                                event.mouseButton.button != sf::Mouse::Left,
                                event.type == sf::Event::MouseButtonPressed);
        break;
    case sf::Event::MouseMoved:
        theRenderer.mouseMoved();
        break;
    default:
        break;
    }
}

void openGameWindow(sf::RenderWindow& window, const std::string& title, int x, int y, int width,
                    int height, bool resizable, unsigned antialiasing) {
    theRenderer.title = title;
    theRenderer.resizable = resizable;
    window.create(sf::VideoMode(static_cast<unsigned>(width), static_cast<unsigned>(height), 32),
                  sf::String(title), theRenderer.windowedStyle(),
                  sf::ContextSettings(24, 8, antialiasing, 3, 3));
#ifndef _WIN32
    // The window holds its own connection now.
    if (checkConnection)
        XCloseDisplay(checkConnection);
    checkConnection = nullptr;
#endif
    window.setPosition(sf::Vector2i(x, y));
    window.setActive(true);
    glewInit();
    theRenderer.window = &window;
}

void loadPrograms() {
    theRenderer.sceneProgram =
        theRenderer.loadProgram(engineFile("Vert.shader"), engineFile("Frag.shader"));
    theRenderer.postProgram =
        theRenderer.loadProgram(engineFile("Vert.shader"), engineFile("Post.shader"));
}

void startRenderer(int width, int height) {
    theRenderer.initGL();
    theRenderer.loadTextureSlot(0, engineFile("Font.png"), 8, 8);
    // Slot 0 holds the font; slot 1 stays unused.
    theRenderer.slotFree[0] = false;
    theRenderer.slotFree[1] = false;
    theRenderer.resize(width, height);
}

void endMainLoop() {
    mainLoopEnding = true;
}

// Until the window is closed or endMainLoop is called: the events of each pass, and one step
// with its frame whenever a step is due.
void runMainLoop(sf::RenderWindow& window, Game& game) {
    FixedStep pacer;
    sf::Clock passClock;
    bool quit = false;
    while (!quit && !mainLoopEnding) {
        const sf::Time sleep = pacer.sleepBeforePass();
        if (sleep > sf::Time::Zero)
            sf::sleep(sleep);
        const sf::Time elapsed = passClock.restart();

        sf::Event event;
        while (window.pollEvent(event))
            dispatchEvent(event, window, quit);

        if (pacer.stepDue()) {
            game.dt = pacer.takeStep();
            if (loopProbe)
                loopProbe->stepBegun();
            game.update();
            glClear(GL_COLOR_BUFFER_BIT);
            theRenderer.drawFrame();
            if (loopProbe)
                loopProbe->frameDrawn();
            window.display();
            countFramePresented();
            if (loopProbe)
                loopProbe->stepEnded();
        }
        pacer.addElapsed(elapsed);
    }
    // The next run of the loop starts afresh.
    mainLoopEnding = false;
}

bool readyForWindow() {
    const std::string problem = displayProblem();
    if (!problem.empty()) {
        std::cerr << problem << std::endl;
        return false;
    }
    windowFocused = true;
    cursorHidden = false;
    std::srand(static_cast<unsigned>(std::clock()));
    return true;
}
