#pragma once

/// \file
/// A debug stopwatch, started when the program starts.

/// Starts the stopwatch again from zero.
void dtimeReset();
/// Writes "DTIME=" and the microseconds since the last reset on standard output, whatever
/// ProgramSetup::quiet says.
void dtimePrint();
