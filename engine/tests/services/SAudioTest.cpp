/*
 * Exercises SAudio, a registry that loads sound effects and streamed music into entries numbered
 * by one id counter, against a real audio backend with no sound card. Before each test the same
 * quarter-second tone is written as WAV, Ogg and FLAC into a temporary directory, along with a
 * file that only starts like a WAV. The tests then load these files and reach into the registry's
 * sounds and music vectors to check what each id-based call did to the SFML objects. Ids are
 * handed out in load order across both kinds, so the expected ids in each test follow from the
 * order of its loads.
 */
#include "services/SAudio.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <SFML/Audio/Listener.hpp>
#include <SFML/Audio/OutputSoundFile.hpp>
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include "support/TestFiles.h"

namespace {

const unsigned sampleRate = 22050;

std::vector<std::int16_t> toneSamples() {
    // 22050 / 4 truncates to 5512 samples, the count the loaded buffer is later expected to
    // report.
    std::vector<std::int16_t> samples(sampleRate / 4);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(
            8000.0 * std::sin(2.0 * glm::pi<double>() * 440.0 * i / sampleRate));
    return samples;
}

// Writes the low size bytes of value, lowest first; the char cast keeps only the low eight bits of
// each shift, so size 2 takes bits 0 to 15.
void appendLittleEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<char>(value >> (8 * i)));
}

// A quarter second of a 440 Hz tone as 16-bit mono PCM in a RIFF WAVE file.
void writeWav(const std::string& path) {
    const std::vector<std::int16_t> samples = toneSamples();
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    std::string bytes = "RIFF";
    // The RIFF size counts everything after this field: 4 bytes of WAVE, 24 of fmt chunk with its
    // header and 8 of data header, hence 36 plus the samples, 11024 bytes for 5512 of them.
    appendLittleEndian(bytes, 36 + dataSize, 4);
    bytes += "WAVEfmt ";
    appendLittleEndian(bytes, 16, 4);
    appendLittleEndian(bytes, 1, 2); // PCM
    appendLittleEndian(bytes, 1, 2); // mono
    appendLittleEndian(bytes, sampleRate, 4);
    appendLittleEndian(bytes, sampleRate * 2, 4);
    appendLittleEndian(bytes, 2, 2);
    appendLittleEndian(bytes, 16, 2);
    bytes += "data";
    appendLittleEndian(bytes, dataSize, 4);
    for (std::int16_t sample : samples)
        appendLittleEndian(bytes, static_cast<std::uint16_t>(sample), 2);
    writeFile(path, bytes);
}

// The same tone encoded by the audio library's own writer (Ogg Vorbis or FLAC by extension).
void writeEncoded(const std::string& path) {
    const std::vector<std::int16_t> samples = toneSamples();
    sf::OutputSoundFile file;
    ASSERT_TRUE(file.openFromFile(path, sampleRate, 1));
    file.write(samples.data(), samples.size());
}

class SAudioTest : public ::testing::Test {
protected:
    // No sound card here: OpenAL's null output plays into nothing, in real time.
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 1); }

    void SetUp() override {
        writeWav(wav);
        writeEncoded(ogg);
        writeEncoded(flac);
        writeFile(notSound, "RIFF but not really a sound");
    }

    // Declared before the paths so that, members being initialised in declaration order, dir
    // already exists when they are built from it.
    TempDir dir;
    const std::string wav = dir.file("tone.wav");
    const std::string ogg = dir.file("tone.ogg");
    const std::string flac = dir.file("tone.flac");
    const std::string notSound = dir.file("broken.wav");
    const std::string missing = dir.file("missing.ogg");
};

