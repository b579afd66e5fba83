// The data file buffer: a file of arbitrary bytes opened, then typed reads, writes and a flush
// in an order that the same bytes choose; then the same file appended to.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "services/SDataFile.h"

namespace {

std::string path;

void removeFile() {
    if (!path.empty())
        unlink(path.c_str());
}

bool sound(const SDataFile& file) {
    return file.cursor <= file.length() && file.length() <= file.capacity &&
           (file.data || file.capacity == 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A file in memory, when the system has such a folder: each input is written and read twice.
    const char* folder = std::getenv("TMPDIR");
    if (!folder || !*folder)
        folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(folder) + "/fuzz-data-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        std::abort();
    close(fd);
    path = pattern;
    std::atexit(removeFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    SDataFile file;
    if (!file.open(path, false) || file.length() != size)
        __builtin_trap();
    const std::size_t steps = size < 512 ? size : 512;
    unsigned char scratch[256];
    for (std::size_t i = 0; i < steps; ++i) {
        const std::uint8_t op = data[i];
        switch (op % 9) {
        case 0:
            file.readByte();
            break;
        case 1:
            file.readInt();
            break;
        case 2:
            file.readFloat();
            break;
        case 3:
            file.readVec3();
            break;
        case 4:
            file.readBytes(scratch, op);
            break;
        case 5:
            file.pushByte(op);
            break;
        case 6:
            file.pushInt(static_cast<std::int32_t>(i));
            break;
        case 7:
            file.pushVec3(glm::vec3(static_cast<float>(op)));
            break;
        default:
            if (file.asString().size() != file.length())
                __builtin_trap();
        }
        if (!sound(file))
            __builtin_trap();
    }
    file.flush();

    SDataFile tail;
    if (tail.open(path, true)) {
        tail.pushString(std::string(reinterpret_cast<const char*>(data), size < 100 ? size : 100));
        tail.pushFloat(1.5f);
        if (!sound(tail))
            __builtin_trap();
        tail.flush();
    }
    return 0;
}
