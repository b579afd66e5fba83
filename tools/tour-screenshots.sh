#!/usr/bin/env bash
# Makes the README's pictures of the engine tour, docs/tour/*.png: runs the built tour in data/
# under an X display (a virtual one when DISPLAY is unset), shows each page with a little input
# and takes a half-size screenshot of it, and of the pages whose small text a half-size picture
# blurs, a full-size crop of that part. A second tour, out of the picture, is its link peer.
# Usage: tools/tour-screenshots.sh [BUILD_DIR]   (default build/dev; needs xdotool, ImageMagick)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tour="$(cd "${1:-$root/build/dev}" && pwd)/tour/tarnivel-tour"
out="$root/docs/tour"
mkdir -p "$out"
work=$(mktemp -d)

source "$root/tools/virtual-display.sh"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# start NAME ARGS...: a tour in data/, its output in $work/NAME.txt; sets $window. A busy X
# server can turn the window library away at start-up: then the tour is started again.
start() {
    local name=$1 attempt pid
    shift
    for attempt in 1 2 3 4 5; do
        (cd "$root/data" && ALSOFT_DRIVERS=null exec "$tour" "$@" >"$work/$name.txt" 2>&1) &
        pid=$!
        for _ in $(seq 100); do
            grep -q "^page 1:" "$work/$name.txt" 2>/dev/null && break
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        grep -q "^page 1:" "$work/$name.txt" && break
        wait "$pid" 2>/dev/null || true
    done
    pids+=("$pid")
    window=$(xdotool search --onlyvisible --classname '^tarnivel-tour$' | grep -vx "${shown:-none}" | head -1)
}
at() { xdotool mousemove --window "$1" "$2" "$3"; }
click() { at "$@"; xdotool click 1; sleep 0.2; }
page() { click "$1" $((50 + 99 * ($2 - 1))) 379; sleep 0.3; }
shoot() {
    at "$window" 790 300
    sleep 0.3
    import -window "$window" "$work/shot.png"
    convert "$work/shot.png" -resize 50% -strip "$out/$1.png"
}
# crop NAME GEOMETRY: a part of the last screenshot at full size (GEOMETRY: WxH+X+Y)
crop() { convert "$work/shot.png" -crop "$2" +repage -strip "$out/$1.png"; }

start peer --port 0 --position 10,450
peer=$window
shown=$peer
port=$(sed -n 's/^link bound to port //p' "$work/peer.txt")
start tour --port 0 --peer "127.0.0.1:$port"

xdotool type --delay 50 "Tarnivel"
shoot 1-text
page "$window" 2
click "$window" 220 115
shoot 2-list
crop 2-list-rows 220x140+110+90
page "$window" 3
shoot 3-model
page "$window" 4
click "$window" 150 162
at "$window" 320 100; xdotool mousedown 1
for x in 340 380 420 460 500 540; do at "$window" $x $((x / 2 + 40)); sleep 0.1; done
xdotool mouseup 1
click "$window" 150 102
at "$window" 330 280; xdotool mousedown 1
for x in 360 400 440 480 520; do at "$window" $x $((600 - x)); sleep 0.1; done
xdotool mouseup 1
shoot 4-canvas
crop 4-canvas-buttons 180x240+50+60
page "$window" 5
xdotool key e
shoot 5-post
page "$window" 6
for _ in 1 2; do click "$window" 140 162; done
for _ in 1 2 3; do click "$window" 140 102; done
shoot 6-effects
page "$window" 7
shoot 7-audio
page "$window" 8
page "$peer" 8
at "$peer" 560 220
sleep 1
shoot 8-link
ls -l "$out"
