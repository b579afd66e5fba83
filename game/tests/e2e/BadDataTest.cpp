#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameScreens.h"
#include "support/GameProcess.h"
#include "support/TestFiles.h"
#include "support/WindowPicture.h"

namespace {

enum class Damage { Missing, Empty, Truncated, RandomBytes };

const char* damageName(Damage damage) {
    switch (damage) {
    case Damage::Missing:
        return "missing";
    case Damage::Empty:
        return "empty";
    case Damage::Truncated:
        return "truncated";
    default:
        return "random bytes";
    }
}

void damageFile(const std::string& path, Damage damage, unsigned seed) {
    const std::string whole = readFile(path);
    switch (damage) {
    case Damage::Missing:
        std::remove(path.c_str());
        break;
    case Damage::Empty:
        writeFile(path, "");
        break;
    case Damage::Truncated:
        writeFile(path, whole.substr(0, whole.size() / 2));
        break;
    case Damage::RandomBytes: {
        std::mt19937 random(seed);
        std::string bytes(whole.size(), '\0');
        for (char& byte : bytes)
            byte = static_cast<char>(random() & 0xff);
        writeFile(path, bytes);
        break;
    }
    }
}

// What the program does with damaged files: it runs on (and ends with 0 when its window is
// closed), or it stops by itself with a status. A random atlas description names an image that
// does not exist, which stops the program like any image that cannot be loaded.
enum class Outcome { Runs, Stops1, Stops310, Stops67, RunsOrStops67 };

struct Damaged {
    const char* file;
    Damage damage;
};

// One run of the program with some files damaged. Files that let the program run on are
// damaged together; a file that stops it gets a run of its own. Atlases and their images are
// read when Start is clicked, so those runs go through the title to the pet-care screen (which
// needs a working scene shader: a broken one leaves nothing to click).
struct DamagedRun {
    std::vector<Damaged> files;
    bool clickStart;
    Outcome outcome;
};

std::vector<DamagedRun> runs() {
    const Damage kinds[] = {Damage::Missing, Damage::Empty, Damage::Truncated, Damage::RandomBytes};
    std::vector<DamagedRun> all;
    for (Damage d : kinds) {
        const bool nothingToRead = d == Damage::Missing || d == Damage::Empty;
        // Shaders: a missing or empty one stops the program with 310; broken ones make a
        // program that does not link, which stops it with 1.
        if (nothingToRead) {
            for (const char* shader : {"Vert.shader", "Frag.shader", "Post.shader"})
                all.push_back({{{shader, d}}, false, Outcome::Stops310});
        } else {
            all.push_back({{{"Vert.shader", d}, {"Frag.shader", d}, {"Post.shader", d}},
                           false,
                           Outcome::Stops1});
        }
        all.push_back({{{"Font.png", d}}, false, Outcome::Stops67});
        if (d == Damage::RandomBytes) {
            all.push_back({{{"Font.txt", d}}, true, Outcome::Runs});
            for (const char* atlas : {"Creature.sprt", "Icons.sprt", "Back.sprt"})
                all.push_back({{{atlas, d}}, true, Outcome::RunsOrStops67});
        } else {
            all.push_back(
                {{{"Font.txt", d}, {"Creature.sprt", d}, {"Icons.sprt", d}, {"Back.sprt", d}},
                 true,
                 Outcome::Runs});
        }
        for (const char* image : {"Creature.png", "Icons.png", "Back.png"})
            all.push_back({{{image, d}}, true, Outcome::Stops67});
    }
    return all;
}

void runWithDamagedFiles(const DamagedRun& run, unsigned seed) {
    std::string names;
    for (const Damaged& d : run.files)
        names += std::string(d.file) + " " + damageName(d.damage) + "; ";
    SCOPED_TRACE(names);
    GameProcess game([&](const std::string& folder) {
        for (const Damaged& d : run.files)
            damageFile(folder + "/" + d.file, d.damage, seed++);
    });

    // The one line of a stop names the file and the folder it was looked for in.
    const std::string folder = std::filesystem::canonical(game.folder).string();
    if (run.outcome == Outcome::Stops310) {
        // 310 reaches a parent on this system as its low eight bits, 54.
        EXPECT_EQ(game.waitForExit(), 310 & 255) << game.output();
        EXPECT_NE(game.errors().find(
                      std::string("tarnivel: the shader file ") + run.files[0].file +
                      (run.files[0].damage == Damage::Missing ? " is missing" : " is empty") +
                      " in the folder " + folder + "\n"),
                  std::string::npos)
            << game.errors();
        // The data file buffer creates a missing file, empty.
        const std::string file = game.folder + "/" + run.files[0].file;
        EXPECT_TRUE(fileExists(file));
        EXPECT_EQ(readFile(file), "");
        return;
    }
    if (run.outcome == Outcome::Stops1) {
        // The driver's own words on what did not compile, then the one line of the stop.
        EXPECT_EQ(game.waitForExit(), 1) << game.output();
        const std::string errors = game.errors();
        EXPECT_NE(errors.find("Compile failure in "), std::string::npos) << errors;
        EXPECT_NE(errors.find("tarnivel: the shader program of Vert.shader and Frag.shader does "
                              "not link"),
                  std::string::npos)
            << errors;
        return;
    }
    const auto onTitle = [](const sf::Image& shot) { return screenShown(shot) == Screen::Title; };
    if (run.clickStart) {
        ASSERT_TRUE(game.waitForWindow()) << game.errors();
        ASSERT_TRUE(game.waitForPicture(onTitle)) << game.errors();
        game.moveTo(400, 162);
        game.click(1);
    }
    if (run.outcome == Outcome::Stops67) {
        EXPECT_EQ(game.waitForExit(), 67) << game.output();
        EXPECT_NE(game.errors().find(std::string("tarnivel: the picture ") + run.files[0].file +
                                     " cannot be loaded from the folder " + folder + " ("),
                  std::string::npos)
            << game.errors();
        return;
    }
    if (run.outcome == Outcome::RunsOrStops67) {
        // Either the program ends, or frames show it took the click and runs on.
        const bool framesGoOn = game.waitForFrames();
        if (!game.running()) {
            // Random text names a picture that does not exist, or lacks the header's numbers.
            EXPECT_EQ(game.waitForExit(), 67) << game.errors();
            const std::string errors = game.errors();
            EXPECT_TRUE(errors.find("tarnivel: the picture ") != std::string::npos ||
                        errors.find("tarnivel: the atlas description ") != std::string::npos)
                << errors;
            return;
        }
        ASSERT_TRUE(framesGoOn) << "it neither ends nor presents frames: " << game.errors();
    }
    // It runs on: frames go on being drawn until the window is closed.
    if (run.clickStart) {
        // The title has made way for the pet-care screen, which shows what the atlases gave.
        ASSERT_TRUE(game.waitForPicture([&](const sf::Image& shot) { return !onTitle(shot); }))
            << game.errors();
    } else {
        ASSERT_TRUE(game.waitForWindow()) << game.errors();
        ASSERT_TRUE(game.waitForOutput("800 400\n")) << game.errors();
    }
    ASSERT_TRUE(game.waitForFrames()) << game.errors();
    game.closeWindow();
    EXPECT_EQ(game.waitForExit(), 0) << game.errors();
}

TEST(BadDataTest, EveryDataFileMissingEmptyTruncatedOrRandomRunsOrStopsWithItsStatus) {
    unsigned seed = 1;
    for (const DamagedRun& run : runs()) {
        // Elsewhere than in the sanitizer build only the quick stops at start-up are tried.
        const bool quickStop = !run.clickStart && run.outcome != Outcome::Runs;
        if (sanitizedGame || quickStop)
            runWithDamagedFiles(run, seed);
        seed += 10;
    }
}

} // namespace
