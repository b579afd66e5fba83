#!/usr/bin/env bash
# Makes the README's pictures of the engine tour, docs/tour/*.png: runs the built tour in the
# build's run folder (data/) as tools/run-tour.sh does, under an X display of its own, shows each
# page with a little input and takes a half-size screenshot of it, and of the pages whose small text
# a half-size picture blurs, a full-size crop of that part. A second tour, out of the picture, is
# its link peer. A tour that says it cannot read a file of its own leaves the pictures as they
# were; else they replace those in OUT_DIR at the end.
# Usage: tools/tour-screenshots.sh [BUILD_DIR [OUT_DIR]]   (default build/game, built here when
#        the tour is missing, and docs/tour; needs xdotool, ImageMagick)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build/game}")
if [ ! -x "$build/tour/tarnivel-tour" ]; then
    [ -f "$build/CMakeCache.txt" ] ||
        cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTARNIVEL_TESTS=OFF >/dev/null
    cmake --build "$build" --target tarnivel-tour -j "$(nproc)"
fi
tour="$build/tour/tarnivel-tour"
out=$(realpath -m "${2:-$root/docs/tour}")
work=$(mktemp -d)
shots="$work/shots"
mkdir -p "$shots"

# Room for the peer below the tour.
TARNIVEL_SCREEN=${TARNIVEL_SCREEN:-1280x1024x24}
source "$root/tools/virtual-display.sh" || exit 1
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    stop_virtual_display
    rm -rf "$work"
}
trap cleanup EXIT

# start NAME ARGS...: a tour in the run folder, its output in $work/NAME.txt, the count of frames it
# has presented in $work/NAME.frames; sets $window and names it NAME. A busy X server can turn the
# window library away at start-up: then the tour is started again.
declare -A named
start() {
    local name=$1 attempt pid
    shift
    for attempt in 1 2 3 4 5; do
        (cd "$build/data" && ALSOFT_DRIVERS=null TARNIVEL_FRAME_COUNT_FILE="$work/$name.frames" \
            exec "$tour" "$@" >"$work/$name.txt" 2>&1) &
        pid=$!
        # Until its first page shows, or it ends.
        until grep -q "^page 1:" "$work/$name.txt" 2>/dev/null || ! kill -0 "$pid" 2>/dev/null; do
            sleep 0.1
        done
        grep -q "^page 1:" "$work/$name.txt" && break
        wait "$pid" 2>/dev/null || true
    done
    pids+=("$pid")
    if ! grep -q "^page 1:" "$work/$name.txt"; then
        echo "the tour $name did not start:" >&2
        cat "$work/$name.txt" >&2
        exit 1
    fi
    # Every page is made at the start: one that cannot read its file has said so by now.
    if grep -E "^caption: .*(is missing|cannot read|holds no)" "$work/$name.txt" >&2; then
        echo "the tour cannot read its own files (from $build/data): no pictures made" >&2
        exit 1
    fi
    window=$(xdotool search --onlyvisible --classname '^tarnivel-tour$' | grep -vx "${shown:-none}" | head -1)
    named[$window]=$name
}
# frames WINDOW [COUNT]: until its tour has presented COUNT (2) more frames, the last of them
# wholly made after the input given so far.
frames() {
    local file="$work/${named[$1]}.frames" wanted end=$((SECONDS + 60))
    wanted=$(($(cat "$file" 2>/dev/null || echo 0) + ${2:-2}))
    while [ $SECONDS -lt $end ]; do
        [ "$(cat "$file" 2>/dev/null || echo 0)" -ge "$wanted" ] && return
        sleep 0.01
    done
    echo "the tour ${named[$1]} stopped presenting frames" >&2
    exit 1
}
# The pages as the tour lists them, one a line: number, button label, the button's centre X,Y,
# name. A page is found by its label.
pages=$("$tour" --pages)
field() { awk -v label="$1" -v n="$2" '$2 == label { print $n }' <<<"$pages"; }
at() { xdotool mousemove --window "$1" "$2" "$3"; }
click() { at "$@"; xdotool click 1; frames "$1"; }
# said WINDOW LINE [COUNT]: until its tour's output holds the line (COUNT times, 1).
said() {
    local file="$work/${named[$1]}.txt" end=$((SECONDS + 60))
    while [ $SECONDS -lt $end ]; do
        [ "$(grep -cx "$2" "$file" || true)" -ge "${3:-1}" ] && return
        sleep 0.01
    done
    echo "the tour ${named[$1]} never said: $2" >&2
    exit 1
}
# page WINDOW LABEL: clicks that page's button and waits for the page's first frame.
page() {
    local centre number before
    centre=$(field "$2" 3)
    number=$(field "$2" 1)
    [ -n "$centre" ] || { echo "the tour lists no page $2" >&2; exit 1; }
    before=$(grep -c "^page $number:" "$work/${named[$1]}.txt" || true)
    click "$1" "${centre%,*}" "${centre#*,}"
    said "$1" "page $number:.*" $((before + 1))
    frames "$1"
}
# shoot LABEL: the picture of that page, docs/tour/NUMBER-label.png.
shoot() {
    at "$window" 790 300
    frames "$window"
    import -window "$window" "$work/shot.png"
    convert "$work/shot.png" -resize 50% -strip "$shots/$(field "$1" 1)-${1,,}.png"
}
# crop NAME GEOMETRY: a part of the last screenshot at full size (GEOMETRY: WxH+X+Y)
crop() { convert "$work/shot.png" -crop "$2" +repage -strip "$shots/$1.png"; }

start peer --port 0 --position 10,450
peer=$window
shown=$peer
port=$(sed -n 's/^link bound to port //p' "$work/peer.txt")
start tour --port 0 --peer "127.0.0.1:$port"

xdotool type --delay 50 "Tarnivel"
said "$window" "field: [Tt]arnivel"
shoot Text
page "$window" List
click "$window" 220 115
shoot List
crop 2-list-rows 220x140+110+90
page "$window" Model
shoot Model
page "$window" Canvas
click "$window" 150 162
at "$window" 320 100; xdotool mousedown 1
for x in 340 380 420 460 500 540; do at "$window" $x $((x / 2 + 40)); frames "$window"; done
xdotool mouseup 1
click "$window" 150 102
at "$window" 330 280; xdotool mousedown 1
for x in 360 400 440 480 520; do at "$window" $x $((600 - x)); frames "$window"; done
xdotool mouseup 1
shoot Canvas
crop 4-canvas-buttons 180x240+50+60
page "$window" Post
xdotool key e
said "$window" "post effect: on"
shoot Post
page "$window" Effects
for _ in 1 2; do click "$window" 140 162; done
for _ in 1 2 3; do click "$window" 140 102; done
shoot Effects
page "$window" Audio
shoot Audio
page "$window" Link
page "$peer" Link
at "$peer" 560 220
# Until the peer's pointer, sent over the link, is drawn as the magenta marker.
for _ in $(seq 300); do
    import -window "$window" "$work/shot.png"
    case $(convert "$work/shot.png" -format '%[pixel:p{560,220}]' info:) in
    magenta | *"(255,0,255)"*) break ;;
    esac
done
shoot Link
mkdir -p "$out"
cp "$shots"/*.png "$out"/
ls -l "$out"
