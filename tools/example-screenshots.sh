#!/usr/bin/env bash
# Makes the pictures of examples/README.md, docs/examples/*.png: installs the engine from a build
# into a temporary prefix, builds each example against it as a developer outside this tree would,
# runs it under an X display (a virtual one when DISPLAY is unset) with a little input, and takes
# a picture of its window once a frame made after the input is shown.
# Usage: tools/example-screenshots.sh [BUILD_DIR]   (default build/normal; needs xdotool,
#                                                     ImageMagick)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/normal}" && pwd)
out="$root/docs/examples"
mkdir -p "$out"
work=$(mktemp -d)

source "$root/tools/virtual-display.sh" || exit 1
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    stop_virtual_display
    rm -rf "$work"
}
trap cleanup EXIT

# The engine's install takes the API reference too when the build found doxygen.
targets=(tarnivel_engine)
grep -q '^TARNIVEL_DOXYGEN:FILEPATH=/' "$build/CMakeCache.txt" && targets+=(tarnivel-api-reference)
cmake --build "$build" --target "${targets[@]}" -j "$(nproc)" >/dev/null
cmake --install "$build" --component engine --prefix "$work/engine" >/dev/null
for example in hello cards sound textfield link; do
    cmake -S "$root/examples/$example" -B "$work/$example" -DCMAKE_PREFIX_PATH="$work/engine" \
        -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$work/$example" -j "$(nproc)" >/dev/null
done

seen=(none)
# start NAME EXAMPLE ARGS...: runs the example, its output in $work/NAME.txt and the count of
# frames it presented in $work/NAME.frames, until it has shown its first frame; sets $window.
start() {
    local name=$1 example=$2
    shift 2
    ALSOFT_DRIVERS=null TARNIVEL_FRAME_COUNT_FILE="$work/$name.frames" \
        "$work/$example/$example" "$@" >"$work/$name.txt" 2>&1 &
    pids+=($!)
    frames "$name" 0
    # The window library names the window's class after the program; a second copy's window is
    # the one not seen before.
    window=$(xdotool search --onlyvisible --classname "^$example\$" | grep -vxF -f <(printf "%s\n" "${seen[@]}") |
        head -1)
    seen+=("$window")
    xdotool windowfocus --sync "$window"
}
# frames NAME [COUNT]: until the example has presented COUNT (2) more frames, the last of them
# wholly made after the input given so far.
frames() {
    local file="$work/$1.frames" wanted end=$((SECONDS + 60))
    wanted=$(($(cat "$file" 2>/dev/null || echo 0) + ${2:-2}))
    [ "$wanted" -gt 0 ] || wanted=1
    while [ $SECONDS -lt $end ]; do
        [ "$(cat "$file" 2>/dev/null || echo 0)" -ge "$wanted" ] && return
        sleep 0.01
    done
    echo "example-screenshots: $1 stopped presenting frames: $(tail -n 3 "$work/$1.txt")" >&2
    exit 1
}
# said NAME LINE: until the example's output holds the line (a regular expression).
said() {
    local end=$((SECONDS + 60))
    while [ $SECONDS -lt $end ]; do
        grep -qx "$2" "$work/$1.txt" 2>/dev/null && return
        sleep 0.01
    done
    echo "example-screenshots: $1 never said: $2" >&2
    exit 1
}
shoot() { import -window "$2" "$out/$1.png"; }

start hello hello
said hello "hello: first frame shown"
xdotool mousemove --window "$window" 400 200 click 1
said hello "hello: the hero was clicked"
frames hello
shoot hello "$window"

start cards cards
said cards "cards: first frame shown"
xdotool mousemove --window "$window" 70 110 click 1
said cards "cards: card 1 shows a .*"
frames cards
shoot cards "$window"

start sound sound
frames sound
shoot sound "$window"

start textfield textfield
said textfield "textfield: ready"
xdotool mousemove --window "$window" 400 130 click 1
said textfield "focus: on"
xdotool type --window "$window" "hello"
said textfield "field: hello"
frames textfield
shoot textfield "$window"

start calling link --port 0
said calling "link: bound to port [0-9]*"
port=$(sed -n 's/^link: bound to port //p' "$work/calling.txt")
first=$window
start called link --port 0 --peer "127.0.0.1:$port" --position 10,450
said called "Connection to 127.0.0.1:$port confirmed"
xdotool key --window "$window" T
said calling "link: the peer pressed T"
frames calling
shoot link "$first"

echo "example-screenshots: pictures in $out"
