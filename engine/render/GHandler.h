#pragma once

/// \file
/// GHandler, the renderer, and theRenderer; the window's focus and cursor; GL error lines.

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

/// Written by the main loop on focus changes; the renderer moves the pointer only while focused.
extern bool windowFocused;
/// Kept up to date by GHandler::setCursorVisible; the main loop reads it when focus returns.
extern bool cursorHidden;

/// Writes one line per pending GL error: "Error " label ": " and the error's text.
void logGLErrors(const char* label);
/// The text of a GL error code, or "GL error 0x0507" for a code that has no text.
std::string glErrorText(GLenum code);

/// The renderer, and the root element of the layout: its width and height are the window's.
/// It owns every GL object of the program, keeps five draw layers of registered elements,
/// batches the triangles they emit and routes window input to them.
class GHandler final : public GElement {
public:
    static constexpr int layerCount = drawLayerCount; ///< as many as DrawLayer names
    /// How many texture slots there are, numbered from 0. Slot 0 holds the font and slot 1 is
    /// kept unused from start-up; a slot that is taken is never given back.
    static constexpr int slotCount = 64;

    /// Made once, as theRenderer, before main; it holds no GL object until initGL.
    GHandler();
    /// Runs at exit, after main; isLive is false from then on.
    ~GHandler() override;
    /// False once the one renderer has been destroyed at exit.
    static bool isLive();

    /// What the engine's one-line reports of a fatal problem begin with: the program's name,
    /// which runProgram sets from its setup.
    std::string programName = "tarnivel";

    /// \name Set-up and window (GHandler.cpp)
    ///@{

    /// Makes the renderer's GL objects (the batch's buffers, the slots' textures, the post
    /// pass's framebuffer), frees every slot, gives every layer GLayer's defaults with the scene
    /// program, sets the field of view to 80 and reads the desktop's size. Needs the window's
    /// GL context current and sceneProgram loaded.
    void initGL();
    /// Takes the window's new size in pixels as its width and height (and prints them), sets
    /// the viewport and lays out every registered element again (NotifyLayout).
    void resize(int newWidth, int newHeight);
    /// Tells every registered element of event, with the renderer as the source.
    void broadcast(int event);
    /// Gives the keyboard focus to field (null: to none), and tells every registered element
    /// (NotifyFocus).
    void setFocusedTextField(GTextField* field);
    /// Draws a frame: the five layers bottom to top, the visible elements of each in list order,
    /// each layer flushed at its end (and copied through the post program when it asks for the
    /// post pass); then deletes the elements queued with scheduleDelete. It reads the pointer
    /// first.
    void drawFrame();
    /// Takes the element over and deletes it at the end of the frame, once however often it is
    /// queued; whoever queued it must not delete it too. Null is ignored.
    void scheduleDelete(GElement* element);
    /// Forgets an element queued for deletion; its destructor calls this.
    void cancelDelete(GElement* element);
    /// Takes the element out of the layers and the key receivers; deletes nothing.
    void removeElement(GElement* element);
    /// Takes hook out of the key and mouse receivers. A receiver calls this before it goes.
    void removeReceiver(InputHook* hook);
    /// Makes a layer's settings current: its program, depth test, alpha test or blending, and
    /// its projection (orthographic over the window at its scale, or the perspective of
    /// fieldOfView).
    void applyLayer(const GLayer& layer);
    /// On: makes the window anew at the desktop's size (what F11 calls). Off: brings it back as
    /// it was, at its size and place, with its border (windowedStyle). Either way the new window
    /// gets the icon and the cursor state of the old one, vertical sync stays off, the GL objects
    /// that belong to one context (the post pass's framebuffer) are made again in the new one,
    /// and the layout is laid out again; nothing happens when it is so already, or without a
    /// window.
    void toggleFullscreen(bool on);
    /// The window's style when it is not fullscreen: a title bar, a close button, and a border
    /// to drag when resizable.
    std::uint32_t windowedStyle() const;
    /// Shows or hides the mouse cursor over the window, and keeps the answer in cursorHidden.
    void setCursorVisible(bool visibleNow);
    /// Moves the pointer to (x, y) in window pixels, while the window has the focus.
    void setMousePosition(int x, int y);
    ///@}

    /// \name Drawing, only inside drawFrame or the pick pass (GHandlerDraw.cpp)
    /// Every element calls the small ones several times a frame: they are defined here, where
    /// they can be inlined.
    ///@{

