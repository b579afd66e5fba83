#include <GL/glew.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "TestElements.h"
#include "render/GHandler.h"
#include "render/GModel.h"
#include "support/GlTestContext.h"
#include "support/TestFiles.h"

namespace {

// One vertex line: position, texture coordinate, colour.
std::string vertexLine(glm::vec3 p, glm::vec3 uv, glm::vec4 c) {
    std::string line;
    for (float n : {p.x, p.y, p.z, uv.x, uv.y, uv.z, c.r, c.g, c.b, c.a})
        line += std::to_string(n) + " ";
    return line + "\n";
}

const glm::vec3 untextured(-1, -1, 0);

// A triangle of two sides of the given length, wound so that it faces the screen.
std::string cornerTriangle(float side, glm::vec4 c) {
    return vertexLine({0, 0, 0}, untextured, c) + vertexLine({0, side, 0}, untextured, c) +
           vertexLine({side, 0, 0}, untextured, c);
}

std::string numbers(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += std::to_string(i) + " ";
    return text;
}

// Loads the text as a model file and returns what the load printed.
std::string loadText(GModel& model, const TempDir& dir, const std::string& text) {
    writeFile(dir.file("model.txt"), text);
    testing::internal::CaptureStdout();
    model.load(dir.file("model.txt"));
    return testing::internal::GetCapturedStdout();
}

GLint bufferSize(GLuint buffer) {
    GLint size = -1;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    return size;
}

TEST(GModelLoadTest, ReadsNumbersInVerticesOfTenAndTrianglesOfThree) {
    struct Case {
        std::string what;
        std::string text;
        std::string printed;
        std::size_t triangles;
    };
    const Case cases[] = {
        {"25 numbers make two vertices and no triangle", numbers(25), "25\n", 0},
        {"30 numbers on three lines make one triangle",
         numbers(10) + "\n" + numbers(10) + "\n" + numbers(10), "30\n", 1},
        {"a # line is skipped whatever follows", "# 1 2 3 4 5 6 7 8 9 10\n" + numbers(30) + "\n#\n",
         "30\n", 1},
        {"a line of one digit is skipped with its number", "7\n" + numbers(29) + "\n8\n", "29\n",
         0},
        {"runs of blanks and carriage returns", "1    2\r\n  3\r\n" + numbers(27), "30\n", 1},
        {"a vertex or two left over are dropped", numbers(50), "50\n", 1},
        {"two triangles", numbers(60), "60\n", 2},
        {"text that is no number reads 0", "abc def\n", "2\n", 0},
        {"only the blank separates numbers", "1\t2 3", "2\n", 0},
        {"empty", "", "0\n", 0},
        {"empty lines vanish", "\n\n\n", "0\n", 0},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GModel model(0);
        model.uploaded = true;
        EXPECT_EQ(loadText(model, dir, c.text), c.printed);
        EXPECT_EQ(model.triangles.size(), c.triangles);
        EXPECT_FALSE(model.uploaded);
    }

    GModel missing(0);
    testing::internal::CaptureStdout();
    missing.load(dir.file("missing.txt"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "0\n");
    EXPECT_TRUE(missing.triangles.empty());
}

TEST(GModelLoadTest, VerticesCarryTheirFieldsAndTheFaceNormal) {
    TempDir dir;
    GModel model(0);
    const glm::vec4 red(1, 0, 0, 0.5f);
    loadText(model, dir,
             vertexLine({0, 0, 0}, {0.25f, 0.5f, 3}, red) + vertexLine({1, 0, 0}, untextured, red) +
                 vertexLine({0, 1, 0}, untextured, red) + vertexLine({0, 0, 0}, untextured, red) +
                 vertexLine({0, 1, 0}, untextured, red) + vertexLine({3, 4, 0}, untextured, red) +
                 vertexLine({1, 1, 1}, untextured, red) + vertexLine({2, 2, 2}, untextured, red) +
                 vertexLine({3, 3, 3}, untextured, red));
    ASSERT_EQ(model.triangles.size(), 3u);
    const GVertex& first = model.triangles[0].vertices[0];
    EXPECT_EQ(first.position, glm::vec3(0, 0, 0));
    EXPECT_EQ(first.texCoord, glm::vec3(0.25f, 0.5f, 3));
    EXPECT_EQ(first.colour, red);

    const glm::vec3 normals[] = {{0, 0, 1}, {0, 0, -1}, {0, 0, 0}}; // the last has no area
    for (int t = 0; t < 3; ++t)
        for (const GVertex& v : model.triangles[t].vertices) {
            EXPECT_NEAR(v.normal.x, normals[t].x, 1e-6) << t;
            EXPECT_NEAR(v.normal.y, normals[t].y, 1e-6) << t;
            EXPECT_NEAR(v.normal.z, normals[t].z, 1e-6) << t;
        }
    EXPECT_FLOAT_EQ(model.radius(), std::sqrt(27.0f));

    // A second load replaces the mesh.
    loadText(model, dir, vertexLine({3, 4, 0}, untextured, red) + numbers(20));
    ASSERT_EQ(model.triangles.size(), 1u);
    EXPECT_FLOAT_EQ(model.radius(), std::sqrt(434.0f)); // (11, 12, 13) of the numbers
    loadText(model, dir, "");
    EXPECT_EQ(model.radius(), 0);
}

TEST(GModelLoadTest, AnyBytesLoadWithinBounds) {
    // Bytes that the parser treats specially are drawn more often than the rest.
    const std::string special = "0123456789.-+eE# \n\r\t";
    std::mt19937 random(12345);
    TempDir dir;
    GModel model(0);
    for (int file = 0; file < 300; ++file) {
        std::string bytes(random() % 3000, '\0');
        for (char& b : bytes)
            b = random() % 4 ? special[random() % special.size()] : static_cast<char>(random());
        const std::string printed = loadText(model, dir, bytes);
        const std::size_t count = std::stoul(printed);
        EXPECT_EQ(model.triangles.size(), count / 30) << file;
    }
}

class GModelDrawTest : public GlTest {
protected:
    TempDir dir;
    const glm::vec4 yellow{1, 1, 0, 1};
};

TEST_F(GModelDrawTest, IsPlacedByItsPositionOrientationAndColour) {
    GModel model;
    loadText(model, dir, cornerTriangle(100, yellow));
    model.position = glm::vec3(200, 200, 0);
    model.setColour(1, 0, 1, 1); // times yellow: red
    theRenderer.layerElements[0] = {&model};
    renderFrame();
    EXPECT_EQ(pixelAt(210, 210), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(pixelAt(290, 290), glm::u8vec4(0, 0, 0, 0)); // beyond the long side
    EXPECT_EQ(pixelAt(190, 210), glm::u8vec4(0, 0, 0, 0));
    EXPECT_TRUE(model.uploaded);
    EXPECT_EQ(model.uploadedTriangles, 1);
    EXPECT_EQ(bufferSize(model.vertexBuffer), 156);

    // A quarter turn about the screen's normal carries the triangle above its origin.
    model.orientation = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 0, 1));
    renderFrame();
    EXPECT_EQ(pixelAt(210, 190), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(pixelAt(210, 210), glm::u8vec4(0, 0, 0, 0));
}

TEST_F(GModelDrawTest, ASecondLoadIsUploadedByTheNextDraw) {
    GModel model;
    model.freeAfterUpload = true;
    loadText(model, dir, cornerTriangle(100, yellow));
    model.position = glm::vec3(100, 100, 0);
    theRenderer.layerElements[0] = {&model};
    renderFrame();
    EXPECT_EQ(pixelAt(110, 110), glm::u8vec4(255, 255, 0, 255));
    EXPECT_TRUE(model.triangles.empty()); // freed once uploaded; the buffer still draws
    renderFrame();
    EXPECT_EQ(pixelAt(110, 110), glm::u8vec4(255, 255, 0, 255));

    const glm::vec4 cyan(0, 1, 1, 1);
    loadText(model, dir, cornerTriangle(20, cyan) + cornerTriangle(200, cyan));
    EXPECT_FALSE(model.uploaded);
    EXPECT_EQ(bufferSize(model.vertexBuffer), 156); // nothing reaches the buffer before a draw
    renderFrame();
    EXPECT_EQ(model.uploadedTriangles, 2);
    EXPECT_EQ(bufferSize(model.vertexBuffer), 2 * 156);
    EXPECT_EQ(pixelAt(110, 110), glm::u8vec4(0, 255, 255, 255));
    EXPECT_EQ(pixelAt(250, 110), glm::u8vec4(0, 255, 255, 255));
}

TEST_F(GModelDrawTest, DrawsFromAGivenBufferAndBindsItsSlot) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    GModel model(buffer);
    EXPECT_EQ(model.vertexBuffer, buffer);
    EXPECT_EQ(model.colour, glm::vec4(1));
    model.textureSlot = 0;
    loadText(model, dir, cornerTriangle(50, yellow));
    theRenderer.layerElements[0] = {&model};
    renderFrame();
    EXPECT_EQ(bufferSize(buffer), 156);
    EXPECT_EQ(theRenderer.boundSlot, 0);
}

TEST_F(GModelDrawTest, BatchedNeighboursKeepTheirOwnPlaces) {
    // The model's matrices are in force while it draws; the quads are batched, one before the
    // model in its layer and one after it as its sibling, and drawn at the layer's end.
    QuadElement before(20, 20, 40, 40);
    before.setColour(0, 1, 0, 1);
    GModel model;
    loadText(model, dir, cornerTriangle(50, yellow));
    model.position = glm::vec3(300, 200, 0);
    QuadElement after(500, 20, 40, 40);
    after.setColour(0, 0, 1, 1);
    GElement group;
    group.children = {&model, &after};
    theRenderer.layerElements[0] = {&before, &group};
    renderFrame();
    EXPECT_EQ(pixelAt(30, 30), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(pixelAt(510, 30), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(pixelAt(310, 210), glm::u8vec4(255, 255, 0, 255));
    group.children.clear();
}

TEST_F(GModelDrawTest, KeepsItsColourWhenItsSlotFlushesABatchOfThatColour) {
    // The quad is batched in magenta; binding the model's slot draws that batch (with "mulCol"
    // white), and the model, in the same magenta, must still be drawn in it: magenta times
    // yellow is red, where a white "mulCol" would leave it yellow.
    QuadElement quad(20, 20, 40, 40);
    quad.setColour(1, 0, 1, 1);
    GModel model;
    loadText(model, dir, cornerTriangle(100, yellow));
    model.position = glm::vec3(200, 200, 0);
    model.setColour(1, 0, 1, 1);
    model.textureSlot = 0;
    theRenderer.bindTextureSlot(1); // so that the model's binding changes the slot
    theRenderer.layerElements[0] = {&quad, &model};
    renderFrame();
    EXPECT_EQ(pixelAt(30, 30), glm::u8vec4(255, 0, 255, 255));
    EXPECT_EQ(pixelAt(210, 210), glm::u8vec4(255, 0, 0, 255));
}

} // namespace
