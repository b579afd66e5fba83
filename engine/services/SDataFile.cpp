/*
 * Keeps one file in a malloc'd byte buffer behind a cursor. open loads the file whole or, in
 * append mode, starts a zeroed buffer; push and read calls move the cursor; flush writes what lies
 * before the cursor and closes the file. Bytes past the valid length stay zero, so reads that run
 * past the end yield zeros. Numbers are stored byte by byte, little-endian, whatever the machine's
 * own byte order.
 */
#include "services/SDataFile.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

const auto readWrite = std::ios::in | std::ios::out | std::ios::binary;

// Low byte first: 0x01020304 is stored as 04 03 02 01.
void storeLittleEndian(std::uint8_t* bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t loadLittleEndian(const std::uint8_t* bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    return value;
}

std::uint32_t floatBits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float bitsFloat(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

SDataFile::~SDataFile() {
    releaseBuffer();
}

void SDataFile::releaseBuffer() {
    std::free(data);
    data = nullptr;
}

bool SDataFile::open(const std::string& name, bool append) {
    cursor = 0;
    byteCount = 0;
    capacity = 0;
    appendMode = append;
    // Reopening first writes out and closes the previous file, so its pushed bytes are not lost.
    if (stream.is_open())
        flush();
    releaseBuffer();
    stream.clear();

    writable = true;
    stream.open(name, readWrite);
    // Opening with in|out fails when the file is missing, so the file is created and the open
    // retried.
    if (!stream.is_open()) {
        // Create a missing file; opening for appending never truncates one that exists.
        std::ofstream create(name, std::ios::out | std::ios::app | std::ios::binary);
        create.close();
        stream.clear();
        stream.open(name, readWrite);
    }
    // A file that cannot be opened for writing is still read; flush then skips the write.
    if (!stream.is_open()) {
        stream.clear();
        stream.open(name, std::ios::in | std::ios::binary);
        writable = false;
    }
    if (!stream.is_open()) {
        writable = false;
        return false;
    }

    if (appendMode) {
        // length() reports 64 here although nothing was read; a failed calloc leaves a null, empty
        // buffer.
        data = static_cast<std::uint8_t*>(std::calloc(64, 1));
        if (data) {
            byteCount = 64;
            capacity = 64;
        }
        return true;
    }

    stream.seekg(0, std::ios::end);
    const std::streamoff size = stream.tellg();
    stream.seekg(0, std::ios::beg);
    if (size < 0 ||
        static_cast<unsigned long long>(size) > std::numeric_limits<std::uint32_t>::max()) {
        // Not a regular file, or one too large for the buffer: nothing can be read from it.
        stream.close();
        return false;
    }
    if (size > 0) {
        data = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(size)));
        if (!data) {
            stream.close();
            return false;
        }
        stream.read(reinterpret_cast<char*>(data), size);
        byteCount = static_cast<std::uint32_t>(stream.gcount());
        capacity = static_cast<std::uint32_t>(size);
        // A file may yield less than its size (a kernel file, one shrinking while read): what
        // was not read is zero, as everywhere beyond the valid bytes.
        std::memset(data + byteCount, 0, capacity - byteCount);
    }
    // A short read sets eof and fail; clearing them lets later seeks and writes work.
    stream.clear();
    return true;
}

void SDataFile::flush() {
    if (!stream.is_open())
        return;
    // Only bytes before the cursor are written, so a cursor at 0 writes nothing; without append,
    // writing starts at offset 0 and does not truncate.
    if (writable && cursor > 0) {
        stream.clear();
        if (appendMode)
            stream.seekp(0, std::ios::end);
        else
            stream.seekp(0, std::ios::beg);
        stream.write(reinterpret_cast<const char*>(data), cursor);
    }
    stream.close();
}

std::string SDataFile::asString() const {
    if (!data)
        return std::string();
    return std::string(reinterpret_cast<const char*>(data), byteCount);
}

bool SDataFile::grow(std::uint32_t count) {
    // Worked in 64 bits so that cursor + count cannot wrap around.
    const unsigned long long end = static_cast<unsigned long long>(cursor) + count;
    if (end > std::numeric_limits<std::uint32_t>::max())
        return false;
    if (end > capacity) {
        // Capacity at least doubles: capacity 64, cursor 60 and count 10 give end 70 and a new
        // capacity of 128, with bytes 70 to 127 zeroed. With capacity 0, realloc on the null
        // buffer allocates.
        const unsigned long long doubled = 2ull * capacity;
        const unsigned long long wanted = doubled > end ? doubled : end;
        // Near the 4 GiB limit doubling would overflow, so exactly end bytes are taken instead.
        const std::uint32_t newCapacity = static_cast<std::uint32_t>(
            wanted > std::numeric_limits<std::uint32_t>::max() ? end : wanted);
        auto* grown = static_cast<std::uint8_t*>(std::realloc(data, newCapacity));
        if (!grown)
            return false;
        data = grown;
        std::memset(data + end, 0, newCapacity - end);
        capacity = newCapacity;
    }
    if (end > byteCount)
        byteCount = static_cast<std::uint32_t>(end);
    return true;
}

void SDataFile::write(const void* bytes, std::uint32_t count) {
    // A zero count, or room that cannot be made, leaves both buffer and cursor untouched.
    if (count == 0 || !grow(count))
        return;
    std::memcpy(data + cursor, bytes, count);
    cursor += count;
}

void SDataFile::pushByte(std::uint8_t value) {
    write(&value, 1);
}

void SDataFile::pushInt(std::int32_t value) {
    std::uint8_t bytes[4];
    storeLittleEndian(bytes, static_cast<std::uint32_t>(value));
    write(bytes, 4);
}

void SDataFile::pushFloat(float value) {
    std::uint8_t bytes[4];
    storeLittleEndian(bytes, floatBits(value));
    write(bytes, 4);
}

void SDataFile::pushVec3(glm::vec3 value) {
    pushFloat(value.x);
    pushFloat(value.y);
    pushFloat(value.z);
}

void SDataFile::pushString(const std::string& value) {
    // Strings longer than a uint32 count are not written at all.
    if (value.size() <= std::numeric_limits<std::uint32_t>::max())
        write(value.data(), static_cast<std::uint32_t>(value.size()));
}

void SDataFile::readBytes(void* destination, std::uint32_t count) {
    // Example: with byteCount 10 and cursor 8, readInt takes 2 bytes, zeroes the other 2 and
    // leaves the cursor at 10.
    const std::uint32_t available = cursor < byteCount ? byteCount - cursor : 0;
    const std::uint32_t taken = count < available ? count : available;
    if (taken > 0)
        std::memcpy(destination, data + cursor, taken);
    if (taken < count)
        std::memset(static_cast<std::uint8_t*>(destination) + taken, 0, count - taken);
    cursor += taken;
}

std::uint8_t SDataFile::readByte() {
    std::uint8_t value;
    readBytes(&value, 1);
    return value;
}

std::int32_t SDataFile::readInt() {
    std::uint8_t bytes[4];
    readBytes(bytes, 4);
    return static_cast<std::int32_t>(loadLittleEndian(bytes));
}

float SDataFile::readFloat() {
    std::uint8_t bytes[4];
    readBytes(bytes, 4);
    return bitsFloat(loadLittleEndian(bytes));
}

glm::vec3 SDataFile::readVec3() {
    const float x = readFloat();
    const float y = readFloat();
    const float z = readFloat();
    // Named locals fix the read order; the order of the arguments in a single constructor call is
    // unspecified.
    return glm::vec3(x, y, z);
}