    /// The colour of the vertices emitted next, and the "mulCol" of a model drawn next.
    void setColour(float r, float g, float b, float a) override {
        // Nothing is sent here: "mulCol" only matters to a draw, and prepareDraw sends it then.
        currentColour = glm::vec4(r, g, b, a);
    }
    /// The texture coordinate of the vertices emitted next, in array layer 0 (negative u and v:
    /// untextured).
    void setTexCoord(float u, float v) { currentTexCoord = glm::vec3(u, v, 0.0f); }
    /// The texture coordinate of the vertices emitted next, in the bound slot's array layer.
    void setTexCoord(float u, float v, float layer) { currentTexCoord = glm::vec3(u, v, layer); }
    /// Moves the vertices emitted next by (x, y, z) more; an element moves back when it is done.
    void translate(float x, float y, float z) { translation += glm::vec3(x, y, z); }
    /// Turns the vertices emitted next by angle more about the pivot, in radians, counter-clockwise
    /// on the screen; an element turns back when it is done.
    void rotate(float angle) {
        if (angle != 0.0f)
            turn(angle);
    }
    /// The point that rotate turns about, given as the vertices are.
    void setPivot(float x, float y) { drawPivot = glm::vec2(x, y); }
    /// Emits a vertex at (x, y, z), turned about the pivot and moved by the translation, with the
    /// current texture coordinate and colour. Every three make a triangle of the batch.
    void vertex(float x, float y, float z);
    /// A rectangle from leftTop to rightBottom at depth z, in the current colour: the two
    /// triangles that vertex() makes of (right, top), (left, top), (left, bottom) and (right, top),
    /// (left, bottom), (right, bottom), each corner with the texture coordinate (u, v, layer) of
    /// its side of uvLeftTop and uvRightBottom (negative u and v: untextured). The batch takes
    /// the four corners at once. Afterwards the current texture coordinate is the right bottom
    /// corner's, as after the six calls.
    void rectangle(glm::vec2 leftTop, glm::vec2 rightBottom, float z, glm::vec2 uvLeftTop,
                   glm::vec2 uvRightBottom, float layer);
    /// What the next draw sends as "transMatrix".
    void setTransMatrix(const glm::mat4& m) { transMatrix = m; }
    /// What the next draw sends as "rotMatrix".
    void setRotMatrix(const glm::mat4& m) { rotMatrix = m; }
    /// Draws the batch and empties it: with the scene program's batch stage where it has one,
    /// and, for the scene program in a blended layer, without blending when none of its
    /// fragments can be translucent. The renderer flushes
    /// at the end of each layer and when another texture slot is bound while drawing.
    void flush();
    /// Sends "transMatrix", "rotMatrix" and "mulCol" = multiplier to the current program where
    /// it does not hold them yet; every draw call runs this first (batches with white).
    void prepareDraw(const glm::vec4& multiplier);
    /// Enables and describes the four vertex attributes of GVertex for the bound buffer.
    void describeVertexAttributes();
    /// The same for the batch's vertices, which carry no normal.
    void describeBatchAttributes();
    ///@}

    /// \name Input routing and colour picking (GHandlerInput.cpp)
    ///@{

    using GElement::keyPressed;
    using GElement::mouseButton;
    using GElement::mouseMoved;
    /// A mouse button went down (pressed) or up at (x, y) in window pixels; otherButton is any
    /// button but the left. The pick pass draws every registered element in the flat colour of
    /// its number and reads the pixel under the pointer; the element found there gets clickedAt
    /// with the pointer in its layer's units, but for one of LayerOverlay, which is never
    /// called. Then, when something was found, every mouse receiver gets mouseButton.
    void mouseButton(int x, int y, bool otherButton, bool pressed);
    /// A key went down (pressed) or up: a press goes to every key receiver's keyPressed(key),
    /// in the order they were added; a release goes to nobody.
    void keyPressed(int key, bool pressed);
    /// A wheel step: every mouse receiver gets it, wherever the pointer is.
    void mouseWheel(int x, int y, int delta) override;
    /// Reads where the pointer is now; nobody is told.
    void mouseMoved();
    /// Where the pointer is in window pixels, as read at the start of the frame or at its last
    /// move.
    glm::ivec2 mousePosition() const { return pointerPosition; }
    /// The flat colour of element number n in the pick pass.
    static glm::vec4 pickColour(int n);
    /// The number that a pixel read back from the 8-bit framebuffer encodes.
    static int pickNumber(const float rgb[3]);
    ///@}

