#include "services/SAudio.h"

#include <algorithm>

#include <SFML/Audio/Listener.hpp>

SAudio audio;

SAudio::~SAudio() {
    // Deleting the entries here is safe: the audio device lives until its last user is gone.
    clear();
}

int SAudio::loadSound(const std::string& name) {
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
