// The engine tour, driven as a person would: real X input to the real program under the X
// server, its window read back as screenshots, its output, the X clipboard through xclip, the
// sound it makes through OpenAL Soft's wave-file output, and two tours linked over UDP.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TourPages.h"
#include "support/GameProcess.h"
#include "support/TestFiles.h"
#include "support/WindowPicture.h"

namespace {

// The tour in a copy of the game's run folder, its own files copied beside it, silent unless a
// test says else.
GameProcess::Launch tour(std::vector<std::string> arguments = {},
                         std::vector<std::string> environment = {"ALSOFT_DRIVERS=null"},
                         std::function<void(const std::string&)> prepare = {}) {
    GameProcess::Launch launch;
    launch.program = "tour/tarnivel-tour";
    launch.arguments = {"--files", "tour-files"};
    launch.arguments.insert(launch.arguments.end(), arguments.begin(), arguments.end());
    launch.environment = environment;
    launch.prepare = [prepare](const std::string& folder) {
        std::filesystem::copy(std::string(TARNIVEL_SOURCE_DIR) + "/tour/files",
                              folder + "/tour-files");
        if (prepare)
            prepare(folder);
    };
    return launch;
}

// Clicks the page's button in the row along the bottom and waits until the page is shown.
void showPage(GameProcess& process, const std::string& label) {
    const TourPageInfo page = tourPage(label);
    process.moveTo(page.x, page.y);
    process.click();
    ASSERT_TRUE(process.waitForOutput("page " + std::to_string(page.number) + ": " + page.name))
        << process.output();
    // A page's first frame can be late (its shaders compiled cold, a busy machine).
    ASSERT_TRUE(process.waitForFrames()) << process.errors();
}

void clickAt(GameProcess& process, int x, int y) {
    process.moveTo(x, y);
    process.click();
}

// Closes the window as a person would; the sanitizer build fails the exit status on a leak.
void closeCleanly(GameProcess& process) {
    process.closeWindow();
    EXPECT_EQ(process.waitForExit(), 0) << process.errors();
}

sf::Color pixel(const sf::Image& shot, int x, int y) {
    return shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
}

bool startTour(GameProcess& process) {
    return process.waitForWindow() && process.waitForOutput("page 1:") && process.waitForFrames();
}

TEST(TourTest, TextFieldTypesCopiesToAndPastesFromTheXClipboard) {
    GameProcess process(tour());
    ASSERT_TRUE(startTour(process)) << process.errors();
    for (const char* letter : {"h", "e", "l", "l", "o"})
        process.key(letter);
    ASSERT_TRUE(process.waitForOutput("field: hello\n")) << process.output();

    // The field copies with the left Control key held, then types the c as well. It reads the
    // Control key as it handles the c, which a busy machine does later: the key stays down
    // until then.
    process.keyDown("Control_L");
    process.key("c");
    ASSERT_TRUE(process.waitForOutput("field: helloc\n")) << process.output();
    process.keyUp("Control_L");
    EXPECT_EQ(shell("timeout 10 xclip -o -selection clipboard 2>&1"), "hello");

    // xclip serves the clipboard in the foreground until it ends; it has the clipboard once it
    // answers a read.
    ASSERT_EQ(std::system("printf world | timeout 30 xclip -quiet -i -selection clipboard "
                          ">/dev/null 2>&1 &"),
              0);
    for (int tries = 0; tries < 100; ++tries) {
        if (shell("timeout 5 xclip -o -selection clipboard 2>&1") == "world")
            break;
        shell("sleep 0.1");
    }
    const sf::Image before = process.screenshot();
    process.keyDown("Control_L");
    process.key("v");
    ASSERT_TRUE(process.waitForOutput("pasted: world\n")) << process.output();
    EXPECT_TRUE(process.waitForOutput("field: hellocworldv\n")) << process.output();
    process.keyUp("Control_L");
    // The field's text, drawn in light yellow, grew to the right by six letters.
    const auto rightmostText = [](const sf::Image& shot) {
        int right = 0;
        for (int y = 112; y < 152; ++y)
            for (int x = 42; x < 758; ++x)
                if (near(pixel(shot, x, y), sf::Color(255, 255, 153), 20))
                    right = std::max(right, x);
        return right;
    };
    const int was = rightmostText(before);
    EXPECT_TRUE(process.waitForPicture(
        [&](const sf::Image& shot) { return rightmostText(shot) > was + 60; }));
    closeCleanly(process);
}

TEST(TourTest, PageKeysGoRoundAndTheListRecoloursThePet) {
    GameProcess process(tour());
    ASSERT_TRUE(startTour(process)) << process.errors();
    // Back from the first page is the last.
    ASSERT_FALSE(tourPages().empty());
    const TourPageInfo& last = tourPages().back();
    process.key("Prior");
    ASSERT_TRUE(process.waitForOutput("page " + std::to_string(last.number) + ": " + last.name))
        << process.output();
    process.key("Next");
    ASSERT_TRUE(process.waitForOutput("page 1:", 20, 2)) << process.output();
    process.key("Next");
    const TourPageInfo list = tourPage("List");
    ASSERT_EQ(list.number, 2) << "the list follows the first page";
    ASSERT_TRUE(process.waitForOutput("page 2: " + list.name)) << process.output();

    // The mean colour of the pet's lower body, below its face.
    const auto body = [](const sf::Image& shot) {
        double r = 0, g = 0, b = 0;
        for (int y = 220; y < 240; ++y)
            for (int x = 510; x < 590; ++x) {
                const sf::Color c = pixel(shot, x, y);
                r += c.r;
                g += c.g;
                b += c.b;
            }
        return sf::Color(static_cast<std::uint8_t>(r / 1600), static_cast<std::uint8_t>(g / 1600),
                         static_cast<std::uint8_t>(b / 1600));
    };
    EXPECT_TRUE(process.waitForPicture([&](const sf::Image& shot) {
        const sf::Color rose = body(shot);
        return rose.r > rose.g + 60;
    })) << "a rose pet to start with";

    // Open the list with its header, then choose its second row.
    clickAt(process, 220, 115);
    ASSERT_TRUE(process.waitForFrames()) << "the list open";
    clickAt(process, 220, 175);
    ASSERT_TRUE(process.waitForOutput("chosen: Moss")) << process.output();
    EXPECT_TRUE(process.waitForPicture([&](const sf::Image& shot) {
        const sf::Color moss = body(shot);
        return moss.g > moss.r + 60 && moss.g > moss.b + 60;
    })) << "a green pet now";
    closeCleanly(process);
}

TEST(TourTest, TheModelTurnsInsideItsAreaAndNothingElseMoves) {
    GameProcess process(tour());
    ASSERT_TRUE(startTour(process)) << process.errors();
    showPage(process, "Model");
    const sf::Image first = process.screenshot();
    const auto changed = [&](const sf::Image& shot) {
        int count = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 800; ++x)
                count += pixel(first, x, y) != pixel(shot, x, y);
        return count;
    };
    // The model has turned some way.
    ASSERT_TRUE(process.waitForPicture([&](const sf::Image& shot) { return changed(shot) > 500; }));
    const sf::Image second = process.lastShot;

