#pragma once

#include <cstddef>

// The game's window icon as a PNG file's bytes, made at build time from the desktop icon that
// the packages install (packaging/WindowIcon.cmake).
extern const unsigned char gameIcon[];
extern const std::size_t gameIconSize;
