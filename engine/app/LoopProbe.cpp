/*
 * Holds the harness's probe; the main loop calls it only when it is non-null.
 */
#include "app/LoopProbe.h"

LoopProbe* loopProbe = nullptr;
