// The renderer against SFML's own drawing, the allocations of a warm frame and the cost of a
// pick pass. Everything that matters is a ratio of medians measured in this one process, in one
// window and GL context, with the ways interleaved frame by frame, so that the noise of a shared
// machine falls on all of them alike.
//
// Sections: timing helpers; pictures; sprite frames three ways; where a frame goes; pick pass;
// the summary.
#include <GL/glew.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <benchmark/benchmark.h>

#include "app/Game.h"
#include "bench/AllocationCount.h"
#include "bench/BenchContext.h"
#include "bench/SpriteField.h"
#include "creature/CreatureSprites.h"
#include "gui/GSpriteManager.h"
#include "render/DrawLayer.h"
#include "render/GHandler.h"
#include "screens/GamePlaying.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> samples) {
    if (samples.empty())
        return 0.0;
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2.0;
}

// Where to write the pictures of the comparison (--pictures=DIR); empty: nowhere.
std::string pictureFolder;

// Frames of every measurement when given (--frames=N): a quick run that shows the benchmarks
// still work, whose figures mean nothing.
int framesGiven = 0;
int framesOr(int frames) {
    return framesGiven > 0 ? framesGiven : frames;
}

// Set when a benchmark found a fault (pictures that must be equal differ): the program then
// ends with status 1.
bool faultFound = false;
void fault(benchmark::State& state, const char* what) {
    state.SkipWithError(what);
    faultFound = true;
}

void savePicture(const std::vector<std::uint8_t>& pixels, const std::string& name) {
    if (pictureFolder.empty())
        return;
    saveWindowPicture(pixels, pictureFolder + "/" + name + ".png");
}

struct PictureDifference {
    int pixels = 0;  // pixels that differ in any channel
    int largest = 0; // largest difference of one channel
    int covered = 0; // pixels of the first picture that are not blank
};

PictureDifference compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    PictureDifference difference;
    for (std::size_t i = 0; i < a.size(); i += 4) {
        int largest = 0;
        for (std::size_t c = 0; c < 4; ++c)
            largest = std::max(largest, std::abs(int(a[i + c]) - int(b[i + c])));
        difference.pixels += largest > 0;
        difference.largest = std::max(difference.largest, largest);
        difference.covered += (a[i] | a[i + 1] | a[i + 2] | a[i + 3]) != 0;
    }
    return difference;
}

// The pet's body, 32 by 32 pixels, from the game's own creature atlas.
const GSprite& bodyLook() {
    static GSpriteManager* atlas = nullptr; // never deleted: its slot stays taken for the run
    static GSprite look;
    if (!atlas) {
        QuietOutput quiet;
        atlas = new GSpriteManager();
        atlas->load(creatureSprite::atlasFile);
        look.setLook(atlas->get(creatureSprite::body));
    }
    return look;
}

void prepareFor(SpriteField::Way way, sf::RenderWindow& window) {
    if (way == SpriteField::Renderer)
        useRendererState();
    else
        useSfmlState(window);
}

struct SpriteRun {
    int count = 0;
    bool discard = false;
    bool inside = false; // nothing clipped
    double medianMs[SpriteField::wayCount] = {};
    int frames = 0;
    double rendererNewsPerFrame = 0.0;
    double rendererMallocsPerFrame = 0.0;
    bool pictureChecked = false;
    PictureDifference spriteDifference;
    PictureDifference arrayDifference;
};
std::map<std::tuple<bool, int, bool>, SpriteRun> spriteRuns; // (inside, count, discard)

void checkPictures(SpriteField& field, sf::RenderWindow& window, SpriteRun& run) {
    std::vector<std::uint8_t> pictures[SpriteField::wayCount];
    for (int w = 0; w < SpriteField::wayCount; ++w) {
        const auto way = static_cast<SpriteField::Way>(w);
        prepareFor(way, window);
        field.drawFrame(way, window);
        glFinish();
        pictures[w] = readWindowPixels();
        savePicture(pictures[w], "sprites-" + std::to_string(field.count) +
                                     (field.inside ? "-inside-" : "-") +
                                     std::string(w == 0   ? "renderer"
                                                 : w == 1 ? "sprite"
                                                          : "array"));
    }
    run.pictureChecked = true;
    run.spriteDifference = compare(pictures[0], pictures[1]);
    run.arrayDifference = compare(pictures[0], pictures[2]);
}

