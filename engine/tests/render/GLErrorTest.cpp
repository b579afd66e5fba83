#include <GL/glew.h>

#include <iostream>
#include <string>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "render/GHandler.h"
#include "support/GlTestContext.h"

namespace {
// A code the driver's error list may not know (a lost context), handed out once.
GLenum injectedError = GL_NO_ERROR;
} // namespace

// Stands in front of the GL library's glGetError for this test program, so that a test can
// make it report an error that no working context gives on demand.
extern "C" GLenum glGetError(void) {
    if (injectedError != GL_NO_ERROR) {
        const GLenum code = injectedError;
        injectedError = GL_NO_ERROR;
        return code;
    }
    using GetError = GLenum (*)(void);
    static const auto realGetError = reinterpret_cast<GetError>(dlsym(RTLD_NEXT, "glGetError"));
    return realGetError();
}

namespace {

using GLErrorTest = GlTest;

TEST_F(GLErrorTest, EveryErrorGetsOneLineAndAnUnknownOneItsNumber) {
    struct Case {
        GLenum code;
        std::string line;
    };
    const Case cases[] = {
        {GL_INVALID_ENUM, "Error Probe: invalid enumerant\n"},
        {GL_INVALID_FRAMEBUFFER_OPERATION, "Error Probe: invalid framebuffer operation\n"},
        {0x0507, "Error Probe: GL error 0x0507\n"}, // the context was lost
        {0xBEEF, "Error Probe: GL error 0xBEEF\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        injectedError = c.code;
        testing::internal::CaptureStdout();
        logGLErrors("Probe");
        std::cout << "and later lines still" << std::endl;
        const std::string out = testing::internal::GetCapturedStdout();
        const bool good = std::cout.good();
        std::cout.clear();
        EXPECT_EQ(out, c.line + "and later lines still\n");
        EXPECT_TRUE(good);
    }
}

} // namespace