    /// \name Texture slots (GHandlerTextures.cpp)
    ///@{

    /// Takes the lowest free texture slot and gives its number; -1 when none is free.
    int allocTextureSlot();
    /// Loads a picture into the slot, whole, or cut into cells of cellWidth by cellHeight pixels
    /// when both are positive: each cell a layer of the slot's array texture, row by row from the
    /// top-left (printing the columns and rows, "A=16 B=8"). A picture that cannot be loaded ends
    /// the program with status 67 and one line; a slot out of range does nothing.
    void loadTextureSlot(int slot, const std::string& imageFile, int cellWidth, int cellHeight);
    /// Binds the slot's texture on texture unit 0, with nearest filtering, drawing the batch first
    /// while drawing. The bound slot, or one out of range, does nothing.
    void bindTextureSlot(int slot);
    /// Gives the slot a white texture of texWidth by texHeight pixels and layerTotal layers.
    void createBlankSlotTexture(int slot, int texWidth, int texHeight, int layerTotal);
    /// Copies RGBA pixels, row by row, into the rectangle from (left, top) to (right, bottom)
    /// of the slot's layer.
    void updateSlotRegion(int slot, glm::vec2 from, glm::vec2 to, int layer,
                          const unsigned char* pixels);
    ///@}

    /// \name Shader programs (GHandlerShaders.cpp)
    ///@{

    /// Compiles the two shader files and links them into a new program, whose GL name it gives;
    /// prints each source after a "SOURCE:" line and the shaders' names (GVERT=, FRAG=) as
    /// reports. A program that does not link prints its log on standard output.
    GLuint loadProgram(const std::string& vertexFile, const std::string& fragmentFile);
    /// Compiles one shader file and gives the shader's GL name. A file that is missing (it is
    /// then made, empty) or empty ends the program with status 310 and one line; a shader that
    /// does not compile prints "Compile failure in" its kind "shader:" and the driver's log on
    /// standard error.
    GLuint compileShader(GLenum type, const std::string& file);
    ///@}

    /// \name Layers and lists
    ///@{

    /// Each draw layer's settings, indexed by DrawLayer. They are the renderer's, not a
    /// screen's: a screen that changes them sets them back when it leaves.
    GLayer layers[layerCount];
    /// The registered elements of each layer, in draw order.
    std::vector<GElement*> layerElements[layerCount]; ///< borrowed; the screens own them
    /// The program every layer starts with, built from "Vert.shader" and "Frag.shader".
    GLuint sceneProgram = 0;
    /// Batches of the scene program are drawn with its batch stage (its sources built with
    /// BATCH defined) where the sources have one; false: with the scene program itself.
    bool batchStage = true;
    /// Told of every key press, in the order they were added: a text field when it is made, a
    /// screen when it is entered.
    std::vector<InputHook*> keyReceivers; ///< not owned
    /// Told of a mouse button over something drawn in the pick pass, and of every wheel step.
    std::vector<InputHook*> mouseReceivers; ///< not owned
    /// The text field that holds the keyboard focus; null: none (setFocusedTextField).
    GTextField* focusedTextField = nullptr; ///< not owned
    ///@}

    /// \name Window and view (the pointer, the cursor and re-creating the window go through it)
    ///@{

    sf::RenderWindow* window = nullptr; ///< not owned; stored by the entry function
    /// Added to the pointer, in window pixels, before a click's place is turned into layer units.
    glm::vec2 viewOffset{0.0f, 0.0f};
    /// The perspective layers' vertical field of view in degrees.
    float fieldOfView = 80.0f;
    ///@}

    /// \name Texture binding
    ///@{

    int boundSlot = -1; ///< the slot bound on texture unit 0, -1 when none
    ///@}

    /// \name End of the frame
    ///@{

    /// Owned once queued; deleted at the end of the frame, or forgotten when an element goes
    /// before that (its destructor cancels). The lists that hold a queued element let it go as
    /// it is destroyed (GElement::onDestroyed).
    std::list<GElement*> pendingDeletes;
    ///@}

    /// \name Transform state
    ///@{

