#pragma once

/// \file
/// countFramePresented, the count of presented frames that a watching test reads.

/// Keeps, for a watching test, the number of frames the window has presented so far. Off
/// unless TARNIVEL_FRAME_COUNT_FILE names a file: then, after each presented frame, that file
/// holds the count as decimal digits and a newline. A test that reads n there after making a
/// change sees the change on screen once the count reaches n + 2: the frame after n + 1 began
/// its pass (events, update, drawing) after the change. A file that cannot be written is said
/// once on standard error, and the program runs on without the count.
void countFramePresented();
