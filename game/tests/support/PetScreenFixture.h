// Small atlases of our own for the pet and its screen, and a fixture that builds the pet-care
// screen from them. Shared by the creature and the screen tests.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/Game.h"
#include "creature/CreatureSprites.h"
#include "creature/CreatureStats.h"
#include "creature/ECreatureGrow.h"
#include "gui/GSprite.h"
#include "render/GHandler.h"
#include "screens/BackSprites.h"
#include "screens/GamePlaying.h"
#include "screens/IconSprites.h"
#include "support/GlTestContext.h"
#include "support/TestFiles.h"

namespace pettest {

// Plain ints, in the form the renderer's `keyPressed` and the case tables take.
const int leftKey = sf::Keyboard::Left;
const int rightKey = sf::Keyboard::Right;

// A picture's colour as the framebuffer reads it back, opaque.
inline glm::u8vec4 rgba(const sf::Color& c) {
    return glm::u8vec4(c.r, c.g, c.b, 255);
}

// The icon atlas is cut into 16 by 16 cells, one icon a cell, each a flat colour of its own.
inline const std::vector<std::string>& iconNames() {
    // Built once, on first call, in the order of `iconSprite::all`, which fixes each icon's index
    // and so its colour and cell.
    static const std::vector<std::string> names(std::begin(iconSprite::all),
                                                std::end(iconSprite::all));
    return names;
}

// The colour comes from the name's index: index 2 gives (50, 214, 140). A name that is not found
// gets the index equal to the list's size and still yields a colour.
inline sf::Color iconColour(const std::string& name) {
    const auto at = std::find(iconNames().begin(), iconNames().end(), name);
    const int i = static_cast<int>(std::distance(iconNames().begin(), at));
    return sf::Color(static_cast<sf::Uint8>(20 + 15 * i), static_cast<sf::Uint8>(240 - 13 * i),
                     static_cast<sf::Uint8>((70 * i) % 256));
}

// The whole back image is this one colour, so any pixel where only a back sprite shows reads as
// `backColour`.
const sf::Color backColour(30, 90, 60);
// Faces are transparent but for one dark mark, so the tinted body shows around it.
const std::vector<std::string> creatureNames(std::begin(creatureSprite::all),
                                             std::end(creatureSprite::all));

// The three descriptions and their images, written once per test program.
class Atlases {
public:
    // Each description starts with three header lines; the third names the image. After that come
    // five lines per sprite: its name, then the left, top, right and bottom of its rectangle in
    // pixels.
    Atlases() {
        sf::Image creature;
        creature.create(32 * static_cast<unsigned>(creatureNames.size()), 32,
                        sf::Color::Transparent);
        std::string creatureText = "0\n0\ncreature.png\n";
        for (unsigned i = 0; i < creatureNames.size(); ++i) {
            for (unsigned y = 0; y < 32; ++y)
                for (unsigned x = 0; x < 32; ++x) {
                    // Cell 0 is solid white and cell 1 light grey. Every later cell is transparent
                    // except a 4 by 4 mark whose red channel is the cell's index; cell 3, for
                    // example, is marked at x 104–107 with (3, 0, 0).
                    if (i == 0)
                        creature.setPixel(32 * i + x, y, sf::Color::White);
                    else if (i == 1)
                        creature.setPixel(32 * i + x, y, sf::Color(200, 200, 200));
                    else if (x >= 8 && x < 12 && y >= 8 && y < 12)
                        creature.setPixel(32 * i + x, y,
                                          sf::Color(static_cast<sf::Uint8>(i), 0, 0));
                }
            creatureText += creatureNames[i] + "\n" + std::to_string(32 * i) + "\n0\n" +
                            std::to_string(32 * i + 32) + "\n32\n";
        }
        creature.saveToFile(dir.file("creature.png"));
        writeFile(dir.file("Creature.sprt"), creatureText);

        sf::Image icons;
        icons.create(64, 64, sf::Color::Transparent);
        std::string iconText = "16\n16\nicons.png\n";
        for (unsigned i = 0; i < iconNames().size(); ++i) {
            // The 64 by 64 image holds four 16-pixel cells per row, so index 5 lands at (16, 16).
            const unsigned cx = 16 * (i % 4);
            const unsigned cy = 16 * (i / 4);
            for (unsigned y = 0; y < 16; ++y)
                for (unsigned x = 0; x < 16; ++x)
                    icons.setPixel(cx + x, cy + y, iconColour(iconNames()[i]));
            iconText += iconNames()[i] + "\n" + std::to_string(cx) + "\n" + std::to_string(cy) +
                        "\n" + std::to_string(cx + 16) + "\n" + std::to_string(cy + 16) + "\n";
        }
        icons.saveToFile(dir.file("icons.png"));
        writeFile(dir.file("Icons.sprt"), iconText);

        sf::Image back;
        back.create(800, 400, backColour);
        back.saveToFile(dir.file("back.png"));
        std::string backText = "0\n0\nback.png\n";
        // Every back sprite name maps to the whole 800 by 400 image.
        for (const char* name : backSprite::all)
            backText += std::string(name) + "\n0\n0\n800\n400\n";
        writeFile(dir.file("Back.sprt"), backText);
    }

    TempDir dir;
};

// A function-local static, so the files are written on first use and the temporary folder lasts
// until the program ends.
inline const Atlases& atlases() {
    static const Atlases made;
    return made;
}

// Compares only texture slot, UV corners and size. Position, flip, colour and visibility are left
// out, so placement is checked separately.
inline bool sameLook(const GSprite& a, const GSprite& b) {
    return a.textureSlot == b.textureSlot && a.uvMin == b.uvMin && a.uvMax == b.uvMax &&
           a.width == b.width && a.height == b.height;
}

} // namespace pettest

// A pet-care screen built from the small atlases, with a fixed random seed.
class PetScreenTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // The fixed seed makes any random draws during construction repeat from test to test.
        std::srand(7);
        screen = buildScreen();
    }

    void TearDown() override {
        game.setState(nullptr);
        delete screen;
        GlTest::TearDown();
    }

    static GamePlaying* buildScreen() {
        const std::string back = workDir();
        // `GamePlaying` is constructed with the atlas folder as the current directory, and the
        // work folder is restored afterwards. A failed `chdir` is recorded, but the test goes on.
        if (chdir(pettest::atlases().dir.path.c_str()) != 0)
            ADD_FAILURE() << "cannot enter the atlas folder";
        GamePlaying* built = new GamePlaying();
        if (chdir(back.c_str()) != 0)
            ADD_FAILURE() << "cannot return to the work folder";
        return built;
    }

    // This relies on the first entity being the growing creature; the `static_cast` does not
    // check.
    ECreatureGrow* pet() const { return static_cast<ECreatureGrow*>(screen->entities.front()); }
    CreatureStats& stats() const { return *screen->stats; }
    GSprite icon(const std::string& name, float factor = 1.0f) const {
        return scaledCopy(screen->iconAtlas.get(name), factor);
    }
    GSprite creature(const std::string& name) const { return screen->creatureAtlas.get(name); }

    // Updates the pet-care screen itself, whatever `game.state` is.
    void step(int count = 1, float dt = 1.0f / 60.0f) {
        game.dt = dt;
        for (int i = 0; i < count; ++i)
            screen->update(&game);
    }

    Game game;
    GamePlaying* screen = nullptr;
};
