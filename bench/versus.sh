#!/usr/bin/env bash
# The game against its plain-SFML peer, screen by screen, in turns. First tarnivel-bench-peer-scenes
# writes the peer's four scenes from the game's own screens and checks them against the game's
# frames. Then, ROUNDS times, for each screen: the real program (tarnivel-bench-pacing) is started,
# played to that screen as a person would (Start; Right for a battle, defending with Left; the
# shop through the harness, since only a sleeping pet reaches it) and kept there SECONDS; then
# the peer draws that screen's picture for SECONDS in the same window size, context request and
# pacing. Both leave their first second out. Prints each run, then per screen the medians:
# processor seconds per second (all threads), the ratio game / peer (median of the rounds'
# ratios), the same per step (processor milliseconds a step: steadier than per second on a
# loaded machine, where neither program keeps 60 steps a second), steps per second and peak
# resident memory. With BEFORE set to another build of
# tarnivel-bench-pacing (an earlier renderer), that one takes its turn too, and the figures show the
# game before and after.
# Usage: [BEFORE=HARNESS] bench/versus.sh BUILD_DIR [SECONDS] [ROUNDS]
#        (BUILD_DIR configured with -DTARNIVEL_BENCH=ON)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: bench/versus.sh BUILD_DIR [SECONDS] [ROUNDS]}" && pwd)
seconds=${2:-10}
rounds=${3:-3}
harness="$build/bench/tarnivel-bench-pacing"
for tool in "$harness" "$build/bench/tarnivel-bench-peer" "$build/bench/tarnivel-bench-peer-scenes" \
    "$build/tools/close-window/tarnivel-close-window"; do
    [ -x "$tool" ] || { echo "no $tool: build it first (see bench/README.md)" >&2; exit 2; }
done

source "$root/tools/virtual-display.sh" || exit 1
work=$(mktemp -d /tmp/tarnivel-versus-XXXXXX)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    stop_virtual_display
    rm -rf "$work"
}
trap cleanup EXIT

echo "The peer's pictures against the game's frames:"
mkdir -p "$work/scenes"
"$build/bench/tarnivel-bench-peer-scenes" "$work/scenes"
cp -r "$build/data" "$work/peer-data"

# Starts a program in the background (retrying when the busy X server turns it away) and sets
# pid and window.
start() {
    local name=$1
    shift
    window=
    for attempt in 1 2 3 4 5; do
        "$@" >"$work/stdout.txt" 2>"$work/stderr.txt" &
        pid=$!
        # Until the window shows, or the program ends.
        while [ -z "$window" ] && kill -0 "$pid" 2>/dev/null; do
            window=$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -n 1 || true)
            [ -n "$window" ] || sleep 0.1
        done
        [ -n "$window" ] && return 0
        wait "$pid" 2>/dev/null || true
        pid=
        grep -q 'Failed to open X11 display' "$work/stderr.txt" || break
        sleep 1
    done
    echo "the window of $name never showed" >&2
    cat "$work/stderr.txt" >&2
    exit 1
}

# One run of the game (the harness given, or ours) on a screen; writes "cpu steps peak" to
# result.txt.
game_on() {
    local screen=$1 harness=${2:-$harness} report="$work/report.txt" tenths=0
    rm -rf "$work/game-data" "$report" "$report.screen"
    cp -r "$build/data" "$work/game-data"
    start Tarnivel env -C "$work/game-data" "$harness" "$report" \
        "$([ "$screen" = shop ] && echo shop || echo stay)"
    # The screen shown, and "measuring" once its stay's steps count.
    now() { cat "$report.screen" 2>/dev/null || true; }
    if [ "$screen" != title ]; then
        # Start, once the title is there to be clicked.
        until [ -n "$(now)" ] || ! kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
        xdotool mousemove --window "$window" 400 162 click 1
    fi
    # SECONDS measured on the screen (a minute at most without: then the game has stopped). An
    # earlier harness says only the screen: its first second is waited out here.
    local counted="$screen measuring" wanted=$((seconds * 10)) end=$((SECONDS + 60))
    if ! grep -qa ' measuring' "$harness"; then
        counted=$screen
        wanted=$(((seconds + 1) * 10))
    fi
    while [ "$tenths" -lt "$wanted" ]; do
        if [ "$screen" = battle ] && [ "$(now)" != battle ] && [ "$(now)" != "battle measuring" ]; then
            xdotool key --window "$window" Right
            sleep 0.2
        elif [ "$screen" = battle ] && [ $((tenths % 20)) -eq 0 ]; then
            xdotool key --window "$window" Left
        fi
        if [ "$(now)" = "$counted" ]; then
            tenths=$((tenths + 1))
            end=$((SECONDS + 60))
        elif [ $SECONDS -ge $end ] || ! kill -0 "$pid" 2>/dev/null; then
            echo "the game never measured the screen $screen" >&2
            exit 1
        fi
        sleep 0.1
    done
    "$build/tools/close-window/tarnivel-close-window" "$window"
    wait "$pid" || true
    pid=
    awk -v s="$screen" '$1 == s { print $11, $5, $12 }' "$report" >"$work/result.txt"
}