void spriteFrames(benchmark::State& state, int count, bool discard, bool inside) {
    sf::RenderWindow& window = benchWindow();
    SpriteField field(count, 20240611u, bodyLook(), "Creature.png", inside);
    SpriteRun run;
    run.count = count;
    run.discard = discard;
    run.inside = inside;

    // A few frames of each way first, so that buffers and caches have grown to their size.
    for (int round = 0; round < 3; ++round) {
        field.advance();
        for (int w = 0; w < SpriteField::wayCount; ++w) {
            prepareFor(static_cast<SpriteField::Way>(w), window);
            field.drawFrame(static_cast<SpriteField::Way>(w), window);
            glFinish();
        }
    }
    if (!discard) {
        checkPictures(field, window, run);
        if (run.spriteDifference.pixels || run.arrayDifference.pixels)
            fault(state, "the three ways drew different pictures");
    }

    std::vector<double> samples[SpriteField::wayCount];
    for (std::vector<double>& way : samples)
        way.reserve(static_cast<std::size_t>(state.max_iterations));
    AllocationCount rendererAllocations;
    int round = 0;
    for (auto _ : state) {
        field.advance();
        double rendererMs = 0.0;
        // Each way goes first in turn, so none always follows the same one.
        for (int k = 0; k < SpriteField::wayCount; ++k) {
            const auto way = static_cast<SpriteField::Way>((round + k) % SpriteField::wayCount);
            prepareFor(way, window);
            if (discard)
                glEnable(GL_RASTERIZER_DISCARD);
            const AllocationCount before = AllocationCount::now();
            const Clock::time_point start = Clock::now();
            field.drawFrame(way, window);
            glFinish();
            const double ms = millisecondsSince(start);
            if (way == SpriteField::Renderer) {
                rendererAllocations = rendererAllocations + (AllocationCount::now() - before);
                rendererMs = ms;
            }
            if (discard)
                glDisable(GL_RASTERIZER_DISCARD);
            samples[way].push_back(ms);
        }
        state.SetIterationTime(rendererMs / 1000.0);
        ++round;
    }

    run.frames = round;
    for (int w = 0; w < SpriteField::wayCount; ++w)
        run.medianMs[w] = median(samples[w]);
    if (round > 0) {
        run.rendererNewsPerFrame = double(rendererAllocations.news) / round;
        run.rendererMallocsPerFrame = double(rendererAllocations.mallocs) / round;
    }
    state.counters["renderer_ms"] = run.medianMs[SpriteField::Renderer];
    state.counters["sprite_ms"] = run.medianMs[SpriteField::SfmlSprites];
    state.counters["array_ms"] = run.medianMs[SpriteField::SfmlVertexArray];
    if (run.medianMs[SpriteField::SfmlVertexArray] > 0.0)
        state.counters["renderer/array"] =
            run.medianMs[SpriteField::Renderer] / run.medianMs[SpriteField::SfmlVertexArray];
    if (run.medianMs[SpriteField::Renderer] > 0.0)
        state.counters["sprite/renderer"] =
            run.medianMs[SpriteField::SfmlSprites] / run.medianMs[SpriteField::Renderer];
    state.counters["new/frame"] = run.rendererNewsPerFrame;
    state.counters["malloc/frame"] = run.rendererMallocsPerFrame;
    spriteRuns[{inside, count, discard}] = run;
}

// Where a frame of our renderer goes, part by part, against the vertex array's frame. Each part
// runs on the same sprites; the table below names them and says what each runs.
struct BreakdownRun {
    int count = 0;
    bool discard = true;
    std::vector<const char*> names;
    std::vector<double> medianMs;
    bool inside = false;
    PictureDifference fullStageDifference;
    PictureDifference listDifference;
};
std::vector<BreakdownRun> breakdownRuns;

// What the frame does for a layer before its elements draw, for the parts that draw outside one.
void applyLayerAsTheFrameDoes(const GLayer& layer) {
    theRenderer.applyLayer(layer);
    const GLuint program = theRenderer.currentProgram;
    glUniform1i(glGetUniformLocation(program, "textureMap"), 0);
    glUniformMatrix4fv(glGetUniformLocation(program, "viewMatrix"), 1, GL_FALSE, &layer.view[0][0]);
    theRenderer.setTransMatrix(glm::mat4(1.0f));
    theRenderer.setRotMatrix(glm::mat4(1.0f));
    glEnable(GL_CULL_FACE);
}

