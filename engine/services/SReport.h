#pragma once

/// \file
/// engineReport, where the engine's reports go.

#include <iosfwd>

/// The engine's reports on standard output (the GL context a window got, shader names and
/// sources, cell grids, texture slots, the window size, the clipboard and the link's messages),
/// one line each. A quiet program (ProgramSetup::quiet) prints none of them, nor the window
/// library's lines as its window is made (services/LibraryLines.h); failures, on standard error
/// or as GL error lines, are printed either way.
extern bool engineQuiet;

/// Standard output for one report line, or, while engineQuiet is set, a stream that drops it.
std::ostream& engineReport();
