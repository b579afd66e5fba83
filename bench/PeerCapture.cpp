// Writes the scenes of the plain-SFML peer (tarnivel-peer) and checks them once against the
// game. It builds the game's four screens from the game's own data (fixed seed, fixed pet
// colour), asks every registered element to draw itself into the renderer's batch one element
// at a time, and turns each element's triangles into what a plain SFML program would draw for
// it: an axis-aligned textured quad into an sf::Sprite, a flat one into an
// sf::RectangleShape, the quads of a text or anything else into an sf::VertexArray. Texture
// coordinates become texel positions in the whole image (the font's cells are found in the
// font picture). Then it draws the game's frame and the peer's picture in the same window and
// counts the pixels that differ by more than a few levels (the peer's colours are bytes, the
// game's floats; multisampled edges may differ).
// Usage: tarnivel-peer-scenes DIR [PICTURES_DIR]
#include <GL/glew.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include "app/Game.h"
#include "bench/BenchContext.h"
#include "bench/PeerPicture.h"
#include "bench/PeerScene.h"
#include "creature/CreatureStats.h"
#include "gui/GText.h"
#include "render/GHandler.h"
#include "screens/GameBattle.h"
#include "screens/GamePlaying.h"
#include "screens/GameShop.h"
#include "screens/GameTitle.h"

