/*
 * Drives the shared renderer theRenderer through a live GL context and checks what it sends to GL
 * and what lands in the pixels. The tests cover vertex batching into triangles and four-corner
 * rectangles, the translate and rotate state, the "mulCol" uniform, resizing, layer settings,
 * per-element state resets, layer order, post-processing through a framebuffer, deferred deletes
 * and removal from its lists. Each test starts from RendererTest::SetUp. Tests that switch
 * batchStage, postProcess, a layer's view or the active texture unit set them back before
 * returning, leaving the defaults that InitialisedLayersAndState expects.
 */
#include <GL/glew.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <SFML/Window/Context.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "TestElements.h"
#include "render/GHandler.h"
#include "support/GlTestContext.h"

namespace {

// Reads back the value "mulCol" holds in the given program. The result is preset to -1 so that a
// read that writes nothing cannot match any colour the tests expect.
glm::vec4 mulColOf(GLuint program) {
    glm::vec4 value(-1.0f);
    glGetUniformfv(program, glGetUniformLocation(program, "mulCol"), &value[0]);
    return value;
}

// Puts a value into "mulCol" behind the renderer's back, to see whether it uploads.
void markMulCol(const glm::vec4& sentinel) {
    // glUniform4fv writes to the program in use, so the renderer's current program is made current
    // first.
    glUseProgram(theRenderer.currentProgram);
    glUniform4fv(glGetUniformLocation(theRenderer.currentProgram, "mulCol"), 1, &sentinel[0]);
}

class RendererTest : public GlTest {
protected:
    // Applies layer 0 so that currentProgram and that layer's GL state are in place before a test
    // emits vertices or reads uniforms.
    void SetUp() override {
        GlTest::SetUp();
        theRenderer.applyLayer(theRenderer.layers[0]);
    }
};

// Five vertices make one triangle from vertices 0, 1 and 2. Vertices 3 and 4 wait in pending, and
// flush() does not drop them.
TEST_F(RendererTest, VerticesFormTrianglesAcrossFlushes) {
    theRenderer.setColour(0.25f, 0.5f, 0.75f, 1.0f);
    theRenderer.setTexCoord(0.1f, 0.2f, 3.0f);
    for (int i = 0; i < 5; ++i)
        theRenderer.vertex(static_cast<float>(i), 0.0f, 0.0f);
    ASSERT_EQ(theRenderer.batch.size(), 1u);
    const GVertex first = theRenderer.batch[0].vertices[0];
    EXPECT_EQ(first.texCoord, glm::vec3(0.1f, 0.2f, 3.0f));
    // No normal was set, so the vertex carries a zero normal.
    EXPECT_EQ(first.normal, glm::vec3(0.0f));
    EXPECT_EQ(first.colour, glm::vec4(0.25f, 0.5f, 0.75f, 1.0f));

    theRenderer.flush();
    EXPECT_TRUE(theRenderer.batch.empty());
    // The batch is emptied, but the two waiting vertices survive the flush and are counted in
    // pendingCount.
    EXPECT_EQ(theRenderer.pendingCount, 2);

    // The two vertices left pending make a triangle with the next one emitted.
    theRenderer.vertex(9.0f, 0.0f, 0.0f);
    ASSERT_EQ(theRenderer.batch.size(), 1u);
    EXPECT_EQ(theRenderer.batch[0].vertices[0].position.x, 3.0f);
    EXPECT_EQ(theRenderer.batch[0].vertices[1].position.x, 4.0f);
    EXPECT_EQ(theRenderer.batch[0].vertices[2].position.x, 9.0f);
}

// Translucent rectangles and lone triangles over one another, so that the order of drawing
// shows in the pixels: a rectangle as elements emit it (its second triangle starts with the
// first's first and last corners), a lone triangle, another rectangle, and two triangles that
// share two corners' positions but not their colours.
class OverlapElement : public GElement {
public:
    // One emitted corner: a 2D position, with z left at 0 when drawn, and the colour set just
    // before it.
    struct Corner {
        glm::vec2 at;
        glm::vec4 colour;
    };
    // 21 corners, taken three at a time, make seven triangles.
    static constexpr int cornerCount = 21;
    static const Corner corners[cornerCount];

    void draw(GHandler* renderer) override {
        for (int i = 0; i < cornerCount; ++i) {
            const Corner& c = corners[i];
            renderer->setColour(c.colour.r, c.colour.g, c.colour.b, c.colour.a);
            renderer->vertex(c.at.x, c.at.y, 0.0f);
            // After every third corner (i = 2, 5, 8, ...) a flush sends that triangle on its own.
            // This gives the reference picture in ABatchDrawsWhatItsTrianglesDrawOneByOne.
            if (flushEachTriangle && i % 3 == 2)
                renderer->flush();
        }
    }

