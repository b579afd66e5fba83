#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/GameProcess.h"
#include "support/TestFiles.h"

// Last: the X headers define names such as None and Bool as macros.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace {

// Whether the cursor that X shows now has not one pixel to see.
bool cursorIsClear() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    bool clear = false;
    if (XFixesCursorImage* image = XFixesGetCursorImage(display)) {
        clear = true;
        for (int i = 0; i < image->width * image->height; ++i)
            clear = clear && (image->pixels[i] >> 24 & 255) == 0;
        XFree(image);
    }
    XCloseDisplay(display);
    return clear;
}

TEST(ProgramTest, WithoutADisplayAProgramStopsWithOneClearLine) {
    TempDir dir;
    const ShellOutcome outcome = runShell("cd " + dir.path + " && env -u DISPLAY " +
                                          std::string(TARNIVEL_SHUTDOWN_PROGRAM) + " none none");
    EXPECT_EQ(outcome.status, 1);
    // The program's own last line follows: runProgram left nothing behind.
    EXPECT_EQ(outcome.output,
              "shutdown: no display to open the window on (is DISPLAY set to a running X "
              "server?)\nshutdown: left 0 0 closed\n");
}

// Quiet, a start that fails still says why, with what the window library said as it made the
// context: a driver told to offer less than OpenGL 3.3, as an old card does.
TEST(ProgramTest, AQuietProgramsFailedStartSaysWhyWithTheWindowLibrarysLines) {
    GameProcess::Launch launch;
    launch.program = TARNIVEL_SHUTDOWN_PROGRAM;
    launch.arguments = {"none", "none"};
    launch.environment = {"MESA_GL_VERSION_OVERRIDE=3.0"};
    GameProcess program(launch);
    EXPECT_EQ(program.waitForExit(60.0), 1) << program.errors();
    EXPECT_EQ(program.output(), "");
    const std::string errors = program.errors();
    EXPECT_EQ(errors.rfind("Warning: The created OpenGL context does not fully meet the settings "
                           "that were requested\n",
                           0),
              0u)
        << errors;
    EXPECT_NE(errors.find("\nCreated: version = 3.0 ;"), std::string::npos) << errors;
    const std::size_t lastLine = errors.rfind('\n', errors.size() - 2) + 1;
    EXPECT_EQ(errors.substr(lastLine).rfind("shutdown: the graphics driver offers OpenGL 3.0 (", 0),
              0u)
        << errors;
}

// Ended with sounds playing and the link bound, a program leaves nothing to the globals'
// destructors after main: through endMainLoop or the window's close, with an audio device or
// without one, again and again, it ends with status 0, the registry empty and the link closed.
TEST(ProgramTest, ShutdownFreesTheSoundsAndTheLinkWhileTheLibrariesAreWhole) {
    const std::string sounds = sourceDir() + "/examples/sound/data/";
    struct Case {
        const char* drivers; // OpenAL's outputs: null plays into nothing, none finds no device
        bool closeWindow;
    };
    const Case cases[] = {{"null", false}, {"null", true}, {"none", false}, {"none", true}};
    for (int round = 0; round < 3; ++round)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.drivers) + (c.closeWindow ? ", closed" : ", Escape"));
            GameProcess::Launch launch;
            launch.program = TARNIVEL_SHUTDOWN_PROGRAM;
            launch.arguments = {sounds + "Chime.wav", sounds + "Tune.wav"};
            launch.environment = {std::string("ALSOFT_DRIVERS=") + c.drivers};
            GameProcess program(launch);
            ASSERT_TRUE(program.waitForWindow()) << program.errors();
            ASSERT_TRUE(program.waitForOutput("shutdown: playing ")) << program.errors();
            if (c.closeWindow)
                program.closeWindow();
            else
                program.key("Escape");
            EXPECT_EQ(program.waitForExit(), 0) << program.errors();
            EXPECT_NE(program.output().find("shutdown: left 0 0 closed\n"), std::string::npos)
                << program.output();
            EXPECT_EQ(program.errors().find("Sanitizer"), std::string::npos) << program.errors();
        }
}

// F11 makes the window anew, filling the screen and then back. Each new window has the icon,
// the hidden cursor and the post-processed layer, drawn through a framebuffer of its own
// context; back, it has its place, its size and its border (or none), as it had. Quiet, the
// program says nothing all the while.
TEST(ProgramTest, F11MakesTheWindowAnewWithWhatWasSetOnIt) {
    const std::string iconFile = sourceDir() + "/packaging/icons/tarnivel-64.png";
    const sf::Vector2u screen(screenSize().x, screenSize().y);
    const sf::Vector2u windowed(320, 200);
    for (const std::string border : {"resizable", "fixed"}) {
        SCOPED_TRACE(border);
        GameProcess::Launch launch;
        launch.program = TARNIVEL_WINDOW_PROGRAM;
        launch.arguments = {iconFile, border};
        GameProcess program(launch);
        ASSERT_TRUE(program.waitForWindow()) << program.errors();
        ASSERT_TRUE(program.waitForFrames(2)) << program.errors();
        const std::vector<unsigned long> icon = windowIcons(program.window);
        ASSERT_EQ(icon.size(), 2u + 64u * 64u) << "the program's icon";
        const std::string hints = sizeHints(program.window);
        EXPECT_EQ(hints.find("program specified maximum size: 320 by 200") != std::string::npos,
                  border == "fixed")
            << hints;
        // Inside every window the program will have, where the keys go: each new window is made
        // under the pointer, which never enters it, so no focus change hides the cursor for it.
        program.moveTo(100, 100);
        for (int toggles = 0; toggles <= 2; ++toggles) {
            SCOPED_TRACE(toggles);
            const bool full = toggles == 1;
            if (toggles > 0) {
                program.key("F11");
                ASSERT_TRUE(program.waitForNewWindow());
            }
            // Red windowed, green fullscreen: the layer as the new window's frames draw it.
            const sf::Vector2u size = full ? screen : windowed;
            const sf::Color colour = full ? sf::Color::Green : sf::Color::Red;
            EXPECT_TRUE(program.waitForPicture([&](const sf::Image& shot) {
                return shot.getSize() == size && shot.getPixel(size.x / 2, size.y / 2) == colour &&
                       shot.getPixel(1, 1) == colour;
            })) << "the post-processed layer";
            EXPECT_EQ(windowIcons(program.window), icon);
            EXPECT_TRUE(cursorIsClear()) << "the cursor shows";
            if (!full) {
                const sf::Vector2i place = windowPlace(program.window);
                EXPECT_EQ(place.x, 30);
                EXPECT_EQ(place.y, 40);
                EXPECT_EQ(sizeHints(program.window), hints);
            }
        }
        program.key("Escape");
        EXPECT_EQ(program.waitForExit(), 0) << program.errors();
        EXPECT_EQ(program.output(), "");
        EXPECT_EQ(program.errors(), "");
    }
}

} // namespace