    // The model's area: everything lit in either shot above the page buttons.
    int left = 800, right = 0, top = 400, bottom = 0;
    for (int y = 40; y < 360; ++y)
        for (int x = 0; x < 800; ++x)
            if (pixel(first, x, y) != sf::Color::Black || pixel(second, x, y) != sf::Color::Black) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_LT(left, 400);
    EXPECT_GT(right, 400);
    EXPECT_GT(bottom - top, 100) << "the gem stands about 170 pixels tall";
    int changedInside = 0, changedOutside = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 800; ++x)
            if (pixel(first, x, y) != pixel(second, x, y)) {
                const bool inside = x >= left && x <= right && y >= top && y <= bottom;
                (inside ? changedInside : changedOutside) += 1;
            }
    EXPECT_GT(changedInside, 500);
    EXPECT_EQ(changedOutside, 0);
    // The file gives the facets three colours; lit by their normals, they show many shades.
    std::set<std::uint32_t> shades;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            shades.insert(pixel(first, x, y).toInteger());
    EXPECT_GT(shades.size(), 8u);
    closeCleanly(process);
}

TEST(TourTest, ADragPaintsTheCanvasUnderThePointerInTheChosenColourOnly) {
    GameProcess process(tour());
    ASSERT_TRUE(startTour(process)) << process.errors();
    showPage(process, "Canvas");
    clickAt(process, 150, 162);
    ASSERT_TRUE(process.waitForOutput("paint: Green")) << process.output();

    // A diagonal stroke across the canvas (300 to 556 by 64 to 320, 4 pixels a canvas pixel).
    const sf::Vector2i from(330, 110), to(500, 280);
    process.moveTo(from.x, from.y);
    const sf::Image before = process.screenshot();
    process.buttonDown();
    for (int s = 1; s <= 6; ++s) {
        // Each point of the stroke in a frame of its own.
        ASSERT_TRUE(process.waitForFrames()) << "point " << s << ": " << process.errors();
        process.moveTo(from.x + (to.x - from.x) * s / 6, from.y + (to.y - from.y) * s / 6);
    }
    // Held until the stroke has reached the pointer, however busy the machine is.
    const sf::Color green(40, 200, 60);
    EXPECT_TRUE(process.waitForPicture(
        [&](const sf::Image& shot) { return near(pixel(shot, to.x, to.y), green); }));
    process.buttonUp();
    const sf::Image after = process.screenshot();

    // The pixels under the pointer's path are green...
    for (int s = 0; s <= 20; ++s) {
        const int x = from.x + (to.x - from.x) * s / 20, y = from.y + (to.y - from.y) * s / 20;
        EXPECT_TRUE(near(pixel(after, x, y), green)) << x << "," << y;
    }
    // ...and every pixel that changed is close to the path: the line x - y = 220.
    int changed = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 800; ++x)
            if (pixel(before, x, y) != pixel(after, x, y)) {
                ++changed;
                EXPECT_TRUE(near(pixel(after, x, y), green)) << x << "," << y;
                EXPECT_LE(std::abs(x - y - 220), 10) << x << "," << y;
            }
    EXPECT_GT(changed, 400);
    closeCleanly(process);
}