    bool flushEachTriangle = false;
};

// Each colour has alpha below 1, so drawing the shapes in a different order would change the
// blended pixels.
const glm::vec4 red(1.0f, 0.0f, 0.0f, 0.5f), green(0.0f, 1.0f, 0.0f, 0.6f),
    blue(0.0f, 0.2f, 1.0f, 0.4f), grey(0.5f, 0.5f, 0.5f, 0.7f);
// Corners 0-5 are a red rectangle, 6-8 a green triangle, 9-14 a blue rectangle, and 15-17 a grey
// triangle. Corners 18-20 are a red triangle whose (45,0) and (0,45) repeat the grey one's
// positions with another colour.
const OverlapElement::Corner OverlapElement::corners[cornerCount] = {
    {{60, 10}, red},  {{10, 10}, red},  {{10, 60}, red},  {{60, 10}, red},   {{10, 60}, red},
    {{60, 60}, red},  {{70, 5}, green}, {{5, 20}, green}, {{40, 70}, green}, {{50, 20}, blue},
    {{20, 20}, blue}, {{20, 50}, blue}, {{50, 20}, blue}, {{20, 50}, blue},  {{50, 50}, blue},
    {{45, 0}, grey},  {{0, 0}, grey},   {{0, 45}, grey},  {{45, 0}, red},    {{0, 45}, red},
    {{45, 45}, red},
};

TEST_F(RendererTest, RectanglesAreKeptAsFourCornersAndReadBackAsEmitted) {
    OverlapElement element;
    element.draw(&theRenderer);
    ASSERT_EQ(theRenderer.batch.size(), 7u);
    // The two rectangles keep four corners each and the green triangle three. The grey and red
    // pair keeps all six, because their shared positions differ in colour.
    EXPECT_EQ(theRenderer.batch.vertices().size(), 4u + 3u + 4u + 6u);
    const std::vector<GBatch::Run>& runs = theRenderer.batch.runs();
    ASSERT_EQ(runs.size(), 4u);
    // Each run is {quads, firstVertex, count}: one rectangle from vertex 0, one triangle from 4,
    // one rectangle from 7, then two triangles from 11 (4 + 3 + 4 = 11).
    const GBatch::Run expected[] = {{true, 0, 1}, {false, 4, 1}, {true, 7, 1}, {false, 11, 2}};
    for (std::size_t r = 0; r < runs.size(); ++r) {
        EXPECT_EQ(runs[r].quads, expected[r].quads) << r;
        EXPECT_EQ(runs[r].firstVertex, expected[r].firstVertex) << r;
        EXPECT_EQ(runs[r].count, expected[r].count) << r;
    }
    const std::vector<GTriangle> triangles = theRenderer.batch.triangles();
    ASSERT_EQ(triangles.size(), 7u);
    // Corner i must come back as vertex i % 3 of triangle i / 3, both from triangles() and from
    // batch indexing. For example, corner 5, (60,60), is vertex 2 of triangle 1, rebuilt from the
    // red rectangle's four stored corners.
    for (int i = 0; i < OverlapElement::cornerCount; ++i) {
        const GVertex& v = triangles[i / 3].vertices[i % 3];
        EXPECT_EQ(glm::vec2(v.position), OverlapElement::corners[i].at) << i;
        EXPECT_EQ(v.colour, OverlapElement::corners[i].colour) << i;
        EXPECT_EQ(theRenderer.batch[i / 3].vertices[i % 3].position, v.position) << i;
    }
}

// rectangle() is the six vertex() calls of a rectangle, taken at once: the same triangles to
// the bit, and the same texture coordinate left behind.
TEST_F(RendererTest, ARectangleIsItsSixVertices) {
    // One way of reaching the rectangle: its rotation, how many vertices already wait for a
    // triangle, its texture and its colour.
    struct Case {
        const char* what;
        float angle;         // about the pivot (30, 20)
        int pendingBefore;   // vertices emitted before it, waiting for a triangle
        glm::vec2 uvLeftTop; // negative: untextured
        glm::vec4 colour;
    };
    const Case cases[] = {
        {"translated, textured, opaque", 0.0f, 0, {0.25f, 0.5f}, {1.0f, 0.5f, 0.25f, 1.0f}},
        {"turned about the pivot", 0.7f, 0, {0.25f, 0.5f}, {1.0f, 0.5f, 0.25f, 1.0f}},
        {"untextured, translucent", 0.0f, 0, {-1.0f, -1.0f}, {0.2f, 0.4f, 0.6f, 0.5f}},
        {"after one waiting vertex", 0.0f, 1, {0.25f, 0.5f}, {1.0f, 0.5f, 0.25f, 1.0f}},
        {"after two waiting vertices", 0.3f, 2, {0.25f, 0.5f}, {1.0f, 0.5f, 0.25f, 0.8f}},
    };
    struct Emitted {
        std::vector<GTriangle> triangles;
        glm::vec3 texCoord;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec2 leftTop(3.0f, 4.5f), rightBottom(35.0f, 36.25f);
        // Untextured cases use the negative pair for both corners. Otherwise the right-bottom
        // corner samples at (0.75, 0.75).
        const glm::vec2 uvRightBottom = c.uvLeftTop.x < 0.0f ? c.uvLeftTop : glm::vec2(0.75f);
        // Emits the same rectangle either through rectangle() or as six vertex() calls, under
        // identical transform and colour state. It returns what the batch holds and the texture
        // coordinate left behind.
        const auto emit = [&](bool asRectangle) {
            theRenderer.translate(10.5f, 7.25f, 0.0f);
            theRenderer.setPivot(30.0f, 20.0f);
            theRenderer.rotate(c.angle);
            theRenderer.setColour(c.colour.r, c.colour.g, c.colour.b, c.colour.a);
            theRenderer.setTexCoord(-1.0f, -1.0f);
            // Three of these vertices complete a triangle, and pendingBefore more stay waiting, so
            // the rectangle begins part-way into a triangle. With pendingBefore 2, five vertices
            // leave two waiting, and the rectangle's first corner completes a triangle with them.
            for (int i = 0; i < c.pendingBefore + 3; ++i)
                theRenderer.vertex(float(i), 2.0f * float(i), 0.0f);
            if (asRectangle) {
                theRenderer.rectangle(leftTop, rightBottom, -1.0f, c.uvLeftTop, uvRightBottom,
                                      2.0f);
            } else {
                // The six corners in the order OverlapElement uses: right-top, left-top,
                // left-bottom, then right-top, left-bottom, right-bottom.
                const glm::vec3 corners[6] = {
                    {rightBottom.x, leftTop.y, 0.0f}, {leftTop.x, leftTop.y, 0.0f},
                    {leftTop.x, rightBottom.y, 0.0f}, {rightBottom.x, leftTop.y, 0.0f},
                    {leftTop.x, rightBottom.y, 0.0f}, {rightBottom.x, rightBottom.y, 0.0f}};
                for (const glm::vec3& corner : corners) {
                    // Each corner takes the texture coordinate of the edge it lies on. With
                    // uvLeftTop (0.25, 0.5), the corner (35, 4.5) gets u = 0.75 and v = 0.5.
                    const float u = corner.x == leftTop.x ? c.uvLeftTop.x : uvRightBottom.x;
                    const float v = corner.y == leftTop.y ? c.uvLeftTop.y : uvRightBottom.y;
                    theRenderer.setTexCoord(u, v, 2.0f);
                    // z = -1 and the texture coordinate's third component 2.0 match the arguments
                    // given to rectangle().
                    theRenderer.vertex(corner.x, corner.y, -1.0f);
                }
            }
            // Adds 3 - pendingBefore vertices so that no vertex is left waiting. With
            // pendingBefore 1, the total is 4 + 6 + 2 = 12 vertices, which is four triangles. With
            // 0 the loop adds nothing: 3 + 6 = 9.
            for (int i = 0; i < 3 - c.pendingBefore && c.pendingBefore > 0; ++i)
                theRenderer.vertex(5.0f, float(i), 0.0f);
            // Undone exactly (a turn back may leave a residue), so that both ways start alike.
            theRenderer.rotate(-c.angle);
            theRenderer.rotationAngle = 0.0f;
            theRenderer.translate(-10.5f, -7.25f, 0.0f);
            // Both results are captured before the batch is cleared, so that the second call
            // starts from an empty batch.
            const Emitted emitted{theRenderer.batch.triangles(), theRenderer.currentTexCoord};
            theRenderer.batch.clear();
            return emitted;
        };
        const Emitted six = emit(false);
        const Emitted once = emit(true);
        ASSERT_EQ(once.triangles.size(), six.triangles.size());
        // Compared byte for byte, so the two paths must produce identical floats, not merely close
        // ones.
        for (std::size_t t = 0; t < six.triangles.size(); ++t)
            EXPECT_EQ(std::memcmp(&once.triangles[t], &six.triangles[t], sizeof(GTriangle)), 0)
                << "triangle " << t;
        EXPECT_EQ(once.texCoord, six.texCoord);
    }
}

TEST_F(RendererTest, ABatchDrawsWhatItsTrianglesDrawOneByOne) {
    OverlapElement element;
    theRenderer.layerElements[1] = {&element};
    // glReadPixels counts rows from the bottom, so y = 400 - 80 reads the window's top 80 rows,
    // which hold every corner, up to (70, 5). An alignment of 1 packs rows tightly into the
    // 80*80*4 buffer.
    const auto picture = [] {
        renderFrame();
        std::vector<unsigned char> pixels(80 * 80 * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 400 - 80, 80, 80, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };
    // One triangle a flush, drawn as a list through the full vertex stage: the reference.
    element.flushEachTriangle = true;
    // The reference goes through the full vertex stage, one triangle per flush.
    theRenderer.batchStage = false;
    const std::vector<unsigned char> oneByOne = picture();
    // Four shapes cover (30, 30): red, green, blue and red again, blended in that order.
    glm::vec4 blended(0.0f);
    // The usual "over" blend with source alpha, starting from the cleared black. The grey triangle
    // is left out because at (30,30) x + y = 60 lies beyond its edge at 45, while the red triangle
    // covers x + y >= 45.
    for (const glm::vec4& c : {red, green, blue, red})
        blended = c * c.a + blended * (1.0f - c.a);
    const glm::u8vec4 at = pixelAt(30, 30);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(at[k], blended[k] * 255.0f, 1.0f) << k;
    element.flushEachTriangle = false;
    // With one flush for all seven triangles, both the full vertex stage and the batch stage must
    // reproduce the reference picture exactly.
    for (const bool batchStage : {false, true}) {
        SCOPED_TRACE(batchStage);
        theRenderer.batchStage = batchStage;
        EXPECT_EQ(picture(), oneByOne);
    }
    theRenderer.batchStage = true;
}

// Triangles of one colour given to vertex() as a mesh or a strip gives them: each shares a single
// corner with the one before, which does not make it the second half of a rectangle.
TEST_F(RendererTest, TrianglesSharingOneCornerAreDrawnAsGiven) {
    // Corners given to vertex() in order, with pixels that must be filled and pixels that must
    // stay empty.
    struct Case {
        const char* what;
        std::vector<glm::vec2> corners;
        std::vector<glm::ivec2> inside, outside;
    };
    // In the fan the two triangles share only (100,100). In the strip they share only (350,100).
    // The outside points lie in the gaps between the given triangles.
    const Case cases[] = {
        {"a fan about its first corner, with gaps between its blades",
         {{100, 100}, {150, 20}, {50, 20}, {100, 100}, {50, 180}, {150, 180}},
         {{100, 40}, {100, 160}},
         {{60, 100}, {140, 100}}},
        {"a strip going on from the last corner of the triangle before",
         {{300, 20}, {250, 100}, {350, 100}, {400, 20}, {350, 100}, {450, 20}},
         {{300, 80}, {400, 30}},
         {{340, 30}, {440, 90}}},
    };
    struct Mesh : GElement {
        void draw(GHandler* renderer) override {
            renderer->setColour(0.2f, 0.6f, 1.0f, 1.0f);
            for (const glm::vec2& corner : *corners)
                renderer->vertex(corner.x, corner.y, 0.0f);
        }
        const std::vector<glm::vec2>* corners = nullptr;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mesh mesh;
        mesh.corners = &c.corners;
        theRenderer.layerElements[1] = {&mesh};
        renderFrame();
        // The frame leaves nothing batched.
        EXPECT_EQ(theRenderer.batch.size(), 0u);
        for (const glm::ivec2& p : c.inside)
            EXPECT_EQ(pixelAt(p.x, p.y), glm::u8vec4(51, 153, 255, 255)) << p.x << ", " << p.y;
        for (const glm::ivec2& p : c.outside)
            EXPECT_EQ(pixelAt(p.x, p.y), glm::u8vec4(0)) << p.x << ", " << p.y;
    }
}

// A layer's view places what the layer draws, in the picture and in the pick pass, through the
// batch stage and through the full vertex stage alike.
TEST_F(RendererTest, ALayersViewPlacesWhatItDrawsAndWhereItIsClicked) {
    // A layer view and a pixel that the quad must cover once that view places it.
    struct Case {
        const char* what;
        glm::mat4 view;
        glm::ivec2 shows; // a pixel of the quad as the view places it
    };
    const glm::mat4 identity(1.0f);
    // Moving by (200,100) takes the quad's corner (10,10) to (210,110). Scaling by 3 takes it to
    // (30,30). Neither placed quad covers (15,15), which the quad would cover without a view.
    const Case cases[] = {
        {"moved", glm::translate(identity, glm::vec3(200.0f, 100.0f, 0.0f)), {245, 145}},
        {"enlarged", glm::scale(identity, glm::vec3(3.0f, 3.0f, 1.0f)), {140, 140}},
    };
    QuadElement quad(10, 10, 40, 40);
    quad.setColour(0.0f, 1.0f, 0.0f, 1.0f);
    theRenderer.layerElements[2] = {&quad};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        theRenderer.layers[2].view = c.view;
        for (const bool batchStage : {true, false}) {
            theRenderer.batchStage = batchStage;
            renderFrame();
            EXPECT_EQ(pixelAt(c.shows.x, c.shows.y), glm::u8vec4(0, 255, 0, 255)) << batchStage;
            EXPECT_EQ(pixelAt(15, 15), glm::u8vec4(0)) << batchStage;
            quad.clicks.clear();
            // A click at (15,15) must reach nothing, because the pick pass places the quad through
            // the view as the picture does.
            theRenderer.mouseButton(15, 15, false, true);
            EXPECT_TRUE(quad.clicks.empty()) << batchStage;
            theRenderer.mouseButton(c.shows.x, c.shows.y, false, true);
            EXPECT_EQ(quad.clicks.size(), 1u) << batchStage;
        }
    }
    // Restores the defaults that later tests expect.
    theRenderer.batchStage = true;
    theRenderer.layers[2].view = identity;
}

TEST_F(RendererTest, VerticesAreTranslatedAndRotatedAboutThePivot) {
    // Translation adds to each vertex: (1,2,3) + (5,6,7) = (6,8,10).
    theRenderer.translate(5.0f, 6.0f, 7.0f);
    theRenderer.vertex(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(theRenderer.pending[0].position, glm::vec3(6.0f, 8.0f, 10.0f));
    theRenderer.translate(-5.0f, -6.0f, -7.0f);

    theRenderer.setPivot(10.0f, 10.0f);
    // A quarter turn about (10,10): the vertex's offset (10,0) from the pivot ends at (0,-10),
    // giving (10,0).
    theRenderer.rotate(1.5707964f);
    theRenderer.vertex(20.0f, 10.0f, 0.0f);
    // The first vertex still waits in pending[0], so this one is pending[1].
    const glm::vec3 p = theRenderer.pending[1].position;
    EXPECT_NEAR(p.x, 10.0f, 1e-5f);
    EXPECT_NEAR(p.y, 0.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    theRenderer.rotate(-1.5707964f);

    // Rotations add up, so a turn and its inverse leave only rounding. The angle is then set to
    // exactly 0 so that the next vertex is not moved.
    theRenderer.rotate(0.3f);
    theRenderer.rotate(-0.3f);
    EXPECT_NEAR(theRenderer.rotationAngle, 0.0f, 1e-7f);
    theRenderer.rotationAngle = 0.0f;
    // Without rotation the pivot plays no part.
    theRenderer.vertex(20.0f, 10.0f, 0.0f);
    // This third pending vertex completes a triangle, so it is read back from the batch, unrotated
    // and untranslated.
    EXPECT_EQ(theRenderer.batch.back().vertices[2].position, glm::vec3(20.0f, 10.0f, 0.0f));
}

TEST_F(RendererTest, MulColIsWhiteForEveryBatchAndSentOnlyWhenItChanges) {
    const GLuint program = theRenderer.currentProgram;
    const glm::vec4 sentinel(0.125f, 0.25f, 0.375f, 0.5f);
    // Plants a value the renderer never sends, so that any upload shows as a change.
    markMulCol(sentinel);
    // Setting a colour sends nothing: it goes into the vertices.
    theRenderer.setColour(0.5f, 0.5f, 0.5f, 1.0f);
    EXPECT_EQ(mulColOf(program), sentinel);
    // An empty flush neither sends nor draws.
    theRenderer.flush();
    EXPECT_EQ(mulColOf(program), sentinel);

    // A flush draws batched geometry with "mulCol" white and keeps the current colour.
    for (int i = 0; i < 3; ++i)
        theRenderer.vertex(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(theRenderer.batch[0].vertices[0].colour, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    theRenderer.flush();
    // A flush that draws sends white as "mulCol". The colour travels in the vertices, so
    // currentColour stays as it was.
    EXPECT_EQ(mulColOf(program), glm::vec4(1.0f));
    EXPECT_EQ(theRenderer.currentColour, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));

    // The next flush finds white sent already.
    markMulCol(sentinel);
    for (int i = 0; i < 3; ++i)
        theRenderer.vertex(0.0f, 0.0f, 0.0f);
    theRenderer.flush();
    EXPECT_EQ(mulColOf(program), sentinel);
}

// resize() sets the viewport and the float width and height, leaves boundSlot at -1, and gives the
// post program's "texSize" four times the window: 800 * 4 = 3200 and 400 * 4 = 1600.
TEST_F(RendererTest, ResizeSetsViewportAndTexSizeAndTheAttachmentsFollowWhenUsed) {
    theRenderer.resize(640, 320);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 640);
    EXPECT_EQ(viewport[3], 320);
    theRenderer.resize(800, 400);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 800);
    EXPECT_EQ(viewport[3], 400);
    EXPECT_EQ(theRenderer.width, 800.0f);
    EXPECT_EQ(theRenderer.height, 400.0f);
    EXPECT_EQ(theRenderer.boundSlot, -1);
    GLint texSize[2] = {0, 0};
    glGetUniformiv(theRenderer.postProgram,
                   glGetUniformLocation(theRenderer.postProgram, "texSize"), texSize);
    EXPECT_EQ(texSize[0], 3200);
    EXPECT_EQ(texSize[1], 1600);

    // The attachments are four times the window by the time a layer draws through them.
    theRenderer.layers[1].postProcess = true;
    renderFrame();
    theRenderer.layers[1].postProcess = false;
    GLint w = 0, h = 0;
    glBindTexture(GL_TEXTURE_2D, theRenderer.colourTexture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    EXPECT_EQ(w, 3200);
    EXPECT_EQ(h, 1600);
    glBindTexture(GL_TEXTURE_2D, theRenderer.depthTexture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    EXPECT_EQ(w, 3200);
    // The post pass leaves GL_TEXTURE2 active, as
    // APostProcessedLayerReachesTheScreenThroughThePostProgram checks, so unit 0 is restored for
    // later tests.
    glActiveTexture(GL_TEXTURE0);
}

// resize() prints the size and sends NotifyLayout to each registered element, with the renderer
// itself as the source.
TEST_F(RendererTest, ResizePrintsTheSizeAndLaysOutRegisteredElements) {
    struct LayoutProbe : GElement {
        void notify(int event, GElement* source) override {
            events.push_back(event);
            sources.push_back(source);
        }
        std::vector<int> events;
        std::vector<GElement*> sources;
    };
    LayoutProbe probe;
    theRenderer.layerElements[3].push_back(&probe);
    testing::internal::CaptureStdout();
    theRenderer.resize(800, 400);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "800 400\n");
    EXPECT_EQ(probe.events, std::vector<int>{NotifyLayout});
    EXPECT_EQ(probe.sources, std::vector<GElement*>{&theRenderer});
}

// Elements are registered out of order (layers 3, 1, 0, 2), but the frame must draw by layer
// index, so the layer-3 front quad covers the layer-1 back quad.
TEST_F(RendererTest, AFrameDrawsVisibleElementsInLayerOrder) {
    QuadElement back(100, 100, 200, 100);
    back.colour = glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
    QuadElement front(150, 120, 50, 50);
    front.colour = glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    QuadElement hidden(0, 0, 800, 400);
    // This element covers the whole window, yet it must draw nothing, because (50,50) stays
    // cleared.
    hidden.visible = false;
    QuadElement halfAlpha(400, 300, 100, 50);
    halfAlpha.colour = glm::vec4(0.0f, 1.0f, 0.0f, 0.5f);
    theRenderer.layerElements[3].push_back(&front);
    theRenderer.layerElements[1].push_back(&back);
    theRenderer.layerElements[0].push_back(&hidden);
    theRenderer.layerElements[2].push_back(&halfAlpha);
    renderFrame();
    EXPECT_EQ(pixelAt(110, 110), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(pixelAt(160, 130), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(pixelAt(50, 50), glm::u8vec4(0, 0, 0, 0));
    // Blended over the cleared black: half the green.
    const glm::u8vec4 blended = pixelAt(450, 320);
    // Half of 255 is 127.5, so 128 within one unit.
    EXPECT_NEAR(blended.g, 128, 1);
    EXPECT_EQ(blended.r, 0);
}

// Each drawn element records the texture coordinate it starts with, then changes the texture
// coordinate and transform. The next element must still start untextured at (-1,-1,-1). The hidden
// one is never drawn. The last changes persist after the frame, so the reset happens before each
// element rather than after it.
TEST_F(RendererTest, EveryElementStartsWithUntexturedIdentityState) {
    struct Recorder : GElement {
        void draw(GHandler* renderer) override {
            texCoords.push_back(renderer->currentTexCoord);
            renderer->setTexCoord(0.5f, 0.5f, 2.0f);
            renderer->setTransMatrix(glm::mat4(2.0f));
        }
        std::vector<glm::vec3> texCoords;
    };
    Recorder a, b;
    b.visible = false;
    Recorder c;
    theRenderer.layerElements[2] = {&a, &b, &c};
    renderFrame();
    EXPECT_EQ(a.texCoords, std::vector<glm::vec3>{glm::vec3(-1.0f)});
    EXPECT_TRUE(b.texCoords.empty());
    EXPECT_EQ(c.texCoords, std::vector<glm::vec3>{glm::vec3(-1.0f)});
    EXPECT_EQ(theRenderer.transMatrix, glm::mat4(2.0f));
    EXPECT_EQ(theRenderer.currentTexCoord, glm::vec3(0.5f, 0.5f, 2.0f));
}

TEST_F(RendererTest, APostProcessedLayerReachesTheScreenThroughThePostProgram) {
    QuadElement quad(300, 150, 100, 60);
    quad.colour = glm::vec4(0.0f, 1.0f, 1.0f, 1.0f);
    theRenderer.layerElements[2].push_back(&quad);
    theRenderer.layers[2].postProcess = true;
    renderFrame();
    theRenderer.layers[2].postProcess = false;
    // The quad spans (300,150) to (400,210), so (350,180) must be cyan after passing through the
    // post program, and (250,180) must stay clear.
    EXPECT_EQ(pixelAt(350, 180), glm::u8vec4(0, 255, 255, 255));
    EXPECT_EQ(pixelAt(250, 180), glm::u8vec4(0, 0, 0, 0));
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE2);
    glActiveTexture(GL_TEXTURE0);
}

// A framebuffer is not shared between GL contexts on every driver: a window made anew, with a
// context of its own, draws its post-processed layers through a framebuffer made in it.
TEST_F(RendererTest, AWindowMadeAnewPostProcessesThroughAFramebufferOfItsOwnContext) {
    QuadElement quad(300, 150, 100, 60);
    quad.colour = glm::vec4(0.0f, 1.0f, 1.0f, 1.0f);
    theRenderer.layerElements[2].push_back(&quad);
    theRenderer.layers[2].postProcess = true;
    // Switches to fullscreen and back, and each switch must produce a new context.
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "fullscreen" : "back");
        const sf::Uint64 before = sf::Context::getActiveContextId();
        theRenderer.toggleFullscreen(full);
        ASSERT_NE(sf::Context::getActiveContextId(), before) << "the window was not made anew";
        renderFrame();
        // The framebuffer must have been made in the context now active, and it must be complete
        // there.
        EXPECT_EQ(theRenderer.framebufferContext, sf::Context::getActiveContextId());
        glBindFramebuffer(GL_FRAMEBUFFER, theRenderer.framebuffer);
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        glm::u8vec4 pixel(0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // GL rows count from the bottom, so row 180 from the top is height - 1 - 180. The read
        // uses the current height because the window was made anew.
        glReadPixels(350, static_cast<GLint>(theRenderer.height) - 181, 1, 1, GL_RGBA,
                     GL_UNSIGNED_BYTE, &pixel[0]);
        EXPECT_EQ(pixel, glm::u8vec4(0, 255, 255, 255));
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    theRenderer.layers[2].postProcess = false;
    glActiveTexture(GL_TEXTURE0);
}

TEST_F(RendererTest, PendingDeletesGoAtTheEndOfTheFrame) {
    bool queuedBetween = false, queuedDuring = false;
    auto* between = new WatchedElement(&queuedBetween);
    theRenderer.layerElements[1].push_back(between);
    // The second call must not queue the element twice, which would delete it twice.
    theRenderer.scheduleDelete(between);
    theRenderer.scheduleDelete(between); // a second queueing changes nothing

    struct SelfDeleting : WatchedElement {
        using WatchedElement::WatchedElement;
        void draw(GHandler* renderer) override {
            drawnWhileQueued = *destroyed;
            // An element may queue itself while it is being drawn. The delete waits until the
            // frame ends.
            renderer->scheduleDelete(this);
        }
        bool drawnWhileQueued = true;
    };
    auto* during = new SelfDeleting(&queuedDuring);
    theRenderer.layerElements[2].push_back(during);
    renderFrame();
    EXPECT_TRUE(queuedBetween);
    EXPECT_TRUE(queuedDuring);
    // After the frame the queue is empty, and each deleted element has left its layer list.
    EXPECT_TRUE(theRenderer.pendingDeletes.empty());
    EXPECT_TRUE(theRenderer.layerElements[1].empty());
    EXPECT_TRUE(theRenderer.layerElements[2].empty());

    // An element deleted by its owner while queued is forgotten, not deleted twice.
    bool ownerDeleted = false;
    auto* early = new WatchedElement(&ownerDeleted);
    theRenderer.scheduleDelete(early);
    // Deleting a queued element must take it out of pendingDeletes at once, so the next frame does
    // not delete it again.
    delete early;
    EXPECT_TRUE(theRenderer.pendingDeletes.empty());
    renderFrame();
}

TEST_F(RendererTest, RemovalTakesEveryOccurrenceOutOfEveryList) {
    GElement a, b, c;
    theRenderer.layerElements[0] = {&a, &b, &a};
    theRenderer.layerElements[4] = {&c, &a};
    theRenderer.keyReceivers = {&a, &a, &b};
    theRenderer.mouseReceivers = {&a, &c};
    // removeElement() takes out every copy from each layer list and from keyReceivers, duplicates
    // included, but leaves mouseReceivers alone.
    theRenderer.removeElement(&a);
    EXPECT_EQ(theRenderer.layerElements[0], std::vector<GElement*>{&b});
    EXPECT_EQ(theRenderer.layerElements[4], std::vector<GElement*>{&c});
    EXPECT_EQ(theRenderer.keyReceivers, std::vector<InputHook*>{&b});
    EXPECT_EQ(theRenderer.mouseReceivers.size(), 2u) << "removeElement leaves mouse receivers";

    theRenderer.keyReceivers = {&c, &b, &c};
    // removeReceiver() clears both receiver lists: c goes from both, and the a left behind by
    // removeElement remains among the mouse receivers.
    theRenderer.removeReceiver(&c);
    EXPECT_EQ(theRenderer.keyReceivers, std::vector<InputHook*>{&b});
    EXPECT_EQ(theRenderer.mouseReceivers, std::vector<InputHook*>{&a});
    theRenderer.removeReceiver(&c); // not registered: nothing happens
}

TEST_F(RendererTest, LayersApplyTheirSettings) {
    GLayer layer;
    layer.program = theRenderer.sceneProgram;
    layer.alphaTest = true;
    layer.depthTest = true;
    layer.scale = 2.0f;
    // Alpha testing turns blending off. Scale 2 halves the 800-by-400 window to 400 by 200 layer
    // units.
    theRenderer.applyLayer(layer);
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    glm::mat4 projection;
    glGetUniformfv(layer.program, glGetUniformLocation(layer.program, "projMatrix"),
                   &projection[0][0]);
    // 400 by 200 layer units: x = 400 maps to the right edge, y = 200 to the bottom.
    const glm::vec4 corner = projection * glm::vec4(400.0f, 200.0f, 0.0f, 1.0f);
    // The corner (400,200) maps to (1,-1), so y grows downward in layer units.
    EXPECT_NEAR(corner.x, 1.0f, 1e-6f);
    EXPECT_NEAR(corner.y, -1.0f, 1e-6f);

    layer.alphaTest = false;
    layer.depthTest = false;
    layer.perspective = true;
    theRenderer.applyLayer(layer);
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    glGetUniformfv(layer.program, glGetUniformLocation(layer.program, "projMatrix"),
                   &projection[0][0]);
    // A perspective matrix puts -1 in column 2, row 3, where an orthographic one has 0.
    EXPECT_EQ(projection[2][3], -1.0f) << "a perspective projection";
}

// Every layer starts with these defaults, and the scene and post programs are distinct programs.
TEST_F(RendererTest, InitialisedLayersAndState) {
    for (const GLayer& layer : theRenderer.layers) {
        EXPECT_FALSE(layer.depthTest);
        EXPECT_FALSE(layer.perspective);
        EXPECT_TRUE(layer.clearDepth);
        EXPECT_FALSE(layer.alphaTest);
        EXPECT_EQ(layer.scale, 1.0f);
        EXPECT_EQ(layer.program, theRenderer.sceneProgram);
        EXPECT_FALSE(layer.postProcess);
        EXPECT_EQ(layer.view, glm::mat4(1.0f));
    }
    EXPECT_EQ(theRenderer.fieldOfView, 80.0f);
    EXPECT_NE(theRenderer.sceneProgram, theRenderer.postProgram);
}

} // namespace
