#pragma once

// A debug stopwatch, started when the program starts.
void dtimeReset();
// Writes "DTIME=" and the microseconds since the last reset.
void dtimePrint();
