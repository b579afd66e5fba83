#pragma once

/// \file
/// GModel, a triangle mesh read from a model file.

#include <GL/glew.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "gui/GElement.h"
#include "render/GVertex.h"

/// A triangle mesh read from a model file and kept in a vertex buffer of its own. Unlike other
/// elements it is placed by the vertex shader ("transMatrix" and "rotMatrix") and drawn at once,
/// not through the renderer's batch.
///
/// The model file is text. Lines of one character and lines that start with "#" are skipped;
/// every other line is cut at blanks into numbers. All numbers, in order, make vertices of ten
/// (position x y z, texture u v layer, colour r g b a), and the vertices make triangles of three.
/// Back faces are culled: a triangle's corners go counter-clockwise as it is seen on the screen.
class GModel : public GElement {
public:
    /// A model with a new vertex buffer of its own.
    GModel();
    /// A model that draws from the given buffer and makes none.
    explicit GModel(GLuint buffer);
    /// Releases the triangles; the GL buffer is left alone.
    ~GModel() override;

    /// Replaces the mesh with the file's and prints the count of numbers read. A missing,
    /// empty or non-numeric file gives fewer triangles or none.
    void load(const std::string& file);
    /// The largest distance of a vertex from the model's origin; 0 for an empty mesh.
    float radius() const;

    /// Draws the mesh in the model's colour (drawShape); the children are not drawn.
    void draw(GHandler* renderer) override;
    /// Draws the mesh at once, its vertices' colours multiplied by the current colour
    /// ("mulCol"), moved to position and turned by the inverse of orientation, after uploading
    /// it when the buffer does not hold it yet. In the pick pass the vertices' colours count as
    /// white, so the mesh comes out in its flat pick colour.
    void drawShape(GHandler* renderer) override;

    /// The GL buffer the mesh is uploaded into.
    GLuint vertexBuffer = 0;
    bool uploaded = false; ///< the buffer holds the current mesh
    /// The mesh, as load read it.
    std::vector<GTriangle> triangles;
    /// How many triangles the buffer holds.
    int uploadedTriangles = 0;
    bool freeAfterUpload = false; ///< drop the triangles once they are in the buffer
    /// The model's turn: it is drawn turned by the inverse of this quaternion.
    glm::quat orientation{1.0f, 0.0f, 0.0f, 0.0f};
    int textureSlot = -1; ///< bound before drawing; -1: none
};
