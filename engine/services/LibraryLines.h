#pragma once

/// \file
/// The window library's own lines (SFML's error stream) while a window is made: held, then
/// printed or dropped.

/// From now on, keeps the window library's lines instead of printing them.
void holdLibraryLines();
/// Prints the kept lines on standard error, or drops them while the engine is quiet
/// (engineQuiet, services/SReport.h), and lets the library's lines through again.
void passLibraryLines();
/// Prints the kept lines on standard error whether quiet or not: a start that fails calls it,
/// since the library's lines may tell why.
void printLibraryLines();
