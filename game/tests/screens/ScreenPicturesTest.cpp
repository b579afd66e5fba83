// The game's four screens, built from the game's own data with a fixed seed and a fixed pet
// colour, must look exactly as in the reference pictures in pictures/ beside this file. Those
// were drawn by the renderer as it was before its frame was made cheaper (every uniform set
// before each element, a depth and stencil clear for every layer): the cheaper frame must not
// change a single pixel. The same goes for two scenes of engine parts that the screens leave
// unused, whose pictures the renderer drew as it was when they were added: a lit model in a
// perspective layer with a depth test, and a layer through the post pass, with the post
// program's effect off and on (it shows the game's pet, so it is kept with the screens).
// TARNIVEL_WRITE_PICTURES=1 writes the pictures instead of comparing.
#include <GL/glew.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include "app/ButtonBuilder.h"
#include "app/Game.h"
#include "app/GameState.h"
#include "creature/CreatureSprites.h"
#include "creature/CreatureStats.h"
#include "gui/GButton.h"
#include "gui/GForm.h"
#include "gui/GSprite.h"
#include "gui/GSpriteManager.h"
#include "gui/GText.h"
#include "render/DrawLayer.h"
#include "render/GModel.h"
#include "screens/GameBattle.h"
#include "screens/GamePlaying.h"
#include "screens/GameShop.h"
#include "screens/GameTitle.h"
#include "support/GlTestContext.h"
#include "support/TestFiles.h"

namespace {

const int frameWidth = 800;
const int frameHeight = 400;

std::string picturePath(const std::string& name) {
    return sourceDir() + "/game/tests/screens/pictures/" + name + ".png";
}

// The back buffer after one frame, rows from the top, as sf::Image keeps them.
sf::Image frame() {
    renderFrame();
    std::vector<sf::Uint8> rows(static_cast<std::size_t>(frameWidth) * frameHeight * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frameWidth, frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    sf::Image picture;
    picture.create(frameWidth, frameHeight);
    for (unsigned y = 0; y < frameHeight; ++y)
        for (unsigned x = 0; x < frameWidth; ++x) {
            const sf::Uint8* p = &rows[((frameHeight - 1 - y) * frameWidth + x) * 4];
            // The window has no alpha to show: compare what is seen.
            picture.setPixel(x, y, sf::Color(p[0], p[1], p[2], 255));
        }
    return picture;
}

// Two frames in a row (the first frame of a renderer may differ in what it clears from the
// later ones), each equal to the reference.
void expectPicture(const std::string& name) {
    const bool writing = std::getenv("TARNIVEL_WRITE_PICTURES") != nullptr;
    for (int round = 0; round < 2; ++round) {
        const sf::Image drawn = frame();
        if (writing) {
            ASSERT_TRUE(drawn.saveToFile(picturePath(name)));
            continue;
        }
        sf::Image reference;
        ASSERT_TRUE(reference.loadFromFile(picturePath(name))) << picturePath(name);
        ASSERT_EQ(reference.getSize(), drawn.getSize());
        int differing = 0;
        sf::Vector2u first(0, 0);
        for (unsigned y = 0; y < frameHeight; ++y)
            for (unsigned x = 0; x < frameWidth; ++x)
                if (reference.getPixel(x, y) != drawn.getPixel(x, y) && differing++ == 0)
                    first = sf::Vector2u(x, y);
        if (differing > 0)
            drawn.saveToFile(workDir() + "/" + name + "-drawn.png");
        EXPECT_EQ(differing, 0) << name << ", frame " << round << ": first at (" << first.x << ", "
                                << first.y << "); the frame is in " << workDir();
    }
}

// Sets an int uniform of a program outside the frame; the program keeps it.
void setProgramInt(GLuint program, const char* name, int value) {
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, name), value);
    glUseProgram(theRenderer.currentProgram);
}

// A screen of engine parts with a caption of one word (how a blank shows is not this test's
// business), whose layer settings hold while it is current.
class EngineScene : public GameState {
public:
    EngineScene(const std::string& text, std::function<void(GLayer*)> settings)
        : change(std::move(settings)) {
        auto* caption = new GText(0);
        caption->scale = 2.0f;
        caption->position = glm::vec3(8.0f, 8.0f, 0.0f);
        caption->setText(text);
        layers[LayerSprites].push_back(caption);
    }
    void enter() override {
        std::copy(std::begin(theRenderer.layers), std::end(theRenderer.layers), plain);
        change(theRenderer.layers);
        GameState::enter();
    }
    void leave() override {
        GameState::leave();
        std::copy(std::begin(plain), std::end(plain), theRenderer.layers);
    }

private:
    std::function<void(GLayer*)> change;
    GLayer plain[GHandler::layerCount];
};

class ScreenPicturesTest : public GlTest {
protected:
    // The glyph table, as the game reads it at start-up, so that labels and counts show.
    static void SetUpTestSuite() { GText(0).loadFont("Font.txt"); }