    glm::vec3 xAxis{1.0f, 0.0f, 0.0f}; ///< the current rotation's x axis (rotationAxes)
    glm::vec3 yAxis{0.0f, 1.0f, 0.0f}; ///< the current rotation's y axis
    glm::vec3 zAxis{0.0f, 0.0f, 1.0f}; ///< the current rotation's z axis
    /// The current rotation about the pivot in radians: what the rotate calls add up to.
    float rotationAngle = 0.0f;
    /// Where the vertices emitted next are moved: what the translate calls add up to.
    glm::vec3 translation{0.0f, 0.0f, 0.0f};
    /// What the next draw sends as "transMatrix" (uploaded when a draw needs it).
    glm::mat4 transMatrix{1.0f};
    /// What the next draw sends as "rotMatrix" (uploaded when a draw needs it).
    glm::mat4 rotMatrix{1.0f};
    glm::vec2 drawPivot{0.0f, 0.0f}; ///< centre of the current rotation
    /// The texture coordinate of the vertices emitted next: u, v and the array layer.
    glm::vec3 currentTexCoord{0.0f, 0.0f, 0.0f};
    ///@}

    /// \name Batch and caches
    ///@{

    bool drawing = false; ///< true while a frame or the pick pass walks the layers
    /// True while the pick pass draws: the programs' "picking" is 1, and a draw of vertices of
    /// its own (a model's) is coloured by "mulCol" alone, the element's pick colour.
    bool picking = false;
    /// The vertices emitted since the last whole triangle.
    GVertex pending[3];
    /// How many of pending are emitted.
    int pendingCount = 0;
    /// The program in use.
    GLuint currentProgram = 0;
    /// The colour of the vertices emitted next, and the "mulCol" of a model drawn next.
    glm::vec4 currentColour{1.0f, 1.0f, 1.0f, 1.0f};
    /// The triangles emitted since the last flush.
    GBatch batch;
    /// The buffer each batch is uploaded into.
    GLuint vertexBuffer = 0;
    /// The corners of quads 0, 1, 2, ... as GBatch::quadCorners gives them, for as many quads
    /// as the longest run so far; grown, never shrunk.
    GLuint quadIndexBuffer = 0;
    /// How many quads quadIndexBuffer covers.
    std::size_t quadIndexCapacity = 0;
    ///@}

    /// \name Post pass
    ///@{

    /// The framebuffer a post-processed layer draws into, an object of the context that
    /// framebufferContext names. Its attachments are four times the window in each direction
    /// once a layer draws through them.
    GLuint framebuffer = 0;
    /// The id (sf::Context's) of the context the framebuffer belongs to: a window made anew has a
    /// context of its own, and the framebuffer is made again there.
    std::uint64_t framebufferContext = 0;
    GLuint colourTexture = 0; ///< the framebuffer's colour attachment, on texture unit 1
    GLuint depthTexture = 0;  ///< the framebuffer's depth attachment, on texture unit 2
    /// The program that copies a post-processed layer to the screen, built from "Vert.shader"
    /// and "Post.shader".
    GLuint postProgram = 0;
    /// The frames drawn since initGL, which the shaders get as "frame".
    int frameCounter = 0;
    ///@}

    /// \name Pointer and window state
    ///@{

    glm::ivec2 pointerPosition{0, 0}; ///< window pixels
    /// The window's title, for making the window anew.
    std::string title;
    /// Whether the window has a border to drag, for making the window anew.
    bool resizable = false;
    /// The window's icon, RGBA, iconSize large, for making the window anew; empty: the
    /// system's icon.
    std::vector<std::uint8_t> iconPixels;
    glm::uvec2 iconSize{0, 0}; ///< the icon's width and height in pixels
    /// The window's size before it went fullscreen, which it comes back to.
    glm::uvec2 windowedSize{0, 0};
    /// The window's top-left corner on the desktop before it went fullscreen, which it comes
    /// back to.
    glm::ivec2 windowedPlace{0, 0};
    /// The desktop's size, which a fullscreen window takes.
    glm::uvec2 desktopSize{0, 0};
    /// Whether the window is fullscreen now.
    bool fullscreen = false;
    ///@}

    /// \name Texture slots
    ///@{

