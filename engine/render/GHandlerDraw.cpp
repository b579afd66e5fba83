// The renderer's immediate-mode drawing operations and its triangle batch.
#include "render/GHandler.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "render/Geometry.h"

void GHandler::turn(float angle) {
    rotationAngle += angle;
    rotationAxes(eulerRotation(glm::vec3(0.0f, 0.0f, rotationAngle)), xAxis, yAxis, zAxis);
}

glm::vec3 GHandler::placed(float x, float y, float z) const {
    if (rotationAngle != 0.0f) {
        const glm::vec3 d(x - drawPivot.x, y - drawPivot.y, z);
        return applyAxes(d, xAxis, yAxis, zAxis) + translation + glm::vec3(drawPivot, 0.0f);
    }
    return glm::vec3(x, y, z) + translation;
}

void GHandler::noteBatchedCorner(const glm::vec3& texCoord, const glm::vec4& cornerColour) {
    batchTranslucent = batchTranslucent || cornerColour.a != 1.0f;
    batchTextured = batchTextured || texCoord.x >= 0.0f || texCoord.y >= 0.0f;
}

void GHandler::vertex(float x, float y, float z) {
    GVertex& v = pending[pendingCount];
    v.position = placed(x, y, z);
    v.texCoord = currentTexCoord;
    v.normal = glm::vec3(0.0f);
    v.colour = currentColour;
    // Vertices make triangles in threes of emission order, across element boundaries.
    if (pendingCount == 2) {
        for (const GVertex& corner : pending)
            noteBatchedCorner(corner.texCoord, corner.colour);
        batch.add(pending);
        pendingCount = 0;
    } else {
        ++pendingCount;
    }
}

void GHandler::rectangle(glm::vec2 leftTop, glm::vec2 rightBottom, float z, glm::vec2 uvLeftTop,
                         glm::vec2 uvRightBottom, float layer) {
    // The four corners in the order of a batch's quad: right top, left top, left bottom, right
    // bottom, whose triangles GBatch::quadCorners gives.
    const glm::vec3 at[4] = {{rightBottom.x, leftTop.y, z},
                             {leftTop.x, leftTop.y, z},
                             {leftTop.x, rightBottom.y, z},
                             {rightBottom.x, rightBottom.y, z}};
    const glm::vec3 uv[4] = {{uvRightBottom.x, uvLeftTop.y, layer},
                             {uvLeftTop.x, uvLeftTop.y, layer},
                             {uvLeftTop.x, uvRightBottom.y, layer},
                             {uvRightBottom.x, uvRightBottom.y, layer}};
    // Vertices still waiting for a triangle take the first corners: the six calls, one by one.
    if (pendingCount != 0) {
        for (const unsigned k : GBatch::quadCorners) {
            currentTexCoord = uv[k];
            vertex(at[k].x, at[k].y, at[k].z);
        }
        return;
    }
    GBatchVertex quad[4];
    for (int k = 0; k < 4; ++k) {
        quad[k].position = placed(at[k].x, at[k].y, at[k].z);
        quad[k].texCoord = uv[k];
        quad[k].colour = currentColour;
        noteBatchedCorner(uv[k], currentColour);
    }
    currentTexCoord = uv[3];
    batch.addQuad(quad);
}

void GHandler::uploadMatrix(GLint location, const glm::mat4& m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}

void GHandler::prepareDraw(const glm::vec4& multiplier) {
    // The current program may have been set from outside (a benchmark hands the state over).
    if (programUniforms.empty() || programUniforms[currentUniforms].program != currentProgram)
        useProgram(currentProgram);
    ProgramUniforms& uniforms = programUniforms[currentUniforms];
    if (!uniforms.matricesKnown || uniforms.sentTrans != transMatrix) {
        uploadMatrix(uniforms.at.transMatrix, transMatrix);
        uniforms.sentTrans = transMatrix;
    }
    if (!uniforms.matricesKnown || uniforms.sentRot != rotMatrix) {
        uploadMatrix(uniforms.at.rotMatrix, rotMatrix);
        uniforms.sentRot = rotMatrix;
    }
    uniforms.matricesKnown = true;
    if (!uniforms.mulColKnown || uniforms.sentMulCol != multiplier) {
        glUniform4fv(uniforms.at.mulCol, 1, glm::value_ptr(multiplier));
        uniforms.sentMulCol = multiplier;
        uniforms.mulColKnown = true;
        logGLErrors("D Init");
    }
}

namespace {

struct VertexField {
    unsigned location;
    GLint floats;
    std::size_t offset;
};

// Points each field's attribute at the bound buffer, one vertex every stride bytes.
template <std::size_t N> void describeFields(const VertexField (&fields)[N], std::size_t stride) {
    for (const VertexField& field : fields) {
        glEnableVertexAttribArray(field.location);
        glVertexAttribPointer(field.location, field.floats, GL_FLOAT, GL_FALSE,
                              static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(field.offset));
    }
}

} // namespace

