// Built on the engine alone, with one header named by the build: the include-direction check
// expects the engine's headers to be found and the game's not.
#include TARNIVEL_PROBE_HEADER
