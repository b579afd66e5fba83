// The Windows build takes OpenAL from openal32.dll at run time. Where it is missing (as under
// Wine, which ships none) the registry refuses every load, says so once on standard error, and
// the program goes on.
#include <windows.h>

#include <cmath>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/Listener.hpp>
#include <SFML/Audio/OutputSoundFile.hpp>
#include <SFML/System/Err.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "services/SAudio.h"
#include "support/TestFiles.h"

namespace {

// A quarter second of a tone, written by the audio library's own encoders (by extension).
void writeTone(const std::string& path) {
    std::vector<std::int16_t> samples(22050 / 4);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(8000.0 * std::sin(0.125 * static_cast<double>(i)));
    sf::OutputSoundFile file;
    ASSERT_TRUE(file.openFromFile(path, 22050, 1)) << path;
    file.write(samples.data(), samples.size());
}

TEST(AudioWithoutOpenALTest, LoadsFailWithOneLineForAllAndNoIdIsUsed) {
    if (HMODULE openal = LoadLibraryA("openal32.dll")) {
        FreeLibrary(openal);
        GTEST_SKIP() << "this machine has openal32.dll";
    }
    TempDir dir;
    const std::vector<std::string> files = {dir.file("tone.wav"), dir.file("tone.ogg"),
                                            dir.file("tone.flac")};
    for (const std::string& file : files) {
        writeTone(file);
        // The decoders are in the program: the files read back whole.
        sf::InputSoundFile in;
        ASSERT_TRUE(in.openFromFile(file)) << file;
        EXPECT_EQ(in.getSampleCount(), 22050u / 4) << file;
    }

    std::stringstream said;
    std::stringstream librarySaid;
    std::streambuf* const errorsBefore = std::cerr.rdbuf(said.rdbuf());
    std::streambuf* const libraryBefore = sf::err().rdbuf(librarySaid.rdbuf());
    SAudio registry;
    registry.programName = "audio-test";
    for (const std::string& file : files) {
        EXPECT_EQ(registry.loadSound(file), -1) << file;
        EXPECT_EQ(registry.loadMusic(file), -1) << file;
    }
    sf::err().rdbuf(libraryBefore);
    std::cerr.rdbuf(errorsBefore);

    EXPECT_EQ(said.str(),
              "audio-test: no audio device (OpenAL not found), so no sound or music is played\n");
    EXPECT_EQ(librarySaid.str(), "");
    EXPECT_EQ(registry.nextId, 0);
    EXPECT_TRUE(registry.sounds.empty());
    EXPECT_TRUE(registry.music.empty());
    EXPECT_FALSE(registry.play(0));
    // The listener is only remembered until a device exists: no call reaches the library, and
    // it reads back as set. Turned a quarter about y, it looks along +x.
    registry.setListener(glm::vec3(1.0f, 2.0f, 3.0f),
                         glm::angleAxis(glm::half_pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f)));
    const sf::Vector3f position = sf::Listener::getPosition();
    EXPECT_EQ(position, sf::Vector3f(1.0f, 2.0f, 3.0f));
    const sf::Vector3f direction = sf::Listener::getDirection();
    EXPECT_NEAR(direction.x, 1.0f, 1e-6f);
    EXPECT_NEAR(direction.y, 0.0f, 1e-6f);
    EXPECT_NEAR(direction.z, 0.0f, 1e-6f);
}

} // namespace
