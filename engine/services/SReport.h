#pragma once

/// \file
/// engineReport, where the engine's reports go.

#include <iosfwd>

/// The engine's reports on standard output (shader names and sources, cell grids, texture slots,
/// the window size, the clipboard and the link's messages), one line each. A quiet program
/// (ProgramSetup::quiet) keeps only the context report; failures, on standard error or as GL
/// error lines, are printed either way.
extern bool engineQuiet;

/// Standard output for one report line, or, while engineQuiet is set, a stream that drops it.
std::ostream& engineReport();