# One run of the peer on a screen; writes "cpu steps peak" to result.txt.
peer_on() {
    local screen=$1
    env -C "$work/peer-data" "$build/bench/tarnivel-bench-peer" "$work/scenes/$screen.scene" \
        "$seconds" >"$work/peer.txt" 2>"$work/peer-err.txt" || { cat "$work/peer-err.txt" >&2; exit 1; }
    awk '{ print $3, $2, $4 }' "$work/peer.txt" >"$work/result.txt"
}

screens="title pet-care shop battle"
before=${BEFORE:+$(realpath "$BEFORE")}
[ -z "$before" ] || [ -x "$before" ] || { echo "no $before" >&2; exit 2; }
echo
echo "Runs of ${seconds} s (the first second of each left out):"
printf '%-9s %5s %-6s %8s %8s %8s\n' screen round who "cpu s/s" "steps/s" "peak MiB"
for round in $(seq "$rounds"); do
    for screen in $screens; do
        bc=0 bs=0 bp=0
        if [ -n "$before" ]; then
            game_on "$screen" "$before"
            read -r bc bs bp <"$work/result.txt"
            printf '%-9s %5d %-6s %8s %8s %8s\n' "$screen" "$round" before "$bc" "$bs" "$bp"
        fi
        game_on "$screen"
        read -r gc gs gp <"$work/result.txt"
        printf '%-9s %5d %-6s %8s %8s %8s\n' "$screen" "$round" game "$gc" "$gs" "$gp"
        peer_on "$screen"
        read -r pc ps pp <"$work/result.txt"
        printf '%-9s %5d %-6s %8s %8s %8s\n' "$screen" "$round" peer "$pc" "$ps" "$pp"
        echo "$screen $gc $pc $gs $ps $gp $pp $bc $bs $bp" >>"$work/runs.txt"
    done
done

echo
echo "Medians over ${rounds} rounds (ratios: the median of each round's ratio):"
if [ -n "$before" ]; then
    printf '%-9s %9s %9s %9s %9s %9s %9s %9s %9s %9s %9s %9s %9s %9s %9s\n' screen "before" \
        "game" "peer" "before/pr" "game/peer" "game/bef" "ms/st b/p" "ms/st g/p" "bef st/s" \
        "game st/s" "peer st/s" "bef MiB" "game MiB" "peer MiB"
else
    printf '%-9s %9s %9s %9s %9s %9s %9s %9s %9s\n' screen "game cpu" "peer cpu" "game/peer" \
        "ms/st g/p" "game st/s" "peer st/s" "game MiB" "peer MiB"
fi
for screen in $screens; do
    awk -v s="$screen" -v withBefore="${before:+1}" '
        function median(a, n,   i, j, t) {
            for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
            return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
        }
        $1 == s && $3 > 0 {
            n++; gc[n] = $2; pc[n] = $3; r[n] = $2 / $3; gs[n] = $4; ps[n] = $5; gp[n] = $6; pp[n] = $7
            bc[n] = $8; bs[n] = $9; bp[n] = $10; br[n] = $8 / $3; gb[n] = $8 > 0 ? $2 / $8 : 0
            sr[n] = ($2 / $4) / ($3 / $5); sb[n] = $9 > 0 ? ($8 / $9) / ($3 / $5) : 0
        }
        END {
            if (withBefore)
                printf "%-9s %9.3f %9.3f %9.3f %9.3f %9.3f %9.3f %9.3f %9.3f %9.3f %9.3f %9.3f %9.1f %9.1f %9.1f\n", s,
                    median(bc, n), median(gc, n), median(pc, n), median(br, n), median(r, n),
                    median(gb, n), median(sb, n), median(sr, n), median(bs, n), median(gs, n),
                    median(ps, n), median(bp, n), median(gp, n), median(pp, n)
            else
                printf "%-9s %9.3f %9.3f %9.3f %9.3f %9.3f %9.3f %9.1f %9.1f\n", s, median(gc, n),
                    median(pc, n), median(r, n), median(sr, n), median(gs, n), median(ps, n),
                    median(gp, n), median(pp, n)
        }
    ' "$work/runs.txt"
done
