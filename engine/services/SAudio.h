#pragma once

#include <string>
#include <vector>

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// A sound effect decoded whole into memory, with the one sound that plays it.
class SoundEntry {
public:
    int id = -1; // -1 until the registry takes the entry
    sf::SoundBuffer buffer;
    sf::Sound sound; // plays buffer; declared after it so that it goes first
};

// A music track streamed from its file while it plays.
class MusicEntry {
public:
    int id = -1; // -1 until the registry takes the entry
    sf::Music music;
};

// Sounds and music tracks under small integer ids, so game code loads a file once and then
// plays, stops and places it by id. Both kinds draw their ids from one counter, and an id is
// never given twice.
class SAudio {
public:
    SAudio() = default;
    SAudio(const SAudio&) = delete;
    SAudio& operator=(const SAudio&) = delete;
    ~SAudio();

    // The new entry's id, or -1 (which uses up no id) when the file cannot be loaded, the audio
    // library then printing its own message, or when there is no audio device, which the first
    // such load says in one line on standard error.
    int loadSound(const std::string& name);
    int loadMusic(const std::string& name);

    // Each returns false, changing nothing, when no entry has the id.
    bool play(int id);
    bool stop(int id);
    bool setVolume(int id, float volume);
    bool setPosition(int id, glm::vec3 position);
    bool setLoop(int id, bool loop);

    void remove(int id);
    void clear();
    // The listener faces along (0, 0, -1) turned by the inverse of the orientation.
    void setListener(glm::vec3 position, glm::quat orientation);

    int nextId = 0;
    std::vector<SoundEntry*> sounds; // owned
    std::vector<MusicEntry*> music;  // owned
    // What the line of a missing audio device starts with; runProgram sets it.
    std::string programName = "tarnivel";
    bool noDeviceSaid = false; // that line has been printed

private:
    SoundEntry* findSound(int id);
    MusicEntry* findMusic(int id);
    // The sound with the id, else the music track with it; null when neither has it.
    sf::SoundSource* findSource(int id);
    // Applies change to the source with the id; false when there is none.
    template <typename Change> bool changeSource(int id, Change change);
};

extern SAudio audio;