// The parts of a breakdown, and what each needs: the sprites, the window, and a buffer made
// once for the run.
class BreakdownParts {
public:
    struct Part {
        const char* name;
        const char* key; // the benchmark counter
        double (BreakdownParts::*run)();
    };

    BreakdownParts(SpriteField& sprites, sf::RenderWindow& target)
        : field(sprites), window(target) {
        if (!listBuffer)
            glGenBuffers(1, &listBuffer);
    }

    static const std::vector<Part>& parts() {
        static const std::vector<Part> table = {
            // The whole frame, as the game draws it.
            {"renderer frame", "frame_ms", &BreakdownParts::rendererFrame},
            {"sf::VertexArray frame", "array_ms", &BreakdownParts::arrayFrame},
            // The renderer's frame with the batch drawn through the scene program's full
            // vertex stage (four matrices, the normal) instead of its batch stage.
            {"renderer frame, full vertex stage", "full_frame_ms", &BreakdownParts::fullStageFrame},
            // What the frame sent for every element before sending only what a draw needs:
            // "transMatrix" and "rotMatrix" (the identity) and "mulCol" (the sprite's colour)
            // with an error check, each location looked up by name.
            {"per-element uploads, as before", "uniforms_ms", &BreakdownParts::oldUploads},
            {"the same, locations looked up once", "once_ms", &BreakdownParts::oldUploadsOnce},
            // Every sprite's drawShape into the batch (no GL call).
            {"emit", "emit_ms", &BreakdownParts::emitOnly},
            // GHandler::flush of that batch: one upload, one draw a run of quads.
            {"flush", "flush_ms", &BreakdownParts::flush},
            {"flush, full vertex stage", "full_flush_ms", &BreakdownParts::fullStageFlush},
            // The flush before quads were indexed: the same triangles as emitted, six vertices
            // a sprite, uploaded and drawn as a list (copied out of the batch before the clock).
            {"flush of the triangles as a list", "list_ms", &BreakdownParts::listFlush},
        };
        return table;
    }

    // Draws the batch's triangles as flush drew them before quads were indexed.
    void drawAsList() {
        listed.assign(theRenderer.batch.begin(), theRenderer.batch.end());
        theRenderer.batch.clear();
        drawListed();
    }

    void emit() {
        theRenderer.drawing = true;
        for (GSprite* element : field.elements) {
            // The colour goes into the vertices, as the frame's would.
            theRenderer.currentColour = element->colour;
            element->drawShape(&theRenderer);
        }
    }

private:
    static double finished(Clock::time_point start) {
        glFinish();
        return millisecondsSince(start);
    }

    void drawListed() {
        theRenderer.prepareDraw(glm::vec4(1.0f));
        glBindBuffer(GL_ARRAY_BUFFER, listBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(listed.size() * sizeof(GTriangle)), listed.data(),
                     GL_STATIC_DRAW);
        theRenderer.describeVertexAttributes();
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(listed.size() * 3));
    }

    double rendererFrame() {
        const Clock::time_point start = Clock::now();
        field.drawFrame(SpriteField::Renderer, window);
        return finished(start);
    }

    double fullStageFrame() {
        theRenderer.batchStage = false;
        const double ms = rendererFrame();
        theRenderer.batchStage = true;
        return ms;
    }

    double arrayFrame() {
        const Clock::time_point start = Clock::now();
        field.drawFrame(SpriteField::SfmlVertexArray, window);
        return finished(start);
    }

    double oldUploads() {
        const glm::mat4 identity(1.0f);
        const GLuint program = theRenderer.currentProgram;
        const Clock::time_point start = Clock::now();
        for (GSprite* element : field.elements) {
            glUniformMatrix4fv(glGetUniformLocation(program, "transMatrix"), 1, GL_FALSE,
                               &identity[0][0]);
            glUniformMatrix4fv(glGetUniformLocation(program, "rotMatrix"), 1, GL_FALSE,
                               &identity[0][0]);
            glUniform4fv(glGetUniformLocation(program, "mulCol"), 1, &element->colour[0]);
            logGLErrors("D Init");
        }
        return finished(start);
    }

    double oldUploadsOnce() {
        const glm::mat4 identity(1.0f);
        const GLuint program = theRenderer.currentProgram;
        const Clock::time_point start = Clock::now();
        const GLint trans = glGetUniformLocation(program, "transMatrix");
        const GLint rot = glGetUniformLocation(program, "rotMatrix");
        const GLint mulCol = glGetUniformLocation(program, "mulCol");
        for (GSprite* element : field.elements) {
            glUniformMatrix4fv(trans, 1, GL_FALSE, &identity[0][0]);
            glUniformMatrix4fv(rot, 1, GL_FALSE, &identity[0][0]);
            glUniform4fv(mulCol, 1, &element->colour[0]);
            logGLErrors("D Init");
        }
        return finished(start);
    }

    double emitOnly() {
        const Clock::time_point start = Clock::now();
        emit();
        theRenderer.batch.clear();
        return finished(start);
    }

    double flush() {
        emit();
        const Clock::time_point start = Clock::now();
        theRenderer.flush();
        return finished(start);
    }

    double fullStageFlush() {
        theRenderer.batchStage = false;
        const double ms = flush();
        theRenderer.batchStage = true;
        return ms;
    }

    double listFlush() {
        emit();
        listed.assign(theRenderer.batch.begin(), theRenderer.batch.end());
        theRenderer.batch.clear();
        const Clock::time_point start = Clock::now();
        drawListed();
        return finished(start);
    }

    SpriteField& field;
    sf::RenderWindow& window;
    std::vector<GTriangle> listed;
    static GLuint listBuffer; // made once for the run, like the renderer's own
};
GLuint BreakdownParts::listBuffer = 0;

