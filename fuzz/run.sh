#!/usr/bin/env bash
# Runs every fuzz target for a bounded time on a copy of its seed corpus. Fails on the first
# crash, hang (an input that takes longer than the timeout), leak or sanitizer report; the input
# that did it is left in the output folder as crash-*, timeout-* or leak-*.
# Usage: fuzz/run.sh BUILD_DIR [SECONDS_PER_TARGET]
set -euo pipefail
build=$1
seconds=${2:-20}
root=$(cd "$(dirname "$0")" && pwd)
out=$build/fuzz/findings
mkdir -p "$out"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for seeds in "$root"/corpus/*/; do
    name=$(basename "$seeds")
    corpus=$(mktemp -d)
    echo "== fuzz $name (${seconds} s)"
    # New inputs go to the scratch folder; the seeds in the repository stay as they are.
    if ! "$build/fuzz/tarnivel-fuzz-${name//_/-}" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
        -max_len=4096 -print_final_stats=1 -artifact_prefix="$out/$name-" \
        "$corpus" "$seeds" >"$out/$name.log" 2>&1; then
        tail -n 60 "$out/$name.log"
        rm -rf "$corpus"
        echo "fuzz $name failed; the input is in $out" >&2
        exit 1
    fi
    grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$out/$name.log" | tail -n 2 || true
    rm -rf "$corpus"
done
