#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "gui/GElement.h"
#include "render/DrawLayer.h"
#include "render/GBatch.h"
#include "render/GLayer.h"
#include "render/GVertex.h"

namespace sf {
class RenderWindow;
}
class GTextField;

// Written by the main loop on focus changes; the renderer moves the pointer only while focused.
extern bool windowFocused;
// Kept up to date by GHandler::setCursorVisible; the main loop reads it when focus returns.
extern bool cursorHidden;

// Writes one line per pending GL error: "Error " label ": " and the error's text.
void logGLErrors(const char* label);
// The text of a GL error code, or "GL error 0x0507" for a code that has no text.
std::string glErrorText(GLenum code);

// The renderer, and the root element of the layout: its width and height are the window's.
// It owns every GL object of the program, keeps five draw layers of registered elements,
// batches the triangles they emit and routes window input to them.
class GHandler final : public GElement {
public:
    static constexpr int layerCount = drawLayerCount; // as many as DrawLayer names
    static constexpr int slotCount = 64;

    GHandler();
    ~GHandler() override;
    // False once the one renderer has been destroyed at exit.
    static bool isLive();

    // What the engine's one-line reports of a fatal problem begin with: the program's name,
    // which runProgram sets from its setup.
    std::string programName = "tarnivel";

    // Set-up and window (GHandler.cpp)
    void initGL();
    void resize(int newWidth, int newHeight);
    void broadcast(int event);
    void setFocusedTextField(GTextField* field);
    void drawFrame();
    void scheduleDelete(GElement* element);
    // Forgets an element queued for deletion; its destructor calls this.
    void cancelDelete(GElement* element);
    void removeElement(GElement* element);
    void removeReceiver(InputHook* hook);
    void applyLayer(const GLayer& layer);
    // Makes the window anew, filling the screen or back as it was (its size, place, border,
    // icon and cursor), and the GL objects that belong to one context with it.
    void toggleFullscreen(bool on);
    // The window's style when it is not fullscreen: a title bar, a close button, and a border
    // to drag when resizable.
    std::uint32_t windowedStyle() const;
    void setCursorVisible(bool visibleNow);
    void setMousePosition(int x, int y);

    // Drawing, only inside drawFrame or the pick pass (GHandlerDraw.cpp). Every element calls
    // the small ones several times a frame: they are defined here, where they can be inlined.
    void setColour(float r, float g, float b, float a) override {
        // Nothing is sent here: "mulCol" only matters to a draw, and prepareDraw sends it then.
        currentColour = glm::vec4(r, g, b, a);
    }
    void setTexCoord(float u, float v) { currentTexCoord = glm::vec3(u, v, 0.0f); }
    void setTexCoord(float u, float v, float layer) { currentTexCoord = glm::vec3(u, v, layer); }
    void translate(float x, float y, float z) { translation += glm::vec3(x, y, z); }
    void rotate(float angle) {
        if (angle != 0.0f)
            turn(angle);
    }
    void setPivot(float x, float y) { drawPivot = glm::vec2(x, y); }
    void vertex(float x, float y, float z);
    // A rectangle from leftTop to rightBottom at depth z, in the current colour: the two
    // triangles that vertex() makes of (right, top), (left, top), (left, bottom) and (right, top),
    // (left, bottom), (right, bottom), each corner with the texture coordinate (u, v, layer) of
    // its side of uvLeftTop and uvRightBottom (negative u and v: untextured). The batch takes
    // the four corners at once. Afterwards the current texture coordinate is the right bottom
    // corner's, as after the six calls.
    void rectangle(glm::vec2 leftTop, glm::vec2 rightBottom, float z, glm::vec2 uvLeftTop,
                   glm::vec2 uvRightBottom, float layer);
    void setTransMatrix(const glm::mat4& m) { transMatrix = m; }
    void setRotMatrix(const glm::mat4& m) { rotMatrix = m; }
    void flush();
    // Sends "transMatrix", "rotMatrix" and "mulCol" = multiplier to the current program where
    // it does not hold them yet; every draw call runs this first (batches with white).
    void prepareDraw(const glm::vec4& multiplier);
    // Enables and describes the four vertex attributes of GVertex for the bound buffer.
    void describeVertexAttributes();
    // The same for the batch's vertices, which carry no normal.
    void describeBatchAttributes();

