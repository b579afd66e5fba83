#pragma once

#include <GL/glew.h>
#include <glm/glm.hpp>

// The settings of one draw layer.
struct GLayer {
    bool depthTest = false;
    bool perspective = false;
    glm::mat4 view{1.0f};
    bool clearDepth = true; // clear depth and stencil before the layer's elements are drawn
    bool alphaTest = false; // alpha test (alpha > 0.5) instead of blending
    float scale = 1.0f;     // pixels per layer unit
    GLuint program = 0;
    bool postProcess = false; // draw into the framebuffer, then copy through the post program
};
