#!/usr/bin/env bash
# Builds Tarnivel and starts it in its run folder (data/ in the build), the folder it reads its
# pictures and shaders from; the build puts the engine's and the game's files together there.
# Arguments go to the game (tools/run-game.sh --version); so does the environment
# (LIBGL_ALWAYS_SOFTWARE=1 tools/run-game.sh).
# Usage: tools/run-game.sh [GAME ARGUMENTS...]   (TARNIVEL_BUILD_DIR: the build folder, build/game
#        by default, configured here as a Release build without tests when it is new)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${TARNIVEL_BUILD_DIR:-$root/build/game}")
# What is built and installed is said on standard error: standard output is the program's.
"$root/tools/deps.sh" game >&2
[ -f "$build/CMakeCache.txt" ] ||
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTARNIVEL_TESTS=OFF >/dev/null
cmake --build "$build" --target tarnivel -j "$(nproc)" >&2
cd "$build/data"
exec "$build/tarnivel" "$@"
