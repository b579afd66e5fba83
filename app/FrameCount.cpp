#include "app/FrameCount.h"

#include <cstdio>
#include <cstdlib>

namespace {

struct FrameCountFile {
    std::FILE* file = nullptr; // null when no file was asked for or it cannot be written
    unsigned long presented = 0;

    FrameCountFile() {
        const char* path = std::getenv("TARNIVEL_FRAME_COUNT_FILE");
        if (path && *path)
            file = std::fopen(path, "wb");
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
