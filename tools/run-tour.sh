#!/usr/bin/env bash
# Builds the engine tour and starts it in the game's run folder (data/ in the build), beside the
# game's files; its own files are in tour/files/. Arguments go to the tour: [--port PORT] [--peer HOST:PORT] [--position X,Y].
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/deps.sh" game
cmake -S "$root" -B "$root/build/game" -DCMAKE_BUILD_TYPE=Release -DTARNIVEL_TESTS=OFF >/dev/null
cmake --build "$root/build/game" --target tarnivel-tour tarnivel-data -j "$(nproc)"
cd "$root/build/game/data"
exec "$root/build/game/tour/tarnivel-tour" "$@"
