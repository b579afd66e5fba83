#pragma once

/// \file
/// GLayer, the settings of a draw layer.

#include <GL/glew.h>
#include <glm/glm.hpp>

/// The settings of one draw layer (GHandler::layers). Every layer starts with these defaults
/// and the scene program: orthographic, scale 1, blended. They are the renderer's, not a
/// screen's: a screen that changes them sets them back when it leaves.
struct GLayer {
    /// Depth-test the layer's draws.
    bool depthTest = false;
    /// A perspective projection of GHandler::fieldOfView, looking down -z with y upward;
    /// otherwise orthographic over the window, y downward and z from -100 to 100.
    bool perspective = false;
    /// The layer's view matrix, which the shaders get as "viewMatrix".
    glm::mat4 view{1.0f};
    bool clearDepth = true; ///< clear depth and stencil before the layer's elements are drawn
    bool alphaTest = false; ///< alpha test (alpha > 0.5) instead of blending
    float scale = 1.0f;     ///< pixels per layer unit
    /// The shader program the layer is drawn with.
    GLuint program = 0;
    /// Draw into a framebuffer four times the window in each direction, then copy it to the
    /// screen through the post program.
    bool postProcess = false;
};
