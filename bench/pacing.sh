#!/usr/bin/env bash
# Frame pacing of the real program. Runs tarnivel-bench-pacing (the game with a probe on its main
# loop) in a fresh copy of the build's run folder (BUILD_DIR/data) under a virtual X server and
# plays it as a person would, with xdotool: SECONDS on the title screen, then Start and SECONDS
# on the pet-care screen, then Right and SECONDS in battle (defending, so that a fight lasts; a
# fight that ends anyway is followed by another), each counted from the end of the stay's first
# second (60 steps), which the report leaves out. Then it closes the window and prints the
# harness's report. SECONDS of 1 is the shortest run that reports every screen.
# Usage: bench/pacing.sh BUILD_DIR [SECONDS]   (BUILD_DIR configured with -DTARNIVEL_BENCH=ON)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: bench/pacing.sh BUILD_DIR [SECONDS]}" && pwd)
seconds=${2:-20}
harness="$build/bench/tarnivel-bench-pacing"
for tool in "$harness" "$build/tools/close-window/tarnivel-close-window"; do
    [ -x "$tool" ] || { echo "no $tool: build tarnivel-bench-pacing and tarnivel-close-window" >&2; exit 2; }
done

source "$root/tools/virtual-display.sh" || exit 1
work=$(mktemp -d /tmp/tarnivel-bench-pacing-XXXXXX)
game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    stop_virtual_display
    rm -rf "$work"
}
trap cleanup EXIT

cp -r "$build/data/." "$work/"
cd "$work"
# A busy X server can turn the window library's connection away, which then aborts before the
# program has done anything: start it again when that is what happened.
window=
for attempt in 1 2 3 4 5; do
    "$harness" "$work/report.txt" >"$work/stdout.txt" 2>"$work/stderr.txt" &
    game_pid=$!
    # Until the window shows, or the program ends.
    while [ -z "$window" ] && kill -0 "$game_pid" 2>/dev/null; do
        window=$(xdotool search --onlyvisible --name '^Tarnivel$' 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] || sleep 0.1
    done
    [ -n "$window" ] && break
    wait "$game_pid" 2>/dev/null || true
    game_pid=
    grep -q 'Failed to open X11 display' "$work/stderr.txt" || break
    sleep 1
done
[ -n "$window" ] || { echo "the window never showed" >&2; cat "$work/stderr.txt" >&2; exit 1; }
# The screen shown, and "measuring" once its stay's steps count.
status() { cat "$work/report.txt.screen" 2>/dev/null || true; }
# waits_for STATUS: until the harness says so (a minute at most: then it has stopped).
waits_for() {
    local end=$((SECONDS + 60))
    until [ "$(status)" = "$1" ]; do
        if [ $SECONDS -ge $end ] || ! kill -0 "$game_pid" 2>/dev/null; then
            echo "the game never said: $1" >&2
            exit 1
        fi
        sleep 0.1
    done
}

waits_for "title measuring"
sleep "$seconds"
# Start spans the middle half of the window at y 150 to 175.
xdotool mousemove --window "$window" 400 162 click 1
waits_for "pet-care measuring"
sleep "$seconds"
# In battle until SECONDS have passed there, measured; Left makes the pet defend.
battle_tenths=0
while [ "$battle_tenths" -lt $((seconds * 10)) ]; do
    if [ "$(status)" = "battle measuring" ]; then
        battle_tenths=$((battle_tenths + 1))
    elif [ "$(status)" != battle ]; then
        xdotool key --window "$window" Right
        sleep 0.2
        xdotool key --window "$window" Left
    fi
    sleep 0.1
done

"$build/tools/close-window/tarnivel-close-window" "$window"
wait "$game_pid" || true
game_pid=
echo "Pacing of the real program, ${seconds} s a screen (the first second of each stay left out):"
cat "$work/report.txt"
