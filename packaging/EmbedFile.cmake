# Writes a file's bytes into a C++ source as an array, for a picture the program carries inside
# itself. Run as a script: cmake -DINPUT=FILE -DOUTPUT=SOURCE -DNAME=ARRAY -P EmbedFile.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
# Sixteen bytes a line.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}.part"
"// Made from ${INPUT} by packaging/EmbedFile.cmake.
#include <cstddef>

extern const unsigned char ${NAME}[] = {
    ${bytes}};
extern const std::size_t ${NAME}Size = ${size};
")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