TEST(TourTest, ThePostEffectTurnsTheLayerGreyWithScanLinesAndBack) {
    GameProcess process(tour());
    ASSERT_TRUE(startTour(process)) << process.errors();
    showPage(process, "Post");
    process.moveTo(790, 300);
    const auto grey = [](sf::Color c) { return c.r == c.g && c.g == c.b; };
    ASSERT_TRUE(process.waitForPicture([](const sf::Image& shot) {
        return near(pixel(shot, 340, 100), sf::Color(230, 51, 51));
    })) << "the red bar";
    const sf::Image plain = process.lastShot;

    process.key("e");
    ASSERT_TRUE(process.waitForOutput("post effect: on")) << process.output();
    ASSERT_TRUE(
        process.waitForPicture([&](const sf::Image& shot) { return grey(pixel(shot, 340, 100)); }));
    const sf::Image effect = process.lastShot;
    // Grey, the rows alternating bright and dark in pairs; the bars' grey tells them apart.
    for (int y = 100; y < 108; ++y)
        EXPECT_TRUE(grey(pixel(effect, 340, y))) << y;
    const int a = pixel(effect, 340, 100).r, b = pixel(effect, 340, 102).r;
    EXPECT_NEAR(std::max(a, b), 2 * std::min(a, b), 2) << a << " " << b;
    // The caption and the Effect button in layer 3 are drawn as before. (The page buttons are
    // left out: the highlight of the one just clicked can lag behind the pointer leaving it.)
    for (int y = 0; y < 360; y += 2)
        for (int x = 0; x < 800; x += 2)
            if (y < 40 || x < 290) {
                EXPECT_EQ(pixel(effect, x, y), pixel(plain, x, y)) << x << "," << y;
            }

    process.key("e");
    ASSERT_TRUE(process.waitForOutput("post effect: off")) << process.output();
    ASSERT_TRUE(process.waitForPicture(
        [&](const sf::Image& shot) { return !grey(pixel(shot, 340, 100)); }));
    const sf::Image again = process.lastShot;
    int differ = 0;
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 800; ++x)
            differ += pixel(again, x, y) != pixel(plain, x, y);
    EXPECT_EQ(differ, 0);
    closeCleanly(process);
}

TEST(TourTest, FadesAndDriftersGoAndTheLiveCountDropsBack) {
    GameProcess process(tour());
    ASSERT_TRUE(startTour(process)) << process.errors();
    showPage(process, "Effects");
    process.moveTo(790, 300);
    const sf::Image empty = process.screenshot();
    for (int i = 0; i < 3; ++i)
        clickAt(process, 140, 102);
    for (int i = 0; i < 2; ++i)
        clickAt(process, 140, 162);
    ASSERT_TRUE(process.waitForOutput("live elements: 5", 10)) << process.output();
    // The fades last two seconds; the drifters leave the window sooner.
    ASSERT_TRUE(process.waitForOutput("live elements: 0", 10, 2)) << process.output();
    process.moveTo(790, 300);
    const sf::Image after = process.screenshot();
    int differ = 0;
    for (int y = 40; y < 300; ++y)
        for (int x = 240; x < 800; ++x)
            differ += pixel(after, x, y) != pixel(empty, x, y);
    EXPECT_EQ(differ, 0) << "nothing is left on the page";
    closeCleanly(process);
}

