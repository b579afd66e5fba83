/*
 * Checks the shader programs that the global renderer builds, using the GL context from the GlTest
 * fixture. It covers which attribute locations and uniform types the scene and post programs
 * expose, and whether untextured geometry reaches the framebuffer in its exact colour. It also
 * checks how loadProgram and compileShader report their work on stdout and stderr. Missing or
 * empty shader files are death tests that must exit with a fixed status, and they use a folder
 * shared with the child process through the environment. A read-only shader file is compiled under
 * a lowered effective user when the tests run as root.
 */
#include <GL/glew.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "render/GHandler.h"
#include "support/GlTestContext.h"
#include "support/TestFiles.h"

namespace {

using ShaderTest = GlTest;

TEST_F(ShaderTest, TheScenesProgramServesTheAttributeLocations) {
    // Locations are looked up by name, because active-attribute indices need not equal locations;
    // the map returns 0 for a location the program lacks, so a missing attribute fails its check.
    const GLuint program = theRenderer.sceneProgram;
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_ATTRIBUTES, &count);
    std::map<GLint, GLenum> locations;
    for (GLint i = 0; i < count; ++i) {
        char name[64];
        GLint size;
        GLenum type;
        // A null length pointer is accepted, and the name comes back null-terminated within the
        // buffer.
        glGetActiveAttrib(program, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type,
                          name);
        locations[glGetAttribLocation(program, name)] = type;
    }
    EXPECT_EQ(locations[0], static_cast<GLenum>(GL_FLOAT_VEC3));
    EXPECT_EQ(locations[8], static_cast<GLenum>(GL_FLOAT_VEC4));
    EXPECT_EQ(locations[3], static_cast<GLenum>(GL_FLOAT_VEC4));
}

TEST_F(ShaderTest, UniformsHaveTheirTypes) {
    // typeOf scans every active uniform by name and returns 0 when none matches; no GL type
    // constant is 0, so a uniform that is inactive or renamed fails rather than passes.
    const auto typeOf = [](GLuint program, const char* wanted) -> GLenum {
        GLint count = 0;
        glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
        for (GLint i = 0; i < count; ++i) {
            char name[64];
            GLint size;
            GLenum type;
            glGetActiveUniform(program, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type,
                               name);
            if (std::string(name) == wanted)
                return type;
        }
        return 0;
    };
    const GLuint scene = theRenderer.sceneProgram;
    const GLuint post = theRenderer.postProgram;
    // Each matrix is checked in both programs, and the streamed name shows which one failed.
    for (const char* matrix : {"projMatrix", "viewMatrix", "transMatrix", "rotMatrix"}) {
        EXPECT_EQ(typeOf(scene, matrix), static_cast<GLenum>(GL_FLOAT_MAT4)) << matrix;
        EXPECT_EQ(typeOf(post, matrix), static_cast<GLenum>(GL_FLOAT_MAT4)) << matrix;
    }
    EXPECT_EQ(typeOf(scene, "mulCol"), static_cast<GLenum>(GL_FLOAT_VEC4));
    EXPECT_EQ(typeOf(scene, "textureMap"), static_cast<GLenum>(GL_SAMPLER_2D_ARRAY));
    EXPECT_EQ(typeOf(post, "col"), static_cast<GLenum>(GL_SAMPLER_2D));
    EXPECT_EQ(typeOf(post, "texSize"), static_cast<GLenum>(GL_INT_VEC2));
}

// Draws 256 adjacent columns, each 2 pixels wide and 10 high, each in its own colour; every
// channel is n/255, so the written pixel must round back to exactly n, and any change to the
// colour on the way shows as a mismatch.
TEST_F(ShaderTest, UntexturedGeometryIsWrittenInExactlyItsColour) {
    struct Strip : GElement {
        void draw(GHandler* renderer) override {
            // The texture coordinate is set once before the loop, so every vertex after it carries
            // it.
            renderer->setTexCoord(-1.0f, -1.0f, 5.0f);
            for (int i = 0; i < 256; ++i) {
                // Blue steps by 7 modulo 256, so it differs from the red and green ramps; i = 40
                // gives (40, 215, 24).
                renderer->setColour(i / 255.0f, (255 - i) / 255.0f, (i * 7 % 256) / 255.0f, 1.0f);
                const float x = 2.0f * i;
                // Two triangles cover x to x + 2 by 0 to 10; for i = 3 that is x from 6 to 8, and
                // the sampled pixel (6, 5) lies inside.
                renderer->vertex(x + 2, 0, 0);
                renderer->vertex(x, 0, 0);
                renderer->vertex(x, 10, 0);
                renderer->vertex(x + 2, 0, 0);
                renderer->vertex(x, 10, 0);
                renderer->vertex(x + 2, 10, 0);
            }
        }
    } strip;
    // Replaces layer 1's whole element list, so only the strip is drawn in this frame.
    theRenderer.layerElements[1] = {&strip};
    renderFrame();
    // ASSERT stops at the first wrong column, and the streamed i names it.
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(pixelAt(2 * i, 5), glm::u8vec4(i, 255 - i, i * 7 % 256, 255)) << i;
}

