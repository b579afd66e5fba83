#!/usr/bin/env bash
# Makes the pictures of the player's guide (docs/HOW-TO-PLAY.md) from the real game: plays a
# short round under a virtual X display (Xvfb) with X input and takes a picture of each screen
# into docs/play/ (screenshots.py does the playing; a second game is left alone until its pet
# has died twice, for the picture of a dead pet beside a grave), and copies the icons the guide
# explains out of the game's Icons.png, doubled as the game draws them, into docs/play/icons/.
# The pet's colour and body are random, so each run gives other pictures of the same screens.
# Usage: tools/screenshots.sh [BUILD_DIR]   (default build/game, built here when missing)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/deps.sh" test

build=$(realpath -m "${1:-$root/build/game}")
if [ ! -x "$build/tarnivel" ] || [ ! -d "$build/data" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTARNIVEL_TESTS=OFF >/dev/null
    cmake --build "$build" --target tarnivel -j "$(nproc)"
fi

source "$root/tools/virtual-display.sh" || exit 1
trap stop_virtual_display EXIT

python3 "$root/tools/screenshots.py" "$build/tarnivel" "$build/data" "$root/docs/play"