void GHandler::describeVertexAttributes() {
    // Four floats from the texture coordinate and from the normal: the fourth of each is the
    // next field's first and carries no meaning.
    static constexpr VertexField fields[] = {
        {VertexAttribute::position, 3, offsetof(GVertex, position)},
        {VertexAttribute::texCoord, 4, offsetof(GVertex, texCoord)},
        {VertexAttribute::colour, 4, offsetof(GVertex, colour)},
        {VertexAttribute::normal, 4, offsetof(GVertex, normal)},
    };
    describeFields(fields, sizeof(GVertex));
    // In the pick pass its vertices' own colours give way to white: the draw is then in
    // "mulCol", the element's pick colour.
    if (picking) {
        glDisableVertexAttribArray(VertexAttribute::colour);
        glVertexAttrib4f(VertexAttribute::colour, 1.0f, 1.0f, 1.0f, 1.0f);
    }
}

void GHandler::describeBatchAttributes() {
    // The same without the normal, which reads as a constant zero: the texture coordinate's
    // fourth float is the colour's red.
    static constexpr VertexField fields[] = {
        {VertexAttribute::position, 3, offsetof(GBatchVertex, position)},
        {VertexAttribute::texCoord, 4, offsetof(GBatchVertex, texCoord)},
        {VertexAttribute::colour, 4, offsetof(GBatchVertex, colour)},
    };
    describeFields(fields, sizeof(GBatchVertex));
    glDisableVertexAttribArray(VertexAttribute::normal);
    glVertexAttrib4f(VertexAttribute::normal, 0.0f, 0.0f, 0.0f, 0.0f);
}

void GHandler::growQuadIndices(std::size_t quads) {
    if (quads <= quadIndexCapacity)
        return;
    // Room for twice as many, so that a batch growing a little at a time seldom grows it.
    const std::size_t capacity = std::max<std::size_t>(2 * quads, 1024);
    std::vector<GLuint> indices(6 * capacity);
    for (std::size_t q = 0; q < capacity; ++q)
        for (std::size_t k = 0; k < 6; ++k)
            indices[6 * q + k] = static_cast<GLuint>(4 * q + GBatch::quadCorners[k]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    quadIndexCapacity = capacity;
}

void GHandler::flush() {
    if (batch.empty())
        return;
    // Batched geometry is coloured by its vertex colours alone: "mulCol" is white for it, and
    // the current colour stays for what is emitted next.
    prepareDraw(glm::vec4(1.0f));

    const std::vector<GBatchVertex>& vertices = batch.vertices();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GBatchVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    describeBatchAttributes();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer);
    // A batch of the scene program whose fragments all come out with alpha 1 (every vertex
    // alpha 1, and the bound slot opaque wherever a fragment samples it) blends to exactly
    // what it writes (source times 1 plus destination times 0): it is drawn without blending,
    // which spares the driver reading the destination back.
    const bool opaque = blending && currentProgram == sceneProgram && !batchTranslucent &&
                        (!batchTextured || (boundSlot >= 0 && slotOpaque[boundSlot]));
    if (opaque)
        glDisable(GL_BLEND);
    drawBatchRuns();
    if (opaque)
        glEnable(GL_BLEND);
    batch.clear();
    batchTranslucent = false;
    batchTextured = false;
}

void GHandler::drawBatchRuns() {
    // The scene program's batches go through its batch stage, given the one matrix that the
    // full stage would multiply together for every vertex.
    const bool sceneBatch = batchStage && sceneProgram && currentProgram == sceneProgram;
    if (sceneBatch && batchProgramOf != sceneProgram)
        makeBatchProgram();
    const bool batchStageUsed = sceneBatch && batchProgram;
    if (batchStageUsed) {
        glUseProgram(batchProgram);
        const glm::mat4 placed = layerProjection * layerView * transMatrix * rotMatrix;
        if (!batchMatrixKnown || placed != sentBatchMatrix) {
            uploadMatrix(batchMatrixAt, placed);
            sentBatchMatrix = placed;
            batchMatrixKnown = true;
        }
        if (batchPickingAt >= 0 && batchPickingSent != picking) {
            glUniform1i(batchPickingAt, picking ? 1 : 0);
            batchPickingSent = picking;
        }
    }
    // Runs in emission order, so that triangles blend over one another as they were emitted.
    for (const GBatch::Run& run : batch.runs()) {
        const auto first = static_cast<GLint>(run.firstVertex);
        if (run.quads) {
            growQuadIndices(run.count);
            glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(6 * run.count),
                                     GL_UNSIGNED_INT, nullptr, first);
        } else {
            glDrawArrays(GL_TRIANGLES, first, static_cast<GLsizei>(3 * run.count));
        }
    }
    if (batchStageUsed)
        glUseProgram(currentProgram);
}

void GHandler::sendPicking() {
    ProgramUniforms& uniforms = programUniforms[currentUniforms];
    if (uniforms.at.picking >= 0 && uniforms.pickingSent != picking) {
        glUniform1i(uniforms.at.picking, picking ? 1 : 0);
        uniforms.pickingSent = picking;
    }
}

void GHandler::endPicking() {
    picking = false;
    for (ProgramUniforms& uniforms : programUniforms)
        if (uniforms.pickingSent) {
            glUseProgram(uniforms.program);
            glUniform1i(uniforms.at.picking, 0);
            uniforms.pickingSent = false;
        }
    if (batchProgram && batchPickingSent) {
        glUseProgram(batchProgram);
        glUniform1i(batchPickingAt, 0);
        batchPickingSent = false;
    }
}
