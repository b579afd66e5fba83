// The sound example as a developer builds it outside this tree, against the engine installed
// into a temporary prefix, and played with real X input: its chime and tune heard in the sound
// written by OpenAL's wave-file output, its window resized and made fullscreen, all of it
// without a line the program did not print itself, and the same program on a machine without
// an audio device.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include "InstalledExample.h"
#include "support/GameProcess.h"
#include "support/TestFiles.h"

namespace {

// The samples written so far to a 16-bit mono wave file that OpenAL Soft is still writing.
std::vector<std::int16_t> samplesOf(const std::string& path) {
    const std::string bytes = readFile(path);
    std::vector<std::int16_t> samples;
    const std::size_t data = bytes.find("data", 12);
    if (data == std::string::npos)
        return samples;
    for (std::size_t at = data + 8; at + 1 < bytes.size(); at += 2) {
        std::int16_t sample;
        std::memcpy(&sample, bytes.data() + at, 2);
        samples.push_back(sample);
    }
    return samples;
}

// Whether any sample from index first on is louder than quiet.
bool loudFrom(const std::vector<std::int16_t>& samples, std::size_t first) {
    for (std::size_t i = first; i < samples.size(); ++i)
        if (samples[i] > 300 || samples[i] < -300)
            return true;
    return false;
}

// The wave file's last tenth of a second is silent (and there is that much of it).
bool endsSilent(const std::vector<std::int16_t>& samples) {
    return samples.size() > 4410 && !loudFrom(samples, samples.size() - 2205);
}

// The right edge of the Quit button's face (the game's button colour for red, (1, 0.4, 0.4)
// over 1.5) in a screenshot: one past its rightmost pixel, or -1.
int quitRightEdge(const sf::Image& shot) {
    int right = -1;
    for (unsigned y = 0; y < std::min(60u, shot.getSize().y); ++y)
        for (unsigned x = 0; x < shot.getSize().x; ++x) {
            const sf::Color c = shot.getPixel(x, y);
            if (c.r > 150 && c.r < 190 && c.g > 55 && c.g < 80 && c.b > 55 && c.b < 80)
                right = std::max(right, static_cast<int>(x) + 1);
        }
    return right;
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string log;
        program = buildInstalledExample("sound", log);
        ASSERT_FALSE(program.empty()) << log;
    }

    std::string program;
};

