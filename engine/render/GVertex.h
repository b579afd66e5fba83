#pragma once

/// \file
/// GVertex, GBatchVertex and GTriangle, the vertex records the renderer uploads.

#include <cstddef>

#include <glm/glm.hpp>

/// The vertex record of models and of what is emitted: 52 bytes of floats, uploaded as they lie
/// in memory.
struct GVertex {
    glm::vec3 position{0.0f, 0.0f, 0.0f};     ///< in layer units
    glm::vec3 texCoord{0.0f, 0.0f, 0.0f};     ///< (u, v, layer); negative u and v: untextured
    glm::vec3 normal{0.0f, 0.0f, 0.0f};       ///< the face's normal for a model's; zero otherwise
    glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f}; ///< r, g, b, a from 0 to 1
};

/// The generic attribute locations that the vertex shader declares for the fields of GVertex.
namespace VertexAttribute {
constexpr unsigned position = 0; ///< three floats: the position
constexpr unsigned texCoord = 8; ///< four floats: (u, v, layer) and the normal's x
constexpr unsigned normal = 11;  ///< four floats: the normal and the colour's red
constexpr unsigned colour = 3;   ///< four floats: the colour
} // namespace VertexAttribute

/// The vertex record of the renderer's batch: GVertex without the normal, which batched
/// vertices never carry. 40 bytes of floats.
struct GBatchVertex {
    GBatchVertex() = default;
    /// The vertex without its normal.
    explicit GBatchVertex(const GVertex& v)
        : position(v.position), texCoord(v.texCoord), colour(v.colour) {}
    /// The vertex with a zero normal.
    explicit operator GVertex() const {
        GVertex v;
        v.position = position;
        v.texCoord = texCoord;
        v.colour = colour;
        return v;
    }

    glm::vec3 position{0.0f, 0.0f, 0.0f};     ///< as GVertex::position
    glm::vec3 texCoord{0.0f, 0.0f, 0.0f};     ///< as GVertex::texCoord
    glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f}; ///< as GVertex::colour
};

/// Three vertices, as a model's mesh and the batch hold them.
struct GTriangle {
    GVertex vertices[3]; ///< its corners in order
};

static_assert(sizeof(GVertex) == 52, "GVertex is a GPU buffer format of 52 bytes");
static_assert(offsetof(GVertex, position) == 0, "position at byte 0");
static_assert(offsetof(GVertex, texCoord) == 12, "texture coordinate at byte 12");
static_assert(offsetof(GVertex, normal) == 24, "normal at byte 24");
static_assert(offsetof(GVertex, colour) == 36, "colour at byte 36");
static_assert(sizeof(GBatchVertex) == 40, "GBatchVertex is a GPU buffer format of 40 bytes");
static_assert(offsetof(GBatchVertex, texCoord) == 12, "texture coordinate at byte 12");
static_assert(offsetof(GBatchVertex, colour) == 24, "colour at byte 24");
static_assert(sizeof(GTriangle) == 156, "a triangle is three vertices in a row");
