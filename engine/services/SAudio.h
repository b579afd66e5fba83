#pragma once

/// \file
/// SAudio, the registry of sounds and music, and audio.

#include <string>
#include <vector>

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

/// A sound effect decoded whole into memory, with the one sound that plays it.
class SoundEntry {
public:
    int id = -1; ///< -1 until the registry takes the entry
    /// The decoded samples.
    sf::SoundBuffer buffer;
    sf::Sound sound; ///< plays buffer; declared after it so that it goes first
};

/// A music track streamed from its file while it plays.
class MusicEntry {
public:
    int id = -1; ///< -1 until the registry takes the entry
    /// The track, which reads its file as it plays.
    sf::Music music;
};

/// Sounds and music tracks under small integer ids, so game code loads a file once and then
/// plays, stops and places it by id. Both kinds draw their ids from one counter, and an id is
/// never given twice. A call on an id that no entry has, as -1 that a failed load gives, returns
/// false and does nothing: a program without sound plays on in silence. The files may be WAV,
/// Ogg Vorbis or FLAC.
class SAudio {
public:
    /// An empty registry.
    SAudio() = default;
    SAudio(const SAudio&) = delete;
    SAudio& operator=(const SAudio&) = delete;
    /// Frees what is left; runProgram has emptied the registry before main returns.
    ~SAudio();

    /// The new entry's id, or -1 (which uses up no id) when the file cannot be loaded, the audio
    /// library then printing its own message, or when there is no audio device, which the first
    /// such load says in one line on standard error (on Windows, a machine without OpenAL's
    /// openal32.dll has none). A sound is decoded whole into memory: short effects.
    int loadSound(const std::string& name);
    /// The same for a music track, which is streamed from its file while it plays.
    int loadMusic(const std::string& name);

    /// Starts the entry (from the start again when it is playing).
    bool play(int id);
    /// Stops the entry and rewinds it.
    bool stop(int id);
    /// The entry's volume, from 0 to 100 (the default).
    bool setVolume(int id, float volume);
    /// Places the entry in space, to be heard from where the listener is; a stereo file is not
    /// placed, only a mono one.
    bool setPosition(int id, glm::vec3 position);
    /// Whether the entry starts again when it ends.
    bool setLoop(int id, bool loop);

    /// Frees the entry with the id; its id is not given again.
    void remove(int id);
    /// Frees every entry.
    void clear();
    /// Places the listener. The listener faces along (0, 0, -1) turned by the inverse of the
    /// orientation.
    void setListener(glm::vec3 position, glm::quat orientation);

    /// The id the next entry gets.
    int nextId = 0;
    std::vector<SoundEntry*> sounds; ///< owned
    std::vector<MusicEntry*> music;  ///< owned
    /// What the line of a missing audio device starts with; runProgram sets it.
    std::string programName = "tarnivel";
    bool noDeviceSaid = false; ///< whether that line has been printed

private:
    SoundEntry* findSound(int id);
    MusicEntry* findMusic(int id);
    /// The sound with the id, else the music track with it; null when neither has it.
    sf::SoundSource* findSource(int id);
    /// Applies change to the source with the id; false when there is none.
    template <typename Change> bool changeSource(int id, Change change);
};

/// The program's one audio registry.
extern SAudio audio;
