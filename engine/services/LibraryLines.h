#pragma once

// The window library's own lines (SFML's error stream) while a window is made: from
// holdLibraryLines they are kept, and passLibraryLines prints them on standard error, or drops
// them while the engine is quiet (engineQuiet, services/SReport.h). A start that fails calls
// printLibraryLines, which prints what is kept whether quiet or not: the library's lines may
// tell why.
void holdLibraryLines();
void passLibraryLines();
void printLibraryLines();