void breakdown(benchmark::State& state, int count, bool discard, bool inside) {
    sf::RenderWindow& window = benchWindow();
    SpriteField field(count, 20240611u, bodyLook(), "Creature.png", inside);
    BreakdownParts parts(field, window);
    const std::vector<BreakdownParts::Part>& table = BreakdownParts::parts();

    // The list must draw the very same picture.
    field.placeRendererSprites();
    std::vector<std::uint8_t> pictures[3];
    for (int p = 0; p < 3; ++p) {
        useRendererState();
        glClear(GL_COLOR_BUFFER_BIT);
        parts.emit();
        applyLayerAsTheFrameDoes(theRenderer.layers[LayerBackdrop]);
        theRenderer.batchStage = p != 1;
        if (p < 2)
            theRenderer.flush();
        else
            parts.drawAsList();
        theRenderer.batchStage = true;
        theRenderer.drawing = false;
        pictures[p] = readWindowPixels();
    }
    BreakdownRun run;
    run.count = count;
    run.discard = discard;
    run.inside = inside;
    run.fullStageDifference = compare(pictures[0], pictures[1]);
    run.listDifference = compare(pictures[0], pictures[2]);
    if (run.fullStageDifference.pixels || run.listDifference.pixels)
        fault(state, "the flush, the full vertex stage and the list drew different pictures");

    // The parts take turns, each going first in turn.
    std::vector<std::vector<double>> samples(table.size());
    std::size_t round = 0;
    for (auto _ : state) {
        field.advance();
        field.placeRendererSprites();
        for (std::size_t k = 0; k < table.size(); ++k) {
            const std::size_t which = (round + k) % table.size();
            if (which == 1)
                useSfmlState(window);
            else
                useRendererState();
            if (which >= 2)
                applyLayerAsTheFrameDoes(theRenderer.layers[LayerBackdrop]);
            if (discard)
                glEnable(GL_RASTERIZER_DISCARD);
            samples[which].push_back((parts.*table[which].run)());
            if (discard)
                glDisable(GL_RASTERIZER_DISCARD);
            theRenderer.drawing = false;
        }
        state.SetIterationTime(samples[0].back() / 1000.0);
        ++round;
    }
    for (std::size_t p = 0; p < table.size(); ++p) {
        run.names.push_back(table[p].name);
        run.medianMs.push_back(median(samples[p]));
        state.counters[table[p].key] = run.medianMs.back();
    }
    breakdownRuns.push_back(run);
}

struct PickRun {
    std::string scene;
    double frameMs = 0.0;
    double pickMs = 0.0;
    double frameNewsPerFrame = 0.0;
    double frameMallocsPerFrame = 0.0;
    double pickNews = 0.0;
};
std::vector<PickRun> pickRuns;