    // Input routing and colour picking (GHandlerInput.cpp)
    using GElement::keyPressed;
    using GElement::mouseButton;
    using GElement::mouseMoved;
    void mouseButton(int x, int y, bool otherButton, bool pressed);
    void keyPressed(int key, bool pressed);
    void mouseWheel(int x, int y, int delta) override;
    void mouseMoved();
    glm::ivec2 mousePosition() const { return pointerPosition; }
    // The flat colour of element number n in the pick pass, and the number that a pixel read
    // back from the 8-bit framebuffer encodes.
    static glm::vec4 pickColour(int n);
    static int pickNumber(const float rgb[3]);

    // Texture slots (GHandlerTextures.cpp)
    int allocTextureSlot();
    void loadTextureSlot(int slot, const std::string& imageFile, int cellWidth, int cellHeight);
    void bindTextureSlot(int slot);
    void createBlankSlotTexture(int slot, int texWidth, int texHeight, int layerTotal);
    void updateSlotRegion(int slot, glm::vec2 from, glm::vec2 to, int layer,
                          const unsigned char* pixels);

    // Shader programs (GHandlerShaders.cpp)
    GLuint loadProgram(const std::string& vertexFile, const std::string& fragmentFile);
    GLuint compileShader(GLenum type, const std::string& file);

    // Layers and lists
    GLayer layers[layerCount];
    std::vector<GElement*> layerElements[layerCount]; // borrowed; the screens own them
    GLuint sceneProgram = 0;
    // Batches of the scene program are drawn with its batch stage (its sources built with
    // BATCH defined) where the sources have one; false: with the scene program itself.
    bool batchStage = true;
    std::vector<InputHook*> keyReceivers;   // not owned
    std::vector<InputHook*> mouseReceivers; // not owned
    GTextField* focusedTextField = nullptr; // not owned

    // Window and view (the pointer, the cursor and re-creating the window go through it)
    sf::RenderWindow* window = nullptr; // not owned; stored by the entry function
    glm::vec2 viewOffset{0.0f, 0.0f};
    float fieldOfView = 80.0f;

    // Texture binding
    int boundSlot = -1; // the slot bound on texture unit 0, -1 when none

    // End of the frame: owned once queued; deleted at the end of the frame, or forgotten when
    // an element goes before that (its destructor cancels). The lists that hold a queued
    // element let it go as it is destroyed (GElement::onDestroyed).
    std::list<GElement*> pendingDeletes;

    // Transform state
    glm::vec3 xAxis{1.0f, 0.0f, 0.0f};
    glm::vec3 yAxis{0.0f, 1.0f, 0.0f};
    glm::vec3 zAxis{0.0f, 0.0f, 1.0f};
    float rotationAngle = 0.0f;
    glm::vec3 translation{0.0f, 0.0f, 0.0f};
    // What the next draw sends as "transMatrix" and "rotMatrix" (uploaded when a draw needs them)
    glm::mat4 transMatrix{1.0f};
    glm::mat4 rotMatrix{1.0f};
    glm::vec2 drawPivot{0.0f, 0.0f}; // centre of the current rotation
    glm::vec3 currentTexCoord{0.0f, 0.0f, 0.0f};

    // Batch and caches
    bool drawing = false; // true while a frame or the pick pass walks the layers
    // True while the pick pass draws: the programs' "picking" is 1, and a draw of vertices of
    // its own (a model's) is coloured by "mulCol" alone, the element's pick colour.
    bool picking = false;
    GVertex pending[3];
    int pendingCount = 0;
    GLuint currentProgram = 0;
    // The colour of the vertices emitted next, and the "mulCol" of a model drawn next.
    glm::vec4 currentColour{1.0f, 1.0f, 1.0f, 1.0f};
    GBatch batch;
    GLuint vertexBuffer = 0;
    // The corners of quads 0, 1, 2, ... as GBatch::quadCorners gives them, for as many quads
    // as the longest run so far; grown, never shrunk.
    GLuint quadIndexBuffer = 0;
    std::size_t quadIndexCapacity = 0;

    // Post pass
    GLuint framebuffer = 0; // of the context framebufferContext names (sf::Context's id)
    std::uint64_t framebufferContext = 0;
    GLuint colourTexture = 0;
    GLuint depthTexture = 0;
    GLuint postProgram = 0;
    int frameCounter = 0;

