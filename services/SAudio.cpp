#include "services/SAudio.h"

#include <algorithm>

#include <SFML/Audio/Listener.hpp>
#include <SFML/System/Err.hpp>

#ifdef _WIN32
#include <windows.h>
#endif

SAudio audio;

namespace {

// Whether sound can be had at all. The Windows build takes OpenAL from openal32.dll, which is
// loaded only when the first sound or track is made; on a machine without it, making one would
// end the process, so a load fails first, with the audio library's own kind of message.
bool audioDeviceAvailable() {
#ifdef _WIN32
    static const bool found = LoadLibraryA("openal32.dll") != nullptr;
    if (!found)
        sf::err() << "no audio device (openal32.dll not found)" << std::endl;
    return found;
#else
    return true;
#endif
}

} // namespace

SAudio::~SAudio() {
    // Deleting the entries here is safe: the audio device lives until its last user is gone.
    clear();
}

int SAudio::loadSound(const std::string& name) {
    if (!audioDeviceAvailable())
        return -1;
    auto* entry = new SoundEntry;
    if (!entry->buffer.loadFromFile(name)) {
        delete entry;
        return -1;
    }
    entry->sound.setBuffer(entry->buffer);
    entry->id = nextId++;
    sounds.push_back(entry);
    return entry->id;
}

int SAudio::loadMusic(const std::string& name) {
    if (!audioDeviceAvailable())
        return -1;
    auto* entry = new MusicEntry;
    if (!entry->music.openFromFile(name)) {
        delete entry;
        return -1;
    }
    entry->id = nextId++;
    music.push_back(entry);
    return entry->id;
}

SoundEntry* SAudio::findSound(int id) {
    for (SoundEntry* entry : sounds)
        if (entry->id == id)
            return entry;
    return nullptr;
}

MusicEntry* SAudio::findMusic(int id) {
    for (MusicEntry* entry : music)
        if (entry->id == id)
            return entry;
    return nullptr;
}

sf::SoundSource* SAudio::findSource(int id) {
    if (SoundEntry* entry = findSound(id))
        return &entry->sound;
    if (MusicEntry* entry = findMusic(id))
        return &entry->music;
    return nullptr;
}

template <typename Change> bool SAudio::changeSource(int id, Change change) {
    sf::SoundSource* source = findSource(id);
    if (!source)
        return false;
    change(*source);
    return true;
}

bool SAudio::play(int id) {
    return changeSource(id, [](sf::SoundSource& source) { source.play(); });
}

bool SAudio::stop(int id) {
    return changeSource(id, [](sf::SoundSource& source) { source.stop(); });
}

bool SAudio::setVolume(int id, float volume) {
    return changeSource(id, [volume](sf::SoundSource& source) { source.setVolume(volume); });
}

bool SAudio::setPosition(int id, glm::vec3 position) {
    return changeSource(id, [position](sf::SoundSource& source) {
        source.setPosition(position.x, position.y, position.z);
    });
}

bool SAudio::setLoop(int id, bool loop) {
    if (SoundEntry* entry = findSound(id)) {
        entry->sound.setLoop(loop);
        return true;
    }
    if (MusicEntry* entry = findMusic(id)) {
        entry->music.setLoop(loop);
        return true;
    }
    return false;
}

void SAudio::remove(int id) {
    auto sound = std::find_if(sounds.begin(), sounds.end(),
                              [id](const SoundEntry* entry) { return entry->id == id; });
    if (sound != sounds.end()) {
        delete *sound;
        sounds.erase(sound);
        return;
    }
    auto track = std::find_if(music.begin(), music.end(),
                              [id](const MusicEntry* entry) { return entry->id == id; });
    if (track != music.end()) {
        delete *track;
        music.erase(track);
    }
}

void SAudio::clear() {
    for (SoundEntry* entry : sounds)
        delete entry;
    for (MusicEntry* entry : music)
        delete entry;
    sounds.clear();
    music.clear();
}

void SAudio::setListener(glm::vec3 position, glm::quat orientation) {
    sf::Listener::setPosition(position.x, position.y, position.z);
    // glm's vector-times-quaternion turns the vector by the inverse of the quaternion
    const glm::vec3 direction = glm::vec3(0.0f, 0.0f, -1.0f) * orientation;
    sf::Listener::setDirection(direction.x, direction.y, direction.z);
}