TEST_F(ShaderTest, LoadingPrintsTheSourcesAndShaderNames) {
    testing::internal::CaptureStdout();
    const GLuint program = theRenderer.loadProgram("Vert.shader", "Frag.shader");
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string vert = readFile("Vert.shader");
    const std::string frag = readFile("Frag.shader");
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
    // Each source is printed behind a SOURCE line, vertex first, then GVERT= and FRAG= with the
    // two shader ids; sscanf returning 2 shows that both ids parse.
    const std::string prefix = "SOURCE:\n" + vert + "\nSOURCE:\n" + frag + "\nGVERT=";
    EXPECT_EQ(out.substr(0, prefix.size()), prefix);
    unsigned vs = 0, fs = 0;
    EXPECT_EQ(std::sscanf(out.c_str() + prefix.size(), "%u\nFRAG=%u\n", &vs, &fs), 2);
    // glIsShader is false for ids that never named a shader or were fully deleted, so the printed
    // numbers must be live shader objects.
    EXPECT_TRUE(glIsShader(vs));
    EXPECT_TRUE(glIsShader(fs));
    // The files are written back with their own bytes.
    EXPECT_EQ(readFile("Vert.shader"), vert);
    EXPECT_EQ(readFile("Frag.shader"), frag);
}

TEST_F(ShaderTest, ACompileFailureIsReportedAndTheProgramStillReturned) {
    TempDir dir;
    // The body is invalid GLSL, so compiling fails even though the file reads normally.
    writeFile(dir.file("bad.vert"), "#version 330\nvoid main() { this is not glsl }\n");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const GLuint program = theRenderer.loadProgram(dir.file("bad.vert"), "Frag.shader");
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    // A failed compile does not stop loadProgram: it still creates and returns a program, and only
    // the link status shows the failure.
    EXPECT_NE(program, 0u);
    // rfind with start position 0 can only match at the very start, so the stderr report must
    // begin with this header.
    EXPECT_EQ(err.rfind("Compile failure in vertex shader:\n", 0), 0u) << err;
    EXPECT_NE(out.find("GVERT="), std::string::npos);
    EXPECT_NE(out.find("FRAG="), std::string::npos);
    GLint linked = 1;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_FALSE);

    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    // The same bad source is compiled as a geometry shader, so the header must name the stage
    // passed in, not the file.
    theRenderer.compileShader(GL_GEOMETRY_SHADER, dir.file("bad.vert"));
    EXPECT_EQ(
        testing::internal::GetCapturedStderr().rfind("Compile failure in geometry shader:\n", 0),
        0u);
    // Only ends the stdout capture; the text is discarded.
    testing::internal::GetCapturedStdout();
}

// A death test's statement runs in a fresh start of this program, which makes its own temporary
// folders; the folder to use is handed down through the environment.
std::string folderSharedWithDeathTests(const TempDir& dir) {
    // The child finds the variable already set and returns the parent's folder, leaving its own
    // TempDir unused; the parent sets it on its first call.
    if (const char* inherited = std::getenv("TARNIVEL_DEATH_TEST_DIR"))
        return inherited;
    setenv("TARNIVEL_DEATH_TEST_DIR", dir.path.c_str(), 1);
    return dir.path;
}

TEST_F(ShaderTest, AMissingOrEmptyShaderFileEndsTheProgramWith310) {
    // The status is 310; a parent on this system sees its low eight bits, 54.
    TempDir dir;
    const std::string folder = folderSharedWithDeathTests(dir);
    // One line names the file and the folder it was looked for in.
    EXPECT_EXIT(theRenderer.loadProgram(folder + "/Missing.shader", "Frag.shader"),
                testing::ExitedWithCode(310 & 255),
                "tarnivel: the shader file Missing.shader is missing in the folder /[^\n]*\n");
    // These checks run in the parent after the child has exited, which is why the folder has to be
    // shared.
    EXPECT_TRUE(fileExists(folder + "/Missing.shader")) << "the missing file is created empty";
    EXPECT_EQ(readFile(folder + "/Missing.shader"), "");
    writeFile(folder + "/Empty.shader", "");
    // Here the vertex file is valid and the fragment file is empty, so the empty check covers the
    // second file as well.
    EXPECT_EXIT(theRenderer.loadProgram("Vert.shader", folder + "/Empty.shader"),
                testing::ExitedWithCode(310 & 255),
                "tarnivel: the shader file Empty.shader is empty in the folder /[^\n]*\n");
    // Cleared so that death tests later in this process do not inherit this folder.
    unsetenv("TARNIVEL_DEATH_TEST_DIR");
}

TEST_F(ShaderTest, AReadOnlyShaderFileIsStillLoaded) {
    TempDir dir;
    // The folder is opened to other users so that a lowered effective user can still reach the
    // file.
    ASSERT_EQ(chmod(dir.path.c_str(), 0755), 0);
    const std::string path = dir.file("Frag.shader");
    const std::string text = readFile("Frag.shader");
    writeFile(path, text);
    // 0444 lets anyone read the file and no one write it, so compileShader must succeed while
    // opening it for reading only.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    const uid_t user = geteuid();
    // Root ignores file permissions, so under root the effective user is lowered just for the
    // compile and restored right after it.
    if (user == 0) {
        ASSERT_EQ(seteuid(65534), 0);
    }
    testing::internal::CaptureStdout();
    const GLuint shader = theRenderer.compileShader(GL_FRAGMENT_SHADER, path);
    testing::internal::GetCapturedStdout();
    if (user == 0) {
        ASSERT_EQ(seteuid(0), 0);
    }
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    EXPECT_EQ(compiled, GL_TRUE);
    // The text read back equals what was written, so compiling left the file unchanged.
    EXPECT_EQ(readFile(path), text);
}

} // namespace
