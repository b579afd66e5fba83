// The renderer's immediate-mode drawing operations and its triangle batch.
#include "render/GHandler.h"

#include <glm/gtc/type_ptr.hpp>

#include "render/Geometry.h"

void GHandler::setColour(float r, float g, float b, float a) {
    const glm::vec4 colourNow(r, g, b, a);
    // "mulCol" is uploaded only when the colour changes: setting the same colour costs nothing.
    if (colourNow != currentColour) {
        glUniform4fv(glGetUniformLocation(currentProgram, "mulCol"), 1, glm::value_ptr(colourNow));
        logGLErrors("D Init");
    }
    currentColour = colourNow;
}

// The two-argument form puts the coordinate on layer 0.
void GHandler::setTexCoord(float u, float v) {
    currentTexCoord = glm::vec3(u, v, 0.0f);
}

void GHandler::setTexCoord(float u, float v, float layer) {
    currentTexCoord = glm::vec3(u, v, layer);
}

// Offsets add up; each caller undoes its own by translating by the negated amounts.
void GHandler::translate(float x, float y, float z) {
    translation += glm::vec3(x, y, z);
}

// The axes come from the summed angle, so rotating by a and then by -a restores the previous axes;
// a zero angle skips the recomputation.
void GHandler::rotate(float angle) {
    if (angle == 0.0f)
        return;
    rotationAngle += angle;
    rotationAxes(eulerRotation(glm::vec3(0.0f, 0.0f, rotationAngle)), xAxis, yAxis, zAxis);
}

void GHandler::setPivot(float x, float y) {
    drawPivot = glm::vec2(x, y);
}

void GHandler::vertex(float x, float y, float z) {
    glm::vec3 p;
    // Turned points are rotated about drawPivot and then moved; unturned ones are only moved, so
    // (5, 0, -1) with translation (32, 272, 0) lands at (37, 272, -1).
    if (rotationAngle != 0.0f) {
        const glm::vec3 d(x - drawPivot.x, y - drawPivot.y, z);
        p = applyAxes(d, xAxis, yAxis, zAxis) + translation + glm::vec3(drawPivot, 0.0f);
    } else {
        p = glm::vec3(x, y, z) + translation;
    }
    // pendingCount runs from 0 to 2 and picks the slot for this vertex.
    GVertex& v = pending[pendingCount];
    v.position = p;
    v.texCoord = currentTexCoord;
    v.normal = glm::vec3(0.0f);
    v.colour = currentColour;
    // Vertices make triangles in threes of emission order, across element boundaries.
    if (pendingCount == 2) {
        batch.push_back(GTriangle{{pending[0], pending[1], pending[2]}});
        pendingCount = 0;
    } else {
        ++pendingCount;
    }
}

// The location is looked up on every call; a name the program lacks gives -1, which GL ignores.
void GHandler::uploadMatrix(const char* name, const glm::mat4& m) {
    glUniformMatrix4fv(glGetUniformLocation(currentProgram, name), 1, GL_FALSE, glm::value_ptr(m));
}

// The cached copy lets a caller read the matrix back and restore it later.
void GHandler::setTransMatrix(const glm::mat4& m) {
    transMatrix = m;
    uploadMatrix("transMatrix", m);
}

void GHandler::setRotMatrix(const glm::mat4& m) {
    rotMatrix = m;
    uploadMatrix("rotMatrix", m);
}

void GHandler::describeVertexAttributes() {
    // The byte offsets must follow GVertex's field layout; changing its fields means moving them.
    const GLsizei stride = sizeof(GVertex);
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(0));
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, at(12));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(36));
    glEnableVertexAttribArray(11);
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, at(24));
}

void GHandler::flush() {
    if (batch.empty())
        return;
    // Batched geometry is coloured by its vertex colours alone; the cache keeps its colour.
    const glm::vec4 kept = currentColour;
    setColour(1.0f, 1.0f, 1.0f, 1.0f);
    currentColour = kept;

    // Each flush replaces the whole buffer with this frame's batch.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(GTriangle)),
                 batch.data(), GL_STATIC_DRAW);
    describeVertexAttributes();
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size() * 3));
    // pendingCount is left as it is, so one or two leftover vertices begin the next triangle.
    batch.clear();
}
