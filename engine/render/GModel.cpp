#include "render/GModel.h"

#include <algorithm>
#include <iostream>

#include <glm/gtc/matrix_transform.hpp>

#include "render/GHandler.h"
#include "render/ModelText.h"
#include "services/SDataFile.h"
#include "services/SReport.h"

GModel::GModel() {
    glGenBuffers(1, &vertexBuffer);
}

GModel::GModel(GLuint buffer) : vertexBuffer(buffer) {}

GModel::~GModel() = default;

void GModel::load(const std::string& file) {
    SDataFile data;
    data.open(file, false);
    const std::string text = data.asString();
    data.flush();

    std::size_t numbersRead = 0;
    triangles = parseModelText(text, numbersRead);
    engineReport() << numbersRead << std::endl;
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
    renderer->setColour(colour.r, colour.g, colour.b, colour.a);
    drawShape(renderer);
}

void GModel::drawShape(GHandler* renderer) {
    // Bound in the pick pass too, where its clear texels are no part of it.
    if (textureSlot >= 0)
        renderer->bindTextureSlot(textureSlot);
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
    // Drawn at once in the current colour ("mulCol"), placed by the two matrices.
    renderer->prepareDraw(renderer->currentColour);
    glDrawArrays(GL_TRIANGLES, 0, uploadedTriangles * 3);

    // The batch is drawn later, at a flush: give it back the matrices its triangles were made
    // for, also when the model is the last element of its layer or has siblings after it.
    renderer->setTransMatrix(transBefore);
    renderer->setRotMatrix(rotBefore);
}
