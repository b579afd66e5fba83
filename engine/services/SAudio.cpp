#include "services/SAudio.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include <SFML/Audio/Listener.hpp>
#include <SFML/System/Err.hpp>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

SAudio audio;

namespace {

using CurrentContext = void* (*)();

// The audio library's alcGetCurrentContext, found at run time so that the engine links no more
// than SFML's audio module does; null when there is no OpenAL. The Windows build takes OpenAL
// from openal32.dll, which only a machine with a sound driver may have: without it, making a
// sound would end the process.
CurrentContext findCurrentContext() {
#ifdef _WIN32
    HMODULE openAl = LoadLibraryA("openal32.dll");
    if (!openAl)
        return nullptr;
    // Through the function type that stands for any, which the compiler lets a cast leave.
    using AnyFunction = void (*)();
    return reinterpret_cast<CurrentContext>(
        reinterpret_cast<AnyFunction>(GetProcAddress(openAl, "alcGetCurrentContext")));
#else
    return reinterpret_cast<CurrentContext>(dlsym(RTLD_DEFAULT, "alcGetCurrentContext"));
#endif
}

#ifndef _WIN32
// ALSA's own lines about a missing sound card, which OpenAL's ALSA output prints while it looks
// for a device, are dropped while the device is opened.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void dropAlsaError(const char*, int, const char*, int, const char*, ...) {}

class QuietAlsa {
public:
    QuietAlsa() {
        alsa = dlopen("libasound.so.2", RTLD_LAZY);
        if (alsa)
            setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (setHandler)
            setHandler(dropAlsaError);
    }
    ~QuietAlsa() {
        // Null gives ALSA its own handler back.
        if (setHandler)
            setHandler(nullptr);
        if (alsa)
            dlclose(alsa);
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    using SetHandler = int (*)(AlsaErrorHandler);
    void* alsa = nullptr;
    SetHandler setHandler = nullptr;
};
#endif

// The line of a missing audio device, once for the registry: a program that loads twenty sounds
// needs to hear it once.
void sayNoDevice(SAudio& registry, const char* why) {
    if (registry.noDeviceSaid)
        return;
    registry.noDeviceSaid = true;
    std::cerr << registry.programName << ": no audio device" << why
              << ", so no sound or music is played" << std::endl;
}

// Makes an entry, which opens the audio device when nothing else holds it open, and gives it
// when the device is there. Without one, the entry is deleted, the program is told once, and
// what the audio library said on the way is dropped: it would otherwise print a screenful for
// every sound made and then for every call on it.
template <typename Entry> Entry* entryWithDevice(SAudio& registry) {
    static const CurrentContext currentContext = findCurrentContext();
    if (!currentContext) {
        sayNoDevice(registry, " (OpenAL not found)");
        return nullptr;
    }
    // OpenAL Soft's own log stays off unless the user asked for it.
#ifdef _WIN32
    if (!std::getenv("ALSOFT_LOGLEVEL"))
        _putenv_s("ALSOFT_LOGLEVEL", "0");
#else
    setenv("ALSOFT_LOGLEVEL", "0", 0);
#endif
    std::ostringstream dropped;
    std::streambuf* const errors = sf::err().rdbuf(dropped.rdbuf());
    Entry* entry = nullptr;
    {
#ifndef _WIN32
        QuietAlsa quiet;
#endif
        entry = new Entry;
    }
    const bool deviceOpen = currentContext() != nullptr;
    if (!deviceOpen) {
        // Deleting it may close the device again, with more of the library's lines.
        delete entry;
        entry = nullptr;
    }
    sf::err().rdbuf(errors);
    if (!deviceOpen)
        sayNoDevice(registry, "");
    return entry;
}

} // namespace

SAudio::~SAudio() {
    // runProgram empties the registry before main returns, while the audio library is whole.
    // What another program leaves here is freed now, after main, when the library's error
    // stream may already be gone: a sound that fails to stop here writes to a dead stream.
    clear();
}

int SAudio::loadSound(const std::string& name) {
    SoundEntry* entry = entryWithDevice<SoundEntry>(*this);
    if (!entry)
        return -1;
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
    MusicEntry* entry = entryWithDevice<MusicEntry>(*this);
    if (!entry)
        return -1;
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