TEST_F(SoundTest, ItsChimeAndTuneAreHeardAndItsWindowResizesAndFillsTheScreen) {
    if (forWindows())
        GTEST_SKIP() << "Wine has no openal32.dll: nothing is heard under it";
    // OpenAL Soft writes what it plays to a wave file, in real time.
    TempDir audioDir;
    const std::string heard = audioDir.file("heard.wav");
    writeFile(audioDir.file("alsoft.conf"), "[general]\ndrivers=wave\nchannels=mono\n"
                                            "sample-type=int16\nfrequency=22050\n[wave]\nfile=" +
                                                heard + "\n");
    GameProcess::Launch launch = exampleLaunch(program);
    launch.environment = {"ALSOFT_CONF=" + audioDir.file("alsoft.conf")};
    GameProcess sound(launch);
    ASSERT_TRUE(sound.waitForWindow()) << sound.errors();
    // Keys go to the window under the pointer when no window has the focus.
    sound.moveTo(320, 180);

    // Quiet, a start that goes well prints nothing on either stream: neither the engine's
    // reports nor the window library's lines about the context it made.
    ASSERT_TRUE(sound.waitForFrames(2)) << sound.errors();
    EXPECT_EQ(sound.output(), "");
    EXPECT_EQ(sound.errors(), "");

    // Nothing plays yet; Space rings the chime, which then dies away.
    ASSERT_TRUE(sound.waitForFrames(30));
    EXPECT_FALSE(loudFrom(samplesOf(heard), 0)) << "sound before any key";
    sound.key("space");
    ASSERT_TRUE(sound.waitForOutput("sound: chime rung\n")) << sound.output();
    auto waitForSound = [&](const std::function<bool(const std::vector<std::int16_t>&)>& seen) {
        for (int frames = 0; frames < 600; ++frames) {
            if (seen(samplesOf(heard)))
                return true;
            if (!sound.waitForFrames(1))
                return false;
        }
        return false;
    };
    EXPECT_TRUE(waitForSound([](const auto& samples) { return loudFrom(samples, 0); }))
        << "the chime was never heard";
    ASSERT_TRUE(waitForSound(endsSilent)) << "the chime never died away";

    // M starts the tune, heard after that point, and M again stops it.
    const std::size_t beforeTune = samplesOf(heard).size();
    sound.key("m");
    ASSERT_TRUE(sound.waitForOutput("sound: tune playing\n")) << sound.output();
    EXPECT_TRUE(waitForSound([&](const auto& samples) { return loudFrom(samples, beforeTune); }))
        << "the tune was never heard";
    sound.key("m");
    ASSERT_TRUE(sound.waitForOutput("sound: tune stopped\n")) << sound.output();
    EXPECT_TRUE(waitForSound(endsSilent)) << "the tune went on";

    // Its own size, and the Quit button laid out again 16 pixels from the right edge when the
    // window is resized, fullscreen and back.
    ASSERT_TRUE(sound.waitForPicture([](const sf::Image& shot) {
        return shot.getSize() == sf::Vector2u(640, 360) && quitRightEdge(shot) == 640 - 16;
    })) << quitRightEdge(sound.lastShot);
    shell("xdotool windowsize " + std::to_string(sound.window) + " 900 300");
    EXPECT_TRUE(sound.waitForPicture([](const sf::Image& shot) {
        return shot.getSize() == sf::Vector2u(900, 300) && quitRightEdge(shot) == 900 - 16;
    })) << quitRightEdge(sound.lastShot);

    // Going fullscreen and back makes the window anew.
    const sf::Vector2i screen = screenSize();
    sound.key("F11");
    ASSERT_TRUE(sound.waitForNewWindow()) << "no fullscreen window";
    EXPECT_TRUE(sound.waitForPicture([&](const sf::Image& shot) {
        return shot.getSize() == sf::Vector2u(screen.x, screen.y) &&
               quitRightEdge(shot) == screen.x - 16;
    })) << quitRightEdge(sound.lastShot);
    sound.moveTo(screen.x / 2, screen.y / 2);
    sound.key("F11");
    ASSERT_TRUE(sound.waitForNewWindow()) << "no window after fullscreen";
    EXPECT_TRUE(sound.waitForPicture([](const sf::Image& shot) {
        return shot.getSize() == sf::Vector2u(900, 300) && quitRightEdge(shot) == 900 - 16;
    })) << "comes back at the size it had";

    // The Quit button, where the layout put it.
    sound.moveTo(900 - 66, 27);
    sound.click();
    EXPECT_EQ(sound.waitForExit(), 0) << sound.errors();
    // The window's new sizes and the windows made anew printed nothing either.
    EXPECT_EQ(sound.output(), "sound: chime rung\nsound: tune playing\nsound: tune stopped\n"
                              "sound: bye\n");
    EXPECT_EQ(sound.errors(), "");
    // Nothing was looked for in the working directory, where a missing file is made empty.
    EXPECT_FALSE(fileExists(sound.folder + "/Vert.shader"));
    EXPECT_FALSE(fileExists(sound.folder + "/Chime.wav"));
}

TEST_F(SoundTest, WithoutAnAudioDeviceTheProgramIsToldOnceAndPlaysOn) {
    GameProcess::Launch launch = exampleLaunch(program);
    // OpenAL Soft with no output to use: no device, as on a machine without a sound card.
    launch.environment = {"ALSOFT_DRIVERS=none"};
    GameProcess sound(launch);
    ASSERT_TRUE(sound.waitForWindow()) << sound.errors();
    sound.moveTo(320, 180);
    ASSERT_TRUE(sound.waitForFrames(2)) << sound.errors();
    sound.key("space");
    sound.key("m");
    ASSERT_TRUE(sound.waitForOutput("sound: tune missing\n")) << sound.output();
    sound.key("Escape");
    EXPECT_EQ(sound.waitForExit(), 0) << sound.errors();
    EXPECT_EQ(sound.output(), "sound: no chime to ring\nsound: tune missing\nsound: bye\n");
    // Of the two loads one line, quiet or not, and none of the audio library's own. (On Windows
    // there is no device without openal32.dll, and the line says so.)
    EXPECT_EQ(sound.errors(), std::string("sound: no audio device") +
                                  (forWindows() ? " (OpenAL not found)" : "") +
                                  ", so no sound or music is played\n");
}

TEST_F(SoundTest, EndsWithStatus0ByEscapeAndByClosingItsWindow) {
    expectEndsByEscapeAndByClosingItsWindow("sound", {}, "");
}

} // namespace