TEST_F(SAudioTest, IdsComeFromOneCounterAndFailedLoadsUseNone) {
    SAudio registry;
    // Failed loads return -1 without using up an id: the counter goes 0, 1, 2, 3 over the four
    // successful loads of either kind.
    EXPECT_EQ(registry.loadMusic(ogg), 0);
    EXPECT_EQ(registry.loadSound(missing), -1);
    EXPECT_EQ(registry.loadSound(notSound), -1);
    EXPECT_EQ(registry.loadSound(wav), 1);
    EXPECT_EQ(registry.loadMusic(missing), -1);
    EXPECT_EQ(registry.loadMusic(notSound), -1);
    EXPECT_EQ(registry.loadMusic(flac), 2);
    EXPECT_EQ(registry.loadSound(ogg), 3);

    ASSERT_EQ(registry.sounds.size(), 2u);
    ASSERT_EQ(registry.music.size(), 2u);
    EXPECT_EQ(registry.sounds[0]->id, 1);
    EXPECT_EQ(registry.sounds[1]->id, 3);
    EXPECT_EQ(registry.music[0]->id, 0);
    EXPECT_EQ(registry.music[1]->id, 2);
    // The sound plays from the buffer held in its own entry, and that buffer holds all 5512
    // samples of the tone.
    EXPECT_EQ(registry.sounds[0]->sound.getBuffer(), &registry.sounds[0]->buffer);
    EXPECT_EQ(registry.sounds[0]->buffer.getSampleCount(), sampleRate / 4);
    EXPECT_FALSE(registry.sounds[0]->sound.getLoop());
    EXPECT_FALSE(registry.music[0]->music.getLoop());

    // The counter belongs to each registry and starts at 0 whichever kind is loaded first.
    SAudio soundFirst;
    EXPECT_EQ(soundFirst.loadSound(wav), 0);
}

