/*
 * Turns model text into triangles: every number in the text goes into one flat list, which is cut
 * into ten-number vertices and then three-vertex triangles, and each vertex takes its triangle's
 * face normal.
 */
#include "render/ModelText.h"

#include <cstdlib>

#include "render/TextHelpers.h"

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
    // Negating both edges keeps the sign, so this is (p1 - p0) x (p2 - p0): p0 (0,0,0), p1 (1,0,0)
    // and p2 (0,1,0) give (0,0,1).
    const glm::vec3 across = glm::cross(p0 - p1, p0 - p2);
    const float length = glm::length(across);
    return length > 0.0f ? across / length : glm::vec3(0.0f);
}

} // namespace

std::vector<GTriangle> parseModelText(const std::string& text, std::size_t& numbersRead) {
    // Line breaks mean nothing beyond ending a number: all numbers go into one list.
    std::vector<float> numbers;
    for (const std::string& line : splitToVector(text, "\n")) {
        // Empty lines never arrive here, since the split drops empty pieces.
        if (line.size() == 1 || line[0] == '#')
            continue;
        for (const std::string& piece : splitToVector(line, " "))
            numbers.push_back(static_cast<float>(std::atof(piece.c_str())));
    }
    numbersRead = numbers.size();

    std::vector<GTriangle> triangles;
    // Integer division drops an unfinished vertex: 35 numbers make 3 vertices, which make one
    // triangle.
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
    return triangles;
}
