/*
 * Checks the window's GL context version and the link status of the scene and post shader
 * programs. Either check, failing, ends the program through stop, which prints the library lines,
 * flushes standard output and writes one line prefixed with the renderer's program name to
 * standard error, then exits with status 1. Both messages describe the driver by the context's
 * version and its GL_RENDERER string, through driverOffers. requireLinkedPrograms needs the
 * programs already built and theRenderer.window set.
 */
#include "app/StartupFailure.h"

#include <GL/glew.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <SFML/Graphics/RenderWindow.hpp>

#include "render/GHandler.h"
#include "services/LibraryLines.h"

namespace {

std::string glText(GLenum name) {
    const GLubyte* text = glGetString(name);
    // glGetString gives null when an error occurs, so the line says "unknown" there instead of
    // reading through a null pointer.
    return text ? reinterpret_cast<const char*>(text) : "unknown";
}

// The driver as the lines name it: its renderer and the version it gave this context.
std::string driverOffers(const sf::Window& window) {
    const sf::ContextSettings got = window.getSettings();
    return "OpenGL " + std::to_string(got.majorVersion) + "." + std::to_string(got.minorVersion) +
           " (" + glText(GL_RENDERER) + ")";
}

[[noreturn]] void stop(const std::string& line) {
    printLibraryLines();
    // Flushing standard output first keeps what it still holds ahead of the error line when both
    // streams go to the same terminal.
    std::cout.flush();
    std::cerr << theRenderer.programName << ": " << line << std::endl;
    std::exit(1);
}

// The first line of a program's link log, without its end.
std::string firstLogLine(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    // One byte more than the reported length, zero-filled, so the buffer always ends in a
    // terminator, even when the length is zero or negative.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    std::string line = log.data();
    // With no newline, find gives npos and substr keeps the whole log.
    line = line.substr(0, line.find('\n'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line.empty() ? "no reason given" : line;
}

} // namespace

void requireOpenGL33(const sf::Window& window) {
    const sf::ContextSettings got = window.getSettings();
    // For example 3.3 and 4.0 pass, while 3.2 and 2.1 reach stop.
    if (got.majorVersion > 3 || (got.majorVersion == 3 && got.minorVersion >= 3))
        return;
    stop("the graphics driver offers " + driverOffers(window) + ", and OpenGL 3.3 is needed");
}

void requireLinkedPrograms() {
    const struct {
        GLuint program;
        const char* files;
    } programs[] = {{theRenderer.sceneProgram, "Vert.shader and Frag.shader"},
                    {theRenderer.postProgram, "Vert.shader and Post.shader"}};
    for (const auto& entry : programs) {
        GLint linked = GL_FALSE;
        glGetProgramiv(entry.program, GL_LINK_STATUS, &linked);
        if (linked == GL_TRUE)
            continue;
        stop("the shader program of " + std::string(entry.files) +
             " does not link on the graphics driver, which offers " +
             driverOffers(*theRenderer.window) + " with GLSL " +
             glText(GL_SHADING_LANGUAGE_VERSION) +
             "; it needs GLSL 3.30: " + firstLogLine(entry.program));
    }
}
