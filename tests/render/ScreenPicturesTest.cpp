// The game's four screens, built from the game's own data with a fixed seed and a fixed pet
// colour, must look exactly as in the reference pictures under tests/render/pictures/. Those
// were drawn by the renderer as it was before its frame was made cheaper (every uniform set
// before each element, a depth and stencil clear for every layer): the cheaper frame must not
// change a single pixel. TARNIVEL_WRITE_PICTURES=1 writes the pictures instead of comparing.
#include <GL/glew.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include "app/Game.h"
#include "creature/CreatureStats.h"
#include "gui/GText.h"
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
    return sourceDir() + "/tests/render/pictures/" + name + ".png";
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

class ScreenPicturesTest : public GlTest {
protected:
    // The glyph table, as the game reads it at start-up, so that labels and counts show.
    static void SetUpTestSuite() { GText(0).loadFont("Font.txt"); }

    void TearDown() override {
        game.setState(nullptr);
        delete title;
        delete playing;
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

} // namespace
