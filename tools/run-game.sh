#!/usr/bin/env bash
# Builds Tarnivel and starts it in its run folder (data/ in the build), the folder it reads its
# pictures and shaders from; the build puts the engine's and the game's files together there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/deps.sh" game
cmake -S "$root" -B "$root/build/game" -DCMAKE_BUILD_TYPE=Release -DTARNIVEL_TESTS=OFF >/dev/null
cmake --build "$root/build/game" --target tarnivel -j "$(nproc)"
cd "$root/build/game/data"
exec "$root/build/game/tarnivel"
