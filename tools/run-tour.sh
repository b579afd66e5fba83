#!/usr/bin/env bash
# Builds the engine tour and starts it in the game's run folder (data/ in the build), beside the
# game's files; the build puts its own files (from tour/files/) beside the run folder, where it
# looks for them. Arguments go to the tour: [--port PORT] [--peer HOST:PORT] [--position X,Y].
# Usage: tools/run-tour.sh [TOUR ARGUMENTS...]   (TARNIVEL_BUILD_DIR: the build folder, build/game
#        by default, configured here as a Release build without tests when it is new)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${TARNIVEL_BUILD_DIR:-$root/build/game}")
# What is built and installed is said on standard error: standard output is the program's.
"$root/tools/deps.sh" game >&2
[ -f "$build/CMakeCache.txt" ] ||
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTARNIVEL_TESTS=OFF >/dev/null
cmake --build "$build" --target tarnivel-tour -j "$(nproc)" >&2
cd "$build/data"
exec "$build/tour/tarnivel-tour" "$@"