// The samples that OpenAL Soft's wave writer has put into the file so far (16-bit or float).
std::vector<float> samplesIn(const std::string& file) {
    const std::string bytes = readFile(file);
    std::vector<float> samples;
    const std::size_t fmt = bytes.find("fmt ");
    const std::size_t data = bytes.find("data");
    if (fmt == std::string::npos || data == std::string::npos)
        return samples;
    const int bits = static_cast<unsigned char>(bytes[fmt + 22]);
    for (std::size_t at = data + 8; at + bits / 8 <= bytes.size(); at += bits / 8) {
        if (bits == 16) {
            std::int16_t value;
            std::memcpy(&value, bytes.data() + at, 2);
            samples.push_back(value / 32768.0f);
        } else {
            float value;
            std::memcpy(&value, bytes.data() + at, 4);
            samples.push_back(value);
        }
    }
    return samples;
}

float loudest(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    float peak = 0.0f;
    for (std::size_t i = from; i < to && i < samples.size(); ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

// The energy of one channel of stereo samples (left, right, left, ...) from a sample on.
double energy(const std::vector<float>& samples, std::size_t from, int channel) {
    double sum = 0.0;
    for (std::size_t i = (from & ~std::size_t(1)) + channel; i < samples.size(); i += 2)
        sum += samples[i] * samples[i];
    return sum;
}

// Reads the wave file until what the writer has put there so far satisfies heard; gives the
// samples read last.
std::vector<float> waitForWave(GameProcess& process, const std::string& file,
                               const std::function<bool(const std::vector<float>&)>& heard) {
    std::vector<float> samples;
    for (int tries = 0; tries < 1000 && process.running(); ++tries) {
        samples = samplesIn(file);
        if (heard(samples))
            break;
        shell("sleep 0.02");
    }
    return samples;
}

TEST(TourTest, SoundAndMusicReachTheWaveOutputOnlyWhenPlayed) {
    // OpenAL Soft writes what it plays to a file named in its configuration; both names are
    // relative to the folder the tour runs in.
    GameProcess process(
        tour({}, {"ALSOFT_DRIVERS=wave", "ALSOFT_CONF=alsoft.conf"}, [](const std::string& folder) {
            std::ofstream(folder + "/alsoft.conf")
                << "[general]\nchannels = stereo\nsample-type = int16\n"
                   "[wave]\nfile = out.wav\n";
        }));
    const std::string wave = process.folder + "/out.wav";
    ASSERT_TRUE(startTour(process)) << process.errors();
    showPage(process, "Audio");
    const std::vector<float> silence =
        waitForWave(process, wave, [](const std::vector<float>& s) { return s.size() > 10000; });
    ASSERT_GT(silence.size(), 10000u) << "the wave writer runs from the start";
    // The mixer dithers: silence is within one step of 0.
    const float quiet = 2.0f / 32768.0f;
    EXPECT_LE(loudest(silence, 0, silence.size()), quiet);

    clickAt(process, 140, 112);
    ASSERT_TRUE(process.waitForOutput("playing the sound")) << process.output();
    // Until a loud sample after from, and a some tenth of a second of stereo after it.
    const auto soundedAfter = [](std::size_t from) {
        return [from](const std::vector<float>& s) {
            for (std::size_t i = from; i < s.size(); ++i)
                if (std::fabs(s[i]) > 0.1f)
                    return s.size() > i + 8820;
            return false;
        };
    };
    const std::vector<float> played = waitForWave(process, wave, soundedAfter(silence.size()));
    EXPECT_LE(loudest(played, 0, silence.size()), quiet) << "nothing before the press";
    EXPECT_GT(loudest(played, silence.size(), played.size()), 0.1f);
    const double centre = energy(played, silence.size(), 0) / energy(played, silence.size(), 1);
    EXPECT_NEAR(centre, 1.0, 0.2) << "in front of the listener: as loud left as right";

    // The listener three steps to the right hears the sound, which stands where it started, on
    // its left.
    for (int step = 1; step <= 3; ++step) {
        clickAt(process, 665, 112);
        ASSERT_TRUE(process.waitForOutput("listener at " + std::to_string(step))) << step;
    }
    const std::size_t moved = samplesIn(wave).size();
    clickAt(process, 140, 112);
    ASSERT_TRUE(process.waitForOutput("playing the sound", 20, 2)) << process.output();
    const std::vector<float> panned = waitForWave(process, wave, soundedAfter(moved));
    EXPECT_GT(energy(panned, moved, 0), 2.0 * energy(panned, moved, 1));

    // The music plays until it is stopped.
    clickAt(process, 315, 112);
    ASSERT_TRUE(process.waitForOutput("music on")) << process.output();
    const std::vector<float> music = waitForWave(process, wave, soundedAfter(panned.size()));
    EXPECT_GT(loudest(music, panned.size(), music.size()), 0.1f);
    clickAt(process, 315, 112);
    ASSERT_TRUE(process.waitForOutput("music off")) << process.output();
    // What the mixer had queued plays out: until the last tenth of a second or so is quiet.
    const std::size_t off = samplesIn(wave).size();
    const std::size_t stopped =
        waitForWave(process, wave, [&](const std::vector<float>& s) {
            return s.size() > off + 8820 && loudest(s, s.size() - 8820, s.size()) <= quiet;
        }).size();
    const std::vector<float> after = waitForWave(
        process, wave, [&](const std::vector<float>& s) { return s.size() > stopped + 10000; });
    EXPECT_GT(after.size(), stopped + 10000);
    EXPECT_LE(loudest(after, stopped, after.size()), quiet);
    closeCleanly(process);
}

TEST(TourTest, TwoLinkedToursShowEachOthersPointer) {
    // The listening tour at the top left, where every tour opens; the calling one below it, as
    // low as the screen allows. On a screen under 810 pixels high it covers the listening
    // tour's page buttons, which is why the listening tour shows its page first.
    GameProcess listening(tour({"--port", "0"}));
    ASSERT_TRUE(startTour(listening)) << listening.errors();
    ASSERT_TRUE(listening.waitForOutput("link bound to port ")) << listening.output();
    const std::string out = listening.output();
    const int port = std::atoi(out.c_str() + out.find("link bound to port ") + 19);
    showPage(listening, "Link");
    const int callingY = std::max(0, std::min(450, screenSize().y - 400));
    GameProcess calling(tour({"--port", "0", "--peer", "127.0.0.1:" + std::to_string(port),
                              "--position", "10," + std::to_string(callingY)}));
    ASSERT_TRUE(startTour(calling)) << calling.errors();
    showPage(calling, "Link");
    ASSERT_TRUE(calling.waitForOutput("link: connected to 127.0.0.1:" + std::to_string(port)))
        << calling.output();
    ASSERT_TRUE(listening.waitForOutput("link: connected to 127.0.0.1:")) << listening.output();

    // The marker is a magenta square of 12 pixels centred on the other tour's pointer.
    const auto markerAt = [](const sf::Image& shot, int x, int y) {
        return pixel(shot, x - 5, y - 5) == sf::Color::Magenta &&
               pixel(shot, x + 5, y + 5) == sf::Color::Magenta &&
               pixel(shot, x - 7, y) != sf::Color::Magenta &&
               pixel(shot, x + 7, y) != sf::Color::Magenta;
    };
    for (const sf::Vector2i& at : {sf::Vector2i(300, 200), sf::Vector2i(620, 90)}) {
        calling.moveTo(at.x, at.y);
        EXPECT_TRUE(listening.waitForPicture(
            [&](const sf::Image& shot) { return markerAt(shot, at.x, at.y); }, 10))
            << at.x << "," << at.y;
    }
    closeCleanly(calling);
    closeCleanly(listening);
}

TEST(TourTest, MissingFilesAndAnUnreachablePeerAreCaptionedAndTheTourGoesOn) {
    GameProcess process(tour({"--port", "0", "--peer", "127.0.0.1:9"}, {"ALSOFT_DRIVERS=null"},
                             [](const std::string& folder) {
                                 std::filesystem::remove(folder + "/tour-files/Gem.model");
                                 std::filesystem::remove(folder + "/tour-files/Chime.wav");
                             }));
    ASSERT_TRUE(startTour(process)) << process.errors();
    const std::string out = process.output();
    EXPECT_NE(out.find("caption: Model: the model file tour-files/Gem.model is missing"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("caption: Audio: cannot read Chime.wav"), std::string::npos) << out;
    showPage(process, "Link");
    EXPECT_TRUE(process.waitForOutput("link: not connected: no answer from 127.0.0.1:9"))
        << process.output();
    // Still answering: frames go on and the pages go on switching.
    ASSERT_TRUE(process.waitForFrames()) << process.errors();
    showPage(process, "Model");
    showPage(process, "Audio");
    EXPECT_FALSE(std::filesystem::exists(process.folder + "/tour-files/Gem.model"))
        << "a missing model file is not made";
    closeCleanly(process);
}

} // namespace