// One frame of whatever is registered, then one pick pass at (x, y), in turns.
void framesAndPicks(benchmark::State& state, const std::string& scene, int x, int y) {
    useRendererState();
    for (int warm = 0; warm < 3; ++warm) {
        glClear(GL_COLOR_BUFFER_BIT);
        theRenderer.drawFrame();
        theRenderer.mouseButton(x, y, false, true);
    }
    std::vector<double> frames;
    std::vector<double> picks;
    frames.reserve(static_cast<std::size_t>(state.max_iterations));
    picks.reserve(static_cast<std::size_t>(state.max_iterations));
    AllocationCount frameAllocations;
    AllocationCount pickAllocations;
    int round = 0;
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            const bool pick = (round + k) % 2 == 1;
            const AllocationCount before = AllocationCount::now();
            const Clock::time_point start = Clock::now();
            if (pick) {
                // The pass ends with reading one pixel back, which waits for the drawing.
                theRenderer.mouseButton(x, y, false, true);
            } else {
                glClear(GL_COLOR_BUFFER_BIT);
                theRenderer.drawFrame();
                glFinish();
            }
            const double ms = millisecondsSince(start);
            const AllocationCount made = AllocationCount::now() - before;
            if (pick) {
                picks.push_back(ms);
                pickAllocations = pickAllocations + made;
                state.SetIterationTime(ms / 1000.0);
            } else {
                frames.push_back(ms);
                frameAllocations = frameAllocations + made;
            }
        }
        ++round;
    }
    PickRun run;
    run.scene = scene;
    run.frameMs = median(frames);
    run.pickMs = median(picks);
    if (round > 0) {
        run.frameNewsPerFrame = double(frameAllocations.news) / round;
        run.frameMallocsPerFrame = double(frameAllocations.mallocs) / round;
        run.pickNews = double(pickAllocations.news) / round;
    }
    state.counters["frame_ms"] = run.frameMs;
    state.counters["pick_ms"] = run.pickMs;
    if (run.frameMs > 0.0)
        state.counters["pick/frame"] = run.pickMs / run.frameMs;
    state.counters["frame_new"] = run.frameNewsPerFrame;
    state.counters["frame_malloc"] = run.frameMallocsPerFrame;
    pickRuns.push_back(run);
}

void pickPetCare(benchmark::State& state) {
    benchWindow();
    Game game;
    GamePlaying* screen = nullptr;
    {
        QuietOutput quiet;
        screen = new GamePlaying();
        game.setState(screen);
    }
    // On the pet, which walks about the middle of the screen.
    framesAndPicks(state, "pet-care screen", 400, 250);
    game.setState(nullptr);
    delete screen;
}

void pickThousand(benchmark::State& state) {
    benchWindow();
    SpriteField field(1000, 7u, bodyLook(), "Creature.png");
    field.placeRendererSprites();
    framesAndPicks(state, "1000 sprites", 400, 200);
}

const char* verdict(bool met) {
    return met ? "met" : "MISSED";
}

