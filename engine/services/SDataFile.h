#pragma once

/// \file
/// SDataFile, a file read whole into a byte buffer.

#include <cstdint>
#include <fstream>
#include <string>

#include <glm/glm.hpp>

/// One file held in a growable byte buffer: open reads it whole, reads and writes go through a
/// cursor, and flush writes the buffer up to the cursor back to the file. Used as a local:
/// construct, open, use, flush, destroy. Numbers are kept little-endian, four bytes each.
class SDataFile {
public:
    /// A buffer with no file.
    SDataFile() = default;
    SDataFile(const SDataFile&) = delete;
    SDataFile& operator=(const SDataFile&) = delete;
    /// Frees the buffer; what was not flushed is not written.
    ~SDataFile();

    /// Opens the file for reading and writing, creating it empty when it does not exist. A file
    /// that may be read but not written is opened for reading only; flush then writes nothing.
    /// In append mode nothing is read: the buffer starts as 64 zero bytes, and flush writes at
    /// the end of the file. False when the file cannot be opened at all, or is too large for
    /// the buffer (4 GiB) or no regular file.
    bool open(const std::string& name, bool append);
    /// The valid bytes in the buffer: after open, the file's length.
    std::uint32_t length() const { return byteCount; }
    /// Writes the bytes before the cursor back (at the start, or at the end in append mode) and
    /// closes the file.
    void flush();
    /// The valid bytes, as a string.
    std::string asString() const;

    /// Writes a byte at the cursor and moves past it; the buffer grows as it must.
    void pushByte(std::uint8_t value);
    /// Writes the int as four bytes.
    void pushInt(std::int32_t value);
    /// Writes the float's four bytes.
    void pushFloat(float value);
    /// Writes x, y and z as floats.
    void pushVec3(glm::vec3 value);
    /// Writes the string's bytes, without its length or an end.
    void pushString(const std::string& value);

    /// Reads count bytes at the cursor into destination. Reads stop at the end of the valid
    /// bytes: whatever lies beyond reads as zero and the cursor does not pass the end.
    void readBytes(void* destination, std::uint32_t count);
    /// Reads one byte, as readBytes does.
    std::uint8_t readByte();
    /// Reads an int of four bytes.
    std::int32_t readInt();
    /// Reads a float of four bytes.
    float readFloat();
    /// Reads x, y and z as floats.
    glm::vec3 readVec3();

    std::uint8_t* data = nullptr; ///< owned; malloc'd, null until the first open
    /// Where the next read or write goes, in bytes from the start of the buffer.
    std::uint32_t cursor = 0;
    /// The open file.
    std::fstream stream;
    /// Set by open: flush writes at the end of the file.
    bool appendMode = false;
    /// The buffer's size in bytes.
    std::uint32_t capacity = 0;
    bool writable = false; ///< false when the file could only be opened for reading

private:
    /// Makes room for count bytes at the cursor; false when that cannot be done.
    bool grow(std::uint32_t count);
    void write(const void* bytes, std::uint32_t count);
    void releaseBuffer();

    std::uint32_t byteCount = 0; ///< valid bytes in the buffer
};