    void TearDown() override {
        game.setState(nullptr);
        delete title;
        delete playing;
        delete scene;
        setProgramInt(theRenderer.sceneProgram, "lighting", 0);
        setProgramInt(theRenderer.postProgram, "effect", 0);
        GlTest::TearDown();
    }

    // The pet-care screen with a pet of a fixed colour, a few steps into its life.
    void buildPetCare() {
        std::srand(7);
        playing = new GamePlaying();
        playing->stats->colour = glm::vec3(0.85f, 0.45f, 0.3f);
        game.setState(playing);
        step(5);
    }

    void step(int count) {
        game.dt = 1.0f / 60.0f;
        for (int i = 0; i < count; ++i)
            game.update();
    }

    Game game;
    GameTitle* title = nullptr;
    GamePlaying* playing = nullptr;
    EngineScene* scene = nullptr;
};

TEST_F(ScreenPicturesTest, TitleScreen) {
    title = new GameTitle();
    game.setState(title);
    expectPicture("title");
}

TEST_F(ScreenPicturesTest, PetCareScreen) {
    buildPetCare();
    expectPicture("pet-care");
}

TEST_F(ScreenPicturesTest, ShopScreen) {
    buildPetCare();
    game.setState(playing->shop);
    step(2);
    expectPicture("shop");
}

TEST_F(ScreenPicturesTest, BattleScreen) {
    buildPetCare();
    game.setState(playing->battle);
    step(2);
    expectPicture("battle");
}

// The tour's model: a gem from a model file, turned and tipped towards the eye, lit by its face
// normals in a perspective layer with a depth test, under a caption and a button that covers
// its tip, in an orthographic layer.
TEST_F(ScreenPicturesTest, ModelInAPerspectiveLayer) {
    scene = new EngineScene("Gem.model", [](GLayer* layers) {
        layers[LayerSpare1].perspective = true;
        layers[LayerSpare1].depthTest = true;
    });
    auto* model = new GModel();
    model->load(sourceDir() + "/tour/files/Gem.model");
    ASSERT_FALSE(model->triangles.empty());
    model->position = glm::vec3(0.0f, 0.15f, -2.6f);
    model->orientation = glm::inverse(glm::angleAxis(0.45f, glm::vec3(1.0f, 0.0f, 0.0f)) *
                                      glm::angleAxis(1.2f, glm::vec3(0.0f, 1.0f, 0.0f)));
    scene->layers[LayerSpare1].push_back(model);
    scene->layers[LayerSprites].push_back(makeButton(absolutePlacement, 330.0f, 235.0f, 140.0f,
                                                     40.0f, "Over", 0.4f, 0.7f, 1.0f, nullptr, 1));
    setProgramInt(theRenderer.sceneProgram, "lighting", 1);
    game.setState(scene);
    expectPicture("model");
}

// The tour's post pass: bars and the pet in LayerBackdrop drawn through the post program, and a
// button above them in a layer that is not post-processed.
TEST_F(ScreenPicturesTest, ALayerThroughThePostPass) {
    scene = new EngineScene("Post.shader",
                            [](GLayer* layers) { layers[LayerBackdrop].postProcess = true; });
    const glm::vec3 bars[] = {{0.9f, 0.2f, 0.2f}, {0.2f, 0.8f, 0.3f}, {0.25f, 0.4f, 0.95f}};
    for (int i = 0; i < 3; ++i) {
        auto* bar = new GForm();
        bar->position = glm::vec3(300.0f + 150.0f * i, 70.0f, 0.0f);
        bar->width = 130.0f;
        bar->height = 270.0f;
        bar->setColour(bars[i].r, bars[i].g, bars[i].b, 1.0f);
        scene->layers[LayerBackdrop].push_back(bar);
    }
    GSpriteManager atlas;
    atlas.load(creatureSprite::atlasFile);
    auto* body = new GSprite(scaledCopy(atlas.get(creatureSprite::body), 4.0f));
    body->position = glm::vec3(461.0f, 130.0f, 0.0f);
    body->setColour(1.0f, 0.85f, 0.4f, 1.0f);
    scene->layers[LayerBackdrop].push_back(body);
    auto* face = new GSprite(scaledCopy(atlas.get(creatureSprite::face), 4.0f));
    face->position = body->position;
    scene->layers[LayerBackdrop].push_back(face);
    scene->layers[LayerSprites].push_back(makeButton(
        absolutePlacement, 60.0f, 150.0f, 180.0f, 50.0f, "Effect", 1.0f, 0.6f, 0.9f, nullptr, 1));
    game.setState(scene);
    {
        SCOPED_TRACE("the plain copy");
        expectPicture("post");
    }
    {
        SCOPED_TRACE("grey with scan lines");
        setProgramInt(theRenderer.postProgram, "effect", 1);
        expectPicture("post-effect");
    }
}

} // namespace