TEST_F(SAudioTest, OperationsReachTheEntryWithTheId) {
    SAudio registry;
    ASSERT_EQ(registry.loadSound(wav), 0);
    ASSERT_EQ(registry.loadMusic(ogg), 1);
    sf::Sound& sound = registry.sounds[0]->sound;
    sf::Music& music = registry.music[0]->music;

    // loops is a plain function pointer because the loop flag is read through sf::Sound or
    // sf::Music rather than the shared sf::SoundSource; captureless lambdas convert to it.
    struct Case {
        int id;
        sf::SoundSource& target;
        sf::SoundSource& other;
        bool (*loops)(SAudio&);
    };
    const Case cases[] = {
        {0, sound, music, [](SAudio& r) { return r.sounds[0]->sound.getLoop(); }},
        {1, music, sound, [](SAudio& r) { return r.music[0]->music.getLoop(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // looping keeps the entry playing for as long as the test looks at it
        EXPECT_TRUE(registry.setLoop(c.id, true));
        EXPECT_TRUE(c.loops(registry));
        EXPECT_TRUE(registry.setVolume(c.id, 25.0f));
        EXPECT_FLOAT_EQ(c.target.getVolume(), 25.0f);
        EXPECT_TRUE(registry.setPosition(c.id, glm::vec3(1.0f, -2.0f, 3.5f)));
        EXPECT_EQ(c.target.getPosition(), sf::Vector3f(1.0f, -2.0f, 3.5f));
        EXPECT_TRUE(registry.play(c.id));
        EXPECT_EQ(c.target.getStatus(), sf::SoundSource::Playing);
        EXPECT_EQ(c.other.getStatus(), sf::SoundSource::Stopped);
        EXPECT_TRUE(registry.stop(c.id));
        EXPECT_EQ(c.target.getStatus(), sf::SoundSource::Stopped);
        EXPECT_TRUE(registry.setLoop(c.id, false));
        EXPECT_FALSE(c.loops(registry));
    }
    EXPECT_FLOAT_EQ(sound.getVolume(), 25.0f);

    // -1 is the failure id, 2 the next id not yet handed out and 1000 far out of range; each call
    // must return false and leave both entries as they were, as the checks after the loop confirm.
    for (int unknown : {-1, 2, 1000}) {
        SCOPED_TRACE(unknown);
        EXPECT_FALSE(registry.play(unknown));
        EXPECT_FALSE(registry.stop(unknown));
        EXPECT_FALSE(registry.setVolume(unknown, 5.0f));
        EXPECT_FALSE(registry.setPosition(unknown, glm::vec3(9.0f)));
        EXPECT_FALSE(registry.setLoop(unknown, true));
    }
    EXPECT_FLOAT_EQ(sound.getVolume(), 25.0f);
    EXPECT_FLOAT_EQ(music.getVolume(), 25.0f);
    EXPECT_EQ(music.getPosition(), sf::Vector3f(1.0f, -2.0f, 3.5f));
    EXPECT_FALSE(sound.getLoop());
    EXPECT_EQ(sound.getStatus(), sf::SoundSource::Stopped);
}

TEST_F(SAudioTest, RemoveAndClearDeleteEntriesWhoseIdsStayUsed) {
    SAudio registry;
    ASSERT_EQ(registry.loadSound(wav), 0);
    ASSERT_EQ(registry.loadMusic(ogg), 1);
    ASSERT_EQ(registry.loadSound(wav), 2);
    ASSERT_EQ(registry.loadMusic(flac), 3);
    // entries may be deleted while they play
    for (int id = 0; id < 4; ++id) {
        registry.setLoop(id, true);
        registry.play(id);
    }

    // Id 42 was never handed out, so removing it must do nothing.
    registry.remove(0);
    registry.remove(3);
    registry.remove(42);
    EXPECT_FALSE(registry.play(0));
    EXPECT_FALSE(registry.setVolume(3, 10.0f));
    ASSERT_EQ(registry.sounds.size(), 1u);
    ASSERT_EQ(registry.music.size(), 1u);
    EXPECT_EQ(registry.sounds[0]->id, 2);
    EXPECT_EQ(registry.music[0]->id, 1);
    EXPECT_TRUE(registry.stop(2));
    EXPECT_TRUE(registry.stop(1));

    // The next id is 4, not a reused 0 or 3, because deleted ids stay used; after clear the
    // counter still goes on, to 5.
    EXPECT_EQ(registry.loadSound(wav), 4);
    registry.clear();
    EXPECT_TRUE(registry.sounds.empty());
    EXPECT_TRUE(registry.music.empty());
    EXPECT_FALSE(registry.play(1));
    EXPECT_FALSE(registry.play(4));
    EXPECT_EQ(registry.loadMusic(ogg), 5);
    // the registry deletes what is still registered when it goes
}

// The game's one registry still holds these, playing, when the program exits.
TEST_F(SAudioTest, GlobalRegistryReleasesWhatPlaysAtExit) {
    // audio is the program's own registry and may already hold entries from other tests, so only
    // the order of these ids is checked, not their values.
    const int sound = audio.loadSound(wav);
    const int track = audio.loadMusic(ogg);
    ASSERT_GE(sound, 0);
    ASSERT_GT(track, sound);
    for (int id : {sound, track}) {
        EXPECT_TRUE(audio.setLoop(id, true));
        EXPECT_TRUE(audio.play(id));
    }
}

TEST_F(SAudioTest, ListenerFacesAlongTheInverseOfTheOrientation) {
    struct Case {
        glm::quat orientation;
        sf::Vector3f direction;
    };
    // With no rotation the listener looks down -z. angleAxis(quarter, y) turns -z to -x, and its
    // inverse turns it to +x, the expected direction; likewise a quarter turn about x sends -z to
    // +y, so the inverse gives -y.
    const float quarter = glm::half_pi<float>();
    const Case cases[] = {
        {glm::quat(1.0f, 0.0f, 0.0f, 0.0f), {0.0f, 0.0f, -1.0f}},
        {glm::angleAxis(quarter, glm::vec3(0.0f, 1.0f, 0.0f)), {1.0f, 0.0f, 0.0f}},
        {glm::angleAxis(quarter, glm::vec3(1.0f, 0.0f, 0.0f)), {0.0f, -1.0f, 0.0f}},
        {glm::angleAxis(-quarter, glm::vec3(1.0f, 0.0f, 0.0f)), {0.0f, 1.0f, 0.0f}},
    };
    // the listener is set while the audio device is open, as it is while anything plays
    SAudio registry;
    ASSERT_EQ(registry.loadSound(wav), 0);
    for (const Case& c : cases) {
        registry.setListener(glm::vec3(4.0f, 5.0f, -6.0f), c.orientation);
        EXPECT_EQ(sf::Listener::getPosition(), sf::Vector3f(4.0f, 5.0f, -6.0f));
        const sf::Vector3f direction = sf::Listener::getDirection();
        EXPECT_NEAR(direction.x, c.direction.x, 1e-5f);
        EXPECT_NEAR(direction.y, c.direction.y, 1e-5f);
        EXPECT_NEAR(direction.z, c.direction.z, 1e-5f);
    }
}

} // namespace
