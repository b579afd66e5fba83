#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include <glm/glm.hpp>

// One file held in a growable byte buffer: open reads it whole, reads and writes go through a
// cursor, and flush writes the buffer up to the cursor back to the file. Used as a local:
// construct, open, use, flush, destroy.
class SDataFile {
public:
    SDataFile() = default;
    SDataFile(const SDataFile&) = delete;
    SDataFile& operator=(const SDataFile&) = delete;
    ~SDataFile();

    // Opens the file for reading and writing, creating it empty when it does not exist. A file
    // that may be read but not written is opened for reading only; flush then writes nothing.
    bool open(const std::string& name, bool append);
    std::uint32_t length() const { return byteCount; }
    // Writes the bytes before the cursor back (at the start, or at the end in append mode) and
    // closes the file.
    void flush();
    std::string asString() const;

    void pushByte(std::uint8_t value);
    void pushInt(std::int32_t value);
    void pushFloat(float value);
    void pushVec3(glm::vec3 value);
    void pushString(const std::string& value);

    // Reads stop at the end of the valid bytes: whatever lies beyond reads as zero and the
    // cursor does not pass the end.
    void readBytes(void* destination, std::uint32_t count);
    std::uint8_t readByte();
    std::int32_t readInt();
    float readFloat();
    glm::vec3 readVec3();

    std::uint8_t* data = nullptr; // owned; malloc'd, null until the first open
    std::uint32_t cursor = 0;
    std::fstream stream;
    bool appendMode = false;
    std::uint32_t capacity = 0;
    bool writable = false; // false when the file could only be opened for reading

private:
    // Makes room for count bytes at the cursor; false when that cannot be done.
    bool grow(std::uint32_t count);
    void write(const void* bytes, std::uint32_t count);
    void releaseBuffer();

    std::uint32_t byteCount = 0; // valid bytes in the buffer
};
