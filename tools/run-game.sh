#!/usr/bin/env bash
# Builds Tarnivel and starts it in data/, the folder it reads its pictures and shaders from.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/deps.sh" game
cmake -S "$root" -B "$root/build/game" -DCMAKE_BUILD_TYPE=Release -DTARNIVEL_TESTS=OFF >/dev/null
cmake --build "$root/build/game" --target tarnivel -j "$(nproc)"
cd "$root/data"
exec "$root/build/game/tarnivel"