namespace {

// Where a slot's texture coordinates point in its image: the image is whole (columns 1, one
// cell the image) or cut into cells of cellWidth by cellHeight, columns to a row.
struct SlotImage {
    std::string file;
    float cellWidth = 0.0f;
    float cellHeight = 0.0f;
    int columns = 1;
};

std::map<int, SlotImage> slotImages;

void addSlot(int slot, const std::string& file) {
    sf::Image image;
    if (slot < 0 || !image.loadFromFile(file))
        return;
    const glm::vec3 size = theRenderer.textureSize[slot];
    SlotImage entry;
    entry.file = file;
    entry.cellWidth = size.x;
    entry.cellHeight = size.y;
    entry.columns = size.z > 1.0f ? int(image.getSize().x / unsigned(size.x)) : 1;
    slotImages[slot] = entry;
}

// The image that a ".sprt" description names (its third line).
std::string atlasImage(const std::string& description) {
    std::ifstream in(description);
    std::string line;
    for (int i = 0; i < 3 && std::getline(in, line); ++i) {
    }
    return line;
}

sf::Color byteColour(const glm::vec4& c) {
    const auto byte = [](float f) {
        return sf::Uint8(std::lround(std::clamp(f, 0.0f, 1.0f) * 255));
    };
    return sf::Color(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

bool untextured(const GVertex& v) {
    return v.texCoord.x < 0.0f && v.texCoord.y < 0.0f;
}

class Capture {
public:
    PeerScene scene;

    // One element's triangles, drawn into the batch with the slot it binds.
    void element(GElement* e) {
        theRenderer.batch.clear();
        theRenderer.pendingCount = 0;
        theRenderer.boundSlot = -1;
        theRenderer.setTexCoord(-1.0f, -1.0f, -1.0f);
        theRenderer.setTransMatrix(glm::mat4(1.0f));
        theRenderer.setRotMatrix(glm::mat4(1.0f));
        // Not drawing: binding a slot records it without drawing the batch.
        theRenderer.drawing = false;
        e->draw(&theRenderer);
        const std::vector<GTriangle> triangles = theRenderer.batch.triangles();
        theRenderer.batch.clear();
        const int slot = theRenderer.boundSlot;

        // The quads of the element in order; a lone textured quad is a sprite.
        int texturedQuads = 0;
        for (std::size_t i = 0; i + 1 < triangles.size(); i += 2)
            texturedQuads += !untextured(triangles[i].vertices[0]);
        PeerScene::Item mesh;
        mesh.kind = PeerScene::Kind::Mesh;
        mesh.texture = -2;
        const auto endMesh = [&] {
            if (!mesh.corners.empty())
                scene.items.push_back(mesh);
            mesh.corners.clear();
            mesh.texture = -2;
        };
        for (std::size_t i = 0; i < triangles.size(); i += 2) {
            const bool pair = i + 1 < triangles.size();
            PeerScene::Item quad;
            if (pair && asQuad(triangles[i], triangles[i + 1], slot, quad) &&
                (quad.kind == PeerScene::Kind::Rect || texturedQuads == 1)) {
                endMesh();
                scene.items.push_back(quad);
                continue;
            }
            for (std::size_t t = i; t < (pair ? i + 2 : i + 1); ++t) {
                const int texture = untextured(triangles[t].vertices[0]) ? -1 : textureOf(slot);
                if (texture != mesh.texture)
                    endMesh();
                mesh.texture = texture;
                for (const GVertex& v : triangles[t].vertices)
                    mesh.corners.push_back(corner(v, slot));
            }
        }
        endMesh();
    }

private:
    // The slot's image as a texture of the scene, numbered at its first use.
    int textureOf(int slot) {
        const auto found = slotImages.find(slot);
        if (found == slotImages.end())
            return -1;
        const auto known = textures.find(slot);
        if (known != textures.end())
            return known->second;
        const int number = int(scene.textures.size());
        scene.textures.push_back(found->second.file);
        textures[slot] = number;
        return number;
    }

    std::map<int, int> textures; // slot to texture number

    sf::Vector2f texel(const GVertex& v, int slot) const {
        const auto found = slotImages.find(slot);
        if (found == slotImages.end())
            return sf::Vector2f(0.0f, 0.0f);
        const SlotImage& image = found->second;
        const int layer = int(v.texCoord.z);
        return sf::Vector2f(
            float(layer % image.columns) * image.cellWidth + v.texCoord.x * image.cellWidth,
            float(layer / image.columns) * image.cellHeight + v.texCoord.y * image.cellHeight);
    }

    sf::Vertex corner(const GVertex& v, int slot) const {
        return sf::Vertex(sf::Vector2f(v.position.x, v.position.y), byteColour(v.colour),
                          untextured(v) ? sf::Vector2f(0.0f, 0.0f) : texel(v, slot));
    }

    // Two triangles that make an axis-aligned rectangle of one colour, its texture (if any)
    // laid straight across it.
    bool asQuad(const GTriangle& a, const GTriangle& b, int slot, PeerScene::Item& quad) {
        const GVertex* v[6] = {&a.vertices[0], &a.vertices[1], &a.vertices[2],
                               &b.vertices[0], &b.vertices[1], &b.vertices[2]};
        float x0 = v[0]->position.x, x1 = x0, y0 = v[0]->position.y, y1 = y0;
        for (const GVertex* p : v) {
            x0 = std::min(x0, p->position.x);
            x1 = std::max(x1, p->position.x);
            y0 = std::min(y0, p->position.y);
            y1 = std::max(y1, p->position.y);
        }
        if (x0 == x1 || y0 == y1)
            return false;
        const bool flat = untextured(*v[0]);
        sf::Vector2f t0(-1e9f, -1e9f), t1(-1e9f, -1e9f);
        for (const GVertex* p : v) {
            if (p->colour != v[0]->colour || untextured(*p) != flat ||
                p->position.z != v[0]->position.z)
                return false;
            if ((p->position.x != x0 && p->position.x != x1) ||
                (p->position.y != y0 && p->position.y != y1))
                return false;
        }
        // Each of the four corners appears, and each corner has one texel.
        int seen = 0;
        for (const GVertex* p : v)
            seen |= 1 << ((p->position.x == x1) + 2 * (p->position.y == y1));
        if (seen != 15)
            return false;
        if (!flat) {
            for (const GVertex* p : v) {
                const sf::Vector2f t = texel(*p, slot);
                float& u = p->position.x == x0 ? t0.x : t1.x;
                float& w = p->position.y == y0 ? t0.y : t1.y;
                if ((u != -1e9f && u != t.x) || (w != -1e9f && w != t.y))
                    return false;
                u = t.x;
                w = t.y;
            }
            // A sprite's texture rectangle is whole texels; a glyph's inset cell is not.
            const auto whole = [](float f) { return f == std::round(f); };
            if (t0.x == t1.x || t0.y == t1.y || !whole(t0.x) || !whole(t0.y) || !whole(t1.x) ||
                !whole(t1.y))
                return false;
        }
        quad.kind = flat ? PeerScene::Kind::Rect : PeerScene::Kind::Sprite;
        quad.texture = flat ? -1 : textureOf(slot);
        quad.x0 = x0;
        quad.y0 = y0;
        quad.x1 = x1;
        quad.y1 = y1;
        quad.u0 = t0.x;
        quad.v0 = t0.y;
        quad.u1 = t1.x;
        quad.v1 = t1.y;
        quad.colour = byteColour(v[0]->colour);
        return true;
    }
};

PeerScene captureScreen() {
    Capture capture;
    for (auto& elements : theRenderer.layerElements)
        for (GElement* e : elements)
            if (e->visible)
                capture.element(e);
    theRenderer.pendingCount = 0;
    theRenderer.boundSlot = -1;
    return capture.scene;
}

// Writes the scene, then draws the game's frame and the peer's picture and compares them.
bool checkScreen(const std::string& name, const std::string& dir, const std::string& pictures) {
    const PeerScene scene = captureScreen();
    if (!scene.write(dir + "/" + name + ".scene"))
        return false;

    sf::RenderWindow& window = benchWindow();
    glClear(GL_COLOR_BUFFER_BIT);
    theRenderer.drawFrame();
    const std::vector<std::uint8_t> game = readWindowPixels();

    useSfmlState(window);
    PeerPicture picture;
    if (!picture.make(scene))
        return false;
    window.clear(sf::Color(0, 0, 0, 0));
    picture.draw(window);
    const std::vector<std::uint8_t> peer = readWindowPixels();
    useRendererState();

    const int tolerance = 4;
    int differing = 0, covered = 0;
    for (std::size_t p = 0; p < game.size(); p += 4) {
        bool differs = false;
        for (std::size_t c = 0; c < 3; ++c)
            differs = differs || std::abs(int(game[p + c]) - int(peer[p + c])) > tolerance;
        differing += differs;
        covered += game[p] || game[p + 1] || game[p + 2];
    }
    std::size_t sprites = 0, rects = 0, meshes = 0;
    for (const PeerScene::Item& item : scene.items) {
        sprites += item.kind == PeerScene::Kind::Sprite;
        rects += item.kind == PeerScene::Kind::Rect;
        meshes += item.kind == PeerScene::Kind::Mesh;
    }
    std::printf("%-9s %3zu sprites %3zu rectangles %3zu vertex arrays: %6d of %6d pixels differ "
                "by more than %d levels (%.3f %%)\n",
                name.c_str(), sprites, rects, meshes, differing, covered, tolerance,
                100.0 * differing / 320000.0);
    if (!pictures.empty()) {
        saveWindowPicture(game, pictures + "/" + name + "-game.png");
        saveWindowPicture(peer, pictures + "/" + name + "-peer.png");
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tarnivel-bench-peer-scenes DIR [PICTURES_DIR]\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::string pictures = argc > 2 ? argv[2] : "";
    enterDataCopy();
    benchWindow();
    {
        QuietOutput quiet;
        GText(0).loadFont("Font.txt");
    }
    addSlot(0, "Font.png");

    Game game;
    bool ok = true;
    {
        QuietOutput quiet;
        game.setState(new GameTitle());
    }
    ok = checkScreen("title", dir, pictures) && ok;
    GameState* title = game.state;
    game.setState(nullptr);
    delete title;

    GamePlaying* playing = nullptr;
    {
        QuietOutput quiet;
        std::srand(7);
        playing = new GamePlaying();
    }
    addSlot(playing->backAtlas.sprites.front().second.textureSlot, atlasImage("Back.sprt"));
    addSlot(playing->creatureAtlas.sprites.front().second.textureSlot, atlasImage("Creature.sprt"));
    addSlot(playing->iconAtlas.sprites.front().second.textureSlot, atlasImage("Icons.sprt"));
    playing->stats->colour = glm::vec3(0.85f, 0.45f, 0.3f);
    const auto steps = [&game](int count) {
        QuietOutput quiet;
        game.dt = 1.0f / 60.0f;
        for (int i = 0; i < count; ++i)
            game.update();
    };
    game.setState(playing);
    steps(5);
    ok = checkScreen("pet-care", dir, pictures) && ok;
    game.setState(playing->shop);
    steps(2);
    ok = checkScreen("shop", dir, pictures) && ok;
    game.setState(playing->battle);
    steps(2);
    ok = checkScreen("battle", dir, pictures) && ok;
    std::fflush(stdout);
    // The screens stay: the process ends here.
    std::_Exit(ok ? 0 : 1);
}
