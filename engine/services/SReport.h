#pragma once

#include <iosfwd>

// The engine's reports on standard output (the GL context a window got, shader names and
// sources, cell grids, texture slots, the window size, the clipboard and the link's messages),
// one line each. A quiet program (ProgramSetup::quiet) prints none of them; failures, on
// standard error or as GL error lines, are printed either way.
extern bool engineQuiet;

// Standard output for one report line, or, while engineQuiet is set, a stream that drops it.
std::ostream& engineReport();

// The window library's own lines (SFML's error stream) while a window is made: from
// holdLibraryLines they are kept, and passLibraryLines prints them on standard error, or drops
// them while engineQuiet is set. A start that fails calls printLibraryLines, which prints what
// is kept whether quiet or not: the library's lines may tell why.
void holdLibraryLines();
void passLibraryLines();
void printLibraryLines();
