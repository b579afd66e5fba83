/*
 * Tests text and geometry helpers: splitting text at any of a set of delimiter characters, turning
 * key numbers with shift into typed characters, and turning Euler angles into a rotation whose
 * axes weigh a vector.
 */
#include <cmath>
#include <list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/Geometry.h"
#include "render/TextHelpers.h"

namespace {

TEST(SplitTest, CutsAtEveryDelimiterAndDropsEmptyPieces) {
    struct Case {
        std::string text;
        std::string delimiters;
        std::vector<std::string> pieces;
    };
    // Delimiters are a set of single characters, not a sequence. Runs of them, and leading or
    // trailing ones, give no empty piece, and the last case ends at its NUL.
    const Case cases[] = {
        {"1 2  3 ", " ", {"1", "2", "3"}},
        {"\n\r\n", "\n\r", {}},
        {"", " ", {}},
        {"word", " ", {"word"}},
        {"  lead and trail  ", " ", {"lead", "and", "trail"}},
        {"a\r\nb\n\nc\rd", "\n\r", {"a", "b", "c", "d"}},
        {"keep inner blanks\nnext", "\n", {"keep inner blanks", "next"}},
        {std::string("ab\0cd", 5), " ", {"ab"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(splitToVector(c.text, c.delimiters), c.pieces);
        // The list form must give the same pieces in the same order.
        const std::list<std::string> asList = splitToList(c.text, c.delimiters);
        EXPECT_EQ(std::vector<std::string>(asList.begin(), asList.end()), c.pieces);
    }
}

TEST(KeyToCharTest, TypesTheTableOfKeys) {
    struct Case {
        int key;
        bool shift;
        char typed;
    };
    // Keys 0 to 25 give letters, and 26 to 35 give digits or, with shift, their symbols. Keys 49
    // and 50 give punctuation only unshifted, 57 gives a blank either way, and every other key
    // tried, negative or past the table, gives 0.
    const Case cases[] = {
        {0, false, 'a'}, {3, false, 'd'},  {3, true, 'D'},   {25, true, 'Z'},  {26, false, '0'},
        {26, true, ')'}, {27, true, '!'},  {28, true, '"'},  {29, false, '3'}, {29, true, '\xA3'},
        {30, true, '$'}, {31, true, '%'},  {32, true, '^'},  {33, true, '&'},  {34, true, '*'},
        {35, true, '('}, {35, false, '9'}, {49, false, ','}, {49, true, 0},    {50, false, '.'},
        {50, true, 0},   {57, false, ' '}, {57, true, ' '},  {36, false, 0},   {59, false, 0},
        {71, true, 0},   {-1, false, 0},   {200, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keyToChar(c.key, c.shift), c.typed) << "key " << c.key << " shift " << c.shift;
}

void expectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6f);
    EXPECT_NEAR(actual.y, expected.y, 1e-6f);
    EXPECT_NEAR(actual.z, expected.z, 1e-6f);
}

TEST(GeometryTest, AxesOfARotationAboutZ) {
    glm::vec3 x, y, z;
    rotationAxes(eulerRotation(glm::vec3(0.0f)), x, y, z);
    expectNear(x, {1, 0, 0});
    expectNear(y, {0, 1, 0});
    expectNear(z, {0, 0, 1});

    // After a quarter turn about z, the x axis comes back as (0, -1, 0) and the y axis as (1, 0,
    // 0).
    rotationAxes(eulerRotation(glm::vec3(0.0f, 0.0f, 1.5707964f)), x, y, z);
    expectNear(x, {0, -1, 0});
    expectNear(y, {1, 0, 0});
    expectNear(z, {0, 0, 1});

    const float theta = 0.4f;
    rotationAxes(eulerRotation(glm::vec3(0.0f, 0.0f, theta)), x, y, z);
    expectNear(x, {std::cos(theta), -std::sin(theta), 0});
    expectNear(y, {std::sin(theta), std::cos(theta), 0});
}

TEST(GeometryTest, ApplyAxesWeighsTheAxes) {
    expectNear(applyAxes({2, 3, 4}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}), {2, 3, 4});
    // Each component weighs its axis: 1 * (0, 1, 0) + 2 * (1, 0, 0) + 3 * (0, 0, 2) = (2, 1, 6).
    expectNear(applyAxes({1, 2, 3}, {0, 1, 0}, {1, 0, 0}, {0, 0, 2}), {2, 1, 6});
}

TEST(GeometryTest, EulerAnglesComposeYawPitchRoll) {
    const glm::vec3 angles(0.3f, 0.5f, 0.7f);
    const glm::quat expected = glm::angleAxis(angles.y, glm::vec3(0, 1, 0)) *
                               glm::angleAxis(angles.x, glm::vec3(1, 0, 0)) *
                               glm::angleAxis(angles.z, glm::vec3(0, 0, 1));
    const glm::quat q = eulerRotation(angles);
    // q and -q give the same rotation, so the absolute dot product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(q, expected)), 1.0f, 1e-6f);
}

} // namespace
