#include "app/FrameCount.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "render/GHandler.h"

namespace {

struct FrameCountFile {
    std::FILE* file = nullptr; // null when no file was asked for or it cannot be written
    unsigned long presented = 0;

    FrameCountFile() {
        const char* path = std::getenv("TARNIVEL_FRAME_COUNT_FILE");
        if (!path || !*path)
            return;
        file = std::fopen(path, "wb");
        // Said once: the watching test would otherwise wait for frames it can never see.
        if (!file)
            std::cerr << theRenderer.programName << ": cannot write the frame count to " << path
                      << ": " << std::strerror(errno) << std::endl;
    }
    ~FrameCountFile() {
        if (file)
            std::fclose(file);
    }
};

} // namespace

void countFramePresented() {
    static FrameCountFile count;
    if (!count.file)
        return;
    ++count.presented;
    // The count only grows, so each write covers the one before it whole.
    std::rewind(count.file);
    std::fprintf(count.file, "%lu\n", count.presented);
    std::fflush(count.file);
}