    // Pointer and window state; what the window was opened with is given again to a window
    // made anew
    glm::ivec2 pointerPosition{0, 0}; // window pixels
    std::string title;
    bool resizable = false;
    std::vector<std::uint8_t> iconPixels; // RGBA, iconSize large; empty: the system's icon
    glm::uvec2 iconSize{0, 0};
    glm::uvec2 windowedSize{0, 0};
    glm::ivec2 windowedPlace{0, 0}; // the top-left corner on the desktop
    glm::uvec2 desktopSize{0, 0};
    bool fullscreen = false;

    // Texture slots
    GLuint slotTextures[slotCount] = {};
    glm::vec3 textureSize[slotCount];
    bool slotFree[slotCount] = {};

private:
    // A program's uniform locations, looked up once, and the values it was last sent, so that
    // nothing is sent twice. A value is unknown until the renderer first sends it.
    struct ProgramUniforms {
        struct Locations {
            GLint projMatrix = -1, viewMatrix = -1, transMatrix = -1, rotMatrix = -1;
            GLint mulCol = -1, textureMap = -1, frame = -1, col = -1, depth = -1, texSize = -1;
            GLint picking = -1;
        };
        GLuint program = 0;
        Locations at;
        bool matricesKnown = false;
        glm::mat4 sentTrans{1.0f};
        glm::mat4 sentRot{1.0f};
        bool mulColKnown = false;
        glm::vec4 sentMulCol{1.0f};
        bool pickingSent = false; // "picking" holds 1 (a program starts with 0)
    };
    // The entry of the program, made (with its locations) when the program is first used.
    ProgramUniforms& uniformsOf(GLuint program);
    void useProgram(GLuint program);
    void uploadMatrix(GLint location, const glm::mat4& m);
    // Adds angle to the rotation about the pivot and works out the turned axes.
    void turn(float angle);
    // Keeps what a corner going into the batch tells the flush: translucent, textured.
    void noteBatchedCorner(const glm::vec3& texCoord, const glm::vec4& cornerColour);
    // Where vertex() puts the point (x, y, z): turned about the pivot, then translated.
    glm::vec3 placed(float x, float y, float z) const;
    // The start of layer l in a frame or the pick pass: its settings, its depth and stencil
    // clear where that can matter, its view, and the drawing flag.
    void beginLayer(int l, bool pickPass);
    // Whether the depth and stencil clear before layer l can change what a later draw sees.
    bool depthClearNeeded(int l, bool pickPass) const;
    // Gives the post-processing attachments their size (four times the window) once a layer
    // draws through them.
    void makePostAttachments();
    // Makes the framebuffer of the current context, with the attachments.
    void makeFramebuffer();
    void drawPostPass(const GLayer& layer);
    // Makes the quad index buffer cover at least this many quads.
    void growQuadIndices(std::size_t quads);

    // The scene program's batch stage, made at the first flush after the scene program is set.
    void makeBatchProgram();
    // Draws the batch's runs, with the batch stage when it can.
    void drawBatchRuns();
    // Gives the current program's "picking" the value of picking, where it differs.
    void sendPicking();
    // The end of the pick pass: every program that was told it is picking is told it is not.
    void endPicking();

    struct ProgramSources {
        GLuint program;
        std::string vertex;
        std::string fragment;
    };
    std::vector<ProgramSources> programSources; // of every program loadProgram made
    std::string lastShaderText;                 // what compileShader read last
    GLuint batchProgram = 0;                    // 0: none
    GLuint batchProgramOf = 0;                  // the scene program it was made from
    GLint batchMatrixAt = -1;
    GLint batchPickingAt = -1;
    bool batchPickingSent = false;
    bool batchMatrixKnown = false;
    glm::mat4 sentBatchMatrix{1.0f};
    // What the current layer's program was given as projection and view.
    glm::mat4 layerProjection{1.0f};
    glm::mat4 layerView{1.0f};

    std::vector<ProgramUniforms> programUniforms; // grows once per program, at its first use
    std::size_t currentUniforms = 0;              // the entry of currentProgram
    // Depth or stencil may hold something other than what a clear leaves: a depth-tested layer
    // has been drawn since the last clear, or the buffer is new.
    bool depthWritten = true;
    glm::ivec2 postAttachmentSize{0, 0}; // what the attachments were last given
    // What can make the batch's fragments translucent: a vertex alpha below 1, and sampling
    // the bound slot (a vertex with a texture coordinate). Both are reset by a flush.
    bool batchTranslucent = false;
    bool batchTextured = false;
    bool blending = true;            // the current layer blends (no alpha test)
    bool slotOpaque[slotCount] = {}; // every texel of the slot has alpha 255
};

// The one renderer.
extern GHandler theRenderer;