    /// The slots' GL textures, each a 2D array texture.
    GLuint slotTextures[slotCount] = {};
    /// Each slot's cell (or whole picture) width and height in pixels, and its count of layers.
    glm::vec3 textureSize[slotCount];
    /// Whether each slot is free for allocTextureSlot.
    bool slotFree[slotCount] = {};
    ///@}

private:
    /// A program's uniform locations, looked up once, and the values it was last sent, so that
    /// nothing is sent twice. A value is unknown until the renderer first sends it.
    struct ProgramUniforms {
        /// Where each uniform is in the program; -1 for one it lacks.
        struct Locations {
            /// Where the uniform of that name is.
            ///@{
            GLint projMatrix = -1, viewMatrix = -1, transMatrix = -1, rotMatrix = -1;
            GLint mulCol = -1, textureMap = -1, frame = -1, col = -1, depth = -1, texSize = -1;
            GLint picking = -1;
            ///@}
        };
        GLuint program = 0;
        Locations at;
        bool matricesKnown = false;
        glm::mat4 sentTrans{1.0f};
        glm::mat4 sentRot{1.0f};
        bool mulColKnown = false;
        glm::vec4 sentMulCol{1.0f};
        bool pickingSent = false; ///< "picking" holds 1 (a program starts with 0)
    };
    /// The entry of the program, made (with its locations) when the program is first used.
    ProgramUniforms& uniformsOf(GLuint program);
    void useProgram(GLuint program);
    void uploadMatrix(GLint location, const glm::mat4& m);
    /// Adds angle to the rotation about the pivot and works out the turned axes.
    void turn(float angle);
    /// Keeps what a corner going into the batch tells the flush: translucent, textured.
    void noteBatchedCorner(const glm::vec3& texCoord, const glm::vec4& cornerColour);
    /// Where vertex() puts the point (x, y, z): turned about the pivot, then translated.
    glm::vec3 placed(float x, float y, float z) const;
    /// The start of layer l in a frame or the pick pass: its settings, its depth and stencil
    /// clear where that can matter, its view, and the drawing flag.
    void beginLayer(int l, bool pickPass);
    /// Whether the depth and stencil clear before layer l can change what a later draw sees.
    bool depthClearNeeded(int l, bool pickPass) const;
    /// Gives the post-processing attachments their size (four times the window) once a layer
    /// draws through them.
    void makePostAttachments();
    /// Makes the framebuffer of the current context, with the attachments.
    void makeFramebuffer();
    void drawPostPass(const GLayer& layer);
    /// Makes the quad index buffer cover at least this many quads.
    void growQuadIndices(std::size_t quads);

    /// The scene program's batch stage, made at the first flush after the scene program is set.
    void makeBatchProgram();
    /// Draws the batch's runs, with the batch stage when it can.
    void drawBatchRuns();
    /// Gives the current program's "picking" the value of picking, where it differs.
    void sendPicking();
    /// The end of the pick pass: every program that was told it is picking is told it is not.
    void endPicking();

    struct ProgramSources {
        GLuint program;
        std::string vertex;
        std::string fragment;
    };
    std::vector<ProgramSources> programSources; ///< of every program loadProgram made
    std::string lastShaderText;                 ///< what compileShader read last
    GLuint batchProgram = 0;                    ///< 0: none
    GLuint batchProgramOf = 0;                  ///< the scene program it was made from
    GLint batchMatrixAt = -1;
    GLint batchPickingAt = -1;
    bool batchPickingSent = false;
    bool batchMatrixKnown = false;
    glm::mat4 sentBatchMatrix{1.0f};
    /// What the current layer's program was given as projection and view.
    glm::mat4 layerProjection{1.0f};
    glm::mat4 layerView{1.0f};

    std::vector<ProgramUniforms> programUniforms; ///< grows once per program, at its first use
    std::size_t currentUniforms = 0;              ///< the entry of currentProgram
    /// Depth or stencil may hold something other than what a clear leaves: a depth-tested layer
    /// has been drawn since the last clear, or the buffer is new.
    bool depthWritten = true;
    glm::ivec2 postAttachmentSize{0, 0}; ///< what the attachments were last given
    /// What can make the batch's fragments translucent: a vertex alpha below 1, and sampling
    /// the bound slot (a vertex with a texture coordinate). Both are reset by a flush.
    bool batchTranslucent = false;
    bool batchTextured = false;
    bool blending = true;            ///< the current layer blends (no alpha test)
    bool slotOpaque[slotCount] = {}; ///< every texel of the slot has alpha 255
};

/// The one renderer.
extern GHandler theRenderer;