void printSummary() {
    std::printf("\nSprite frames: median milliseconds of one frame (glFinish before the clock "
                "stops), the three ways interleaved in one window and context.\n");
    std::printf("%-8s %-7s %-7s %8s %11s %16s %15s %16s %12s %12s\n", "sprites", "placed", "raster",
                "renderer", "sf::Sprite", "sf::VertexArray", "renderer/array", "sprite/renderer",
                "new/frame", "malloc/frame");
    for (const auto& [key, run] : spriteRuns) {
        const double* m = run.medianMs;
        std::printf("%-8d %-7s %-7s %8.3f %11.3f %16.3f %15.3f %16.3f %12.2f %12.2f\n", run.count,
                    run.inside ? "inside" : "across", run.discard ? "discard" : "on", m[0], m[1],
                    m[2], m[0] / m[2], m[1] / m[0], run.rendererNewsPerFrame,
                    run.rendererMallocsPerFrame);
    }
    std::printf("\nPicture check (renderer against each SFML way, one frame read back):\n");
    for (const auto& [key, run] : spriteRuns)
        if (run.pictureChecked)
            std::printf("  %5d sprites%s: %d of %d covered pixels differ from sf::Sprite (largest "
                        "channel difference %d), %d from sf::VertexArray (largest %d)\n",
                        run.count, run.inside ? " inside" : "", run.spriteDifference.pixels,
                        run.spriteDifference.covered, run.spriteDifference.largest,
                        run.arrayDifference.pixels, run.arrayDifference.largest);

    std::printf("\nTargets (renderer/array at 20000 sprites; sprite/renderer at 5000 and "
                "20000):\n");
    const auto ratioTarget = [](const char* what, bool inside, bool discard, double most) {
        const auto found = spriteRuns.find({inside, 20000, discard});
        if (found == spriteRuns.end())
            return;
        const double* m = found->second.medianMs;
        std::printf("  %s, renderer/array %.3f <= %.2f: %s\n", what, m[0] / m[2], most,
                    verdict(m[0] / m[2] <= most));
    };
    ratioTarget("rasterisation discarded", false, true, 0.9);
    ratioTarget("rasterisation on", false, false, 1.0);
    ratioTarget("nothing clipped, rasterisation discarded", true, true, 1.5);
    ratioTarget("nothing clipped, rasterisation on", true, false, 1.5);
    for (const auto& [key, run] : spriteRuns)
        if (run.count >= 5000 && !run.inside)
            std::printf("  %5d sprites, rasterisation %-9s sprite/renderer %.3f >= 1.2: %s\n",
                        run.count, run.discard ? "discarded" : "on",
                        run.medianMs[1] / run.medianMs[0],
                        verdict(run.medianMs[1] >= 1.2 * run.medianMs[0]));
    bool allocationFree = true;
    for (const auto& [key, run] : spriteRuns)
        allocationFree = allocationFree && run.rendererNewsPerFrame == 0.0;
    for (const PickRun& run : pickRuns)
        allocationFree = allocationFree && run.frameNewsPerFrame == 0.0;
    std::printf("  a warm frame makes no operator new: %s\n", verdict(allocationFree));

    for (const BreakdownRun& run : breakdownRuns) {
        std::printf("\nWhere a renderer frame of %d sprites%s goes, rasterisation %s (median ms, "
                    "and against the vertex array's frame):\n",
                    run.count, run.inside ? ", none clipped," : "",
                    run.discard ? "discarded" : "on");
        for (std::size_t p = 0; p < run.names.size(); ++p)
            std::printf("  %-37s %9.3f %7.3f\n", run.names[p], run.medianMs[p],
                        run.medianMs[p] / run.medianMs[1]);
        std::printf("  against the flush's picture, %d of %d covered pixels differ with the full "
                    "vertex stage, %d as a list\n",
                    run.fullStageDifference.pixels, run.fullStageDifference.covered,
                    run.listDifference.pixels);
    }

    std::printf("\nPick pass (one mouse button change), median milliseconds:\n");
    for (const PickRun& run : pickRuns)
        std::printf("  %-16s frame %.3f, pick %.3f, pick/frame %.3f; warm frame: %.2f new, %.2f "
                    "malloc; pick: %.2f new\n",
                    run.scene.c_str(), run.frameMs, run.pickMs, run.pickMs / run.frameMs,
                    run.frameNewsPerFrame, run.frameMallocsPerFrame, run.pickNews);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--pictures=", 0) == 0)
            pictureFolder = arg.substr(11);
        else if (arg.rfind("--frames=", 0) == 0)
            framesGiven = std::atoi(arg.c_str() + 9);
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;

    enterDataCopy();
    benchWindow();
    // Frames per measurement: enough for a steady median, few enough for the slowest frames.
    const std::pair<int, int> sizes[] = {{1000, 150}, {5000, 60}, {20000, 30}};
    for (const bool discard : {false, true})
        for (const auto& [sprites, frames] : sizes)
            benchmark::RegisterBenchmark(
                ("Sprites/" + std::to_string(sprites) + (discard ? "/discard" : "/raster")).c_str(),
                spriteFrames, sprites, discard, false)
                ->Iterations(framesOr(frames))
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    // Every sprite wholly inside the window, as on the game's screens: nothing is clipped.
    for (const bool discard : {false, true})
        benchmark::RegisterBenchmark(
            (std::string("Sprites/20000/inside/") + (discard ? "discard" : "raster")).c_str(),
            spriteFrames, 20000, discard, true)
            ->Iterations(framesOr(30))
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Breakdown/20000/discard", breakdown, 20000, true, false)
        ->Iterations(framesOr(60))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Breakdown/20000/inside/discard", breakdown, 20000, true, true)
        ->Iterations(framesOr(60))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Breakdown/1000/raster", breakdown, 1000, false, false)
        ->Iterations(framesOr(60))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Pick/PetCare", pickPetCare)
        ->Iterations(framesOr(200))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Pick/1000sprites", pickThousand)
        ->Iterations(framesOr(150))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);

    benchmark::RunSpecifiedBenchmarks();
    printSummary();
    benchmark::Shutdown();
    return faultFound ? 1 : 0;
}
