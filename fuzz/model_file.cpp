// Model files: numbers in groups of ten make vertices, vertices in threes make triangles.
#include <cstddef>
#include <cstdint>
#include <string>

#include "render/ModelText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t numbers = 0;
    const std::vector<GTriangle> triangles =
        parseModelText(std::string(reinterpret_cast<const char*>(data), size), numbers);
    // Every triangle is made of 30 numbers that were read.
    if (triangles.size() > numbers / 30)
        __builtin_trap();
    return 0;
}
