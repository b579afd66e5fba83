#include "render/GModel.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include <glm/gtc/matrix_transform.hpp>

#include "render/GHandler.h"
#include "render/TextHelpers.h"
#include "services/SDataFile.h"

namespace {

const std::size_t numbersPerVertex = 10;

GVertex vertexFrom(const float* n) {
    GVertex v;
    v.position = glm::vec3(n[0], n[1], n[2]);
    v.texCoord = glm::vec3(n[3], n[4], n[5]);
    v.colour = glm::vec4(n[6], n[7], n[8], n[9]);
    return v;
}

// A triangle without area has no face; it keeps the batcher's "no normal".
glm::vec3 faceNormal(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2) {
    const glm::vec3 across = glm::cross(p0 - p1, p0 - p2);
    const float length = glm::length(across);
    return length > 0.0f ? across / length : glm::vec3(0.0f);
}

} // namespace

GModel::GModel() {
    glGenBuffers(1, &vertexBuffer);
}

GModel::GModel(GLuint buffer) : vertexBuffer(buffer) {}

GModel::~GModel() = default;

void GModel::load(const std::string& file) {
    triangles.clear();
    SDataFile data;
    data.open(file, false);
    const std::string text = data.asString();
    data.flush();

    // Line breaks mean nothing beyond ending a number: all numbers go into one list.
    std::vector<float> numbers;
    for (const std::string& line : splitToVector(text, "\n")) {
        if (line.size() == 1 || line[0] == '#')
            continue;
        for (const std::string& piece : splitToVector(line, " "))
            numbers.push_back(static_cast<float>(std::atof(piece.c_str())));
    }
    std::cout << numbers.size() << std::endl;

    // An unfinished vertex, and one or two vertices left over, are dropped.
    const std::size_t vertexCount = numbers.size() / numbersPerVertex;
    for (std::size_t v = 0; v + 3 <= vertexCount; v += 3) {
        GTriangle triangle;
        for (std::size_t k = 0; k < 3; ++k)
            triangle.vertices[k] = vertexFrom(&numbers[(v + k) * numbersPerVertex]);
        const glm::vec3 normal =
            faceNormal(triangle.vertices[0].position, triangle.vertices[1].position,
                       triangle.vertices[2].position);
        for (GVertex& vertex : triangle.vertices)
            vertex.normal = normal;
        triangles.push_back(triangle);
    }
    uploaded = false;
}

float GModel::radius() const {
    float largest = 0.0f;
    for (const GTriangle& triangle : triangles)
        for (const GVertex& vertex : triangle.vertices)
            largest = std::max(largest, glm::length(vertex.position));
    return largest;
}

void GModel::draw(GHandler* renderer) {
    if (textureSlot >= 0)
        renderer->bindTextureSlot(textureSlot);
    renderer->setColour(colour.r, colour.g, colour.b, colour.a);
    drawShape(renderer);
}

void GModel::drawShape(GHandler* renderer) {
    const glm::mat4 transBefore = renderer->transMatrix;
    const glm::mat4 rotBefore = renderer->rotMatrix;
    renderer->setTransMatrix(glm::translate(glm::mat4(1.0f), position));
    renderer->setRotMatrix(glm::mat4_cast(glm::inverse(orientation)));

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    if (!uploaded) {
        uploaded = true;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(GTriangle)),
                     triangles.empty() ? nullptr : triangles.data(), GL_STATIC_DRAW);
        uploadedTriangles = static_cast<int>(triangles.size());
        if (freeAfterUpload)
            std::vector<GTriangle>().swap(triangles);
    }
    renderer->describeVertexAttributes();
    glDrawArrays(GL_TRIANGLES, 0, uploadedTriangles * 3);

    // The batch is drawn later, at a flush: give it back the matrices its triangles were made
    // for, also when the model is the last element of its layer or has siblings after it.
    renderer->setTransMatrix(transBefore);
    renderer->setRotMatrix(rotBefore);
}
