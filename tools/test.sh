#!/usr/bin/env bash
# Builds Tarnivel and runs the whole test suite twice: a normal build, then one with
# AddressSanitizer (with LeakSanitizer) and UndefinedBehaviorSanitizer, each with its preset of
# CMakePresets.json (configure, build and test). Tests that draw run on
# a virtual X display (Xvfb) of the run's own, 1024 by 768, even when DISPLAY is set, so that
# their input never reaches the desktop (TARNIVEL_USE_DISPLAY=1 uses DISPLAY instead). The
# normal suite runs with the GL driver's shader cache off, as on a machine that has never run
# the game. The normal build also builds the benchmarks, and its suite runs each of them once
# for a moment, so that none rots unseen (bench/bench_test.py).
# Last, the fuzz targets of the parsers of outside input are built with clang and each is run
# for a bounded time (TARNIVEL_FUZZ_SECONDS, 10 by default) on its seed corpus. The longest
# end-to-end tests (a whole play, damaged data files, the monkey) run in the sanitizer build.
# Then the Windows package is built and tested under Wine (tools/test-windows.sh).
# Each stage has a time limit; a failing run ends with one line that names the stage and what
# failed in it. Each stage's output is also kept in build/logs/. A stage runs in the terminal's
# foreground (sudo asks there for its password), and ^C ends the run and all it started (see
# tools/stage.sh).
# Usage: tools/test.sh [--quick]   (--quick: the normal build only)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
logs=$root/build/logs
mkdir -p "$logs"
jobs=$(nproc)

source "$root/tools/stage.sh"

# Every package the run needs, at its start: a password that sudo asks for is asked for once.
groups=(test)
[ "${1:-}" = "--quick" ] || groups+=(windows wine)
stage "packages" 1800 "$root/tools/deps.sh" "${groups[@]}"

source "$root/tools/virtual-display.sh" || exit 1
trap stop_virtual_display EXIT
echo "X display $DISPLAY: $(xdotool getdisplaygeometry | tr ' ' x)"

# The compilers run through ccache, whose cache (in ~/.cache/ccache) serves every clone on this
# machine: a warm run compiles only what changed, a new machine fills it once. Paths below the
# clone are hashed as relative ones, so that another clone's objects serve this one.
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# suite PRESET SECONDS_TO_BUILD SECONDS_TO_TEST [CMAKE_ARGUMENTS...]: configures and builds with
# the preset of that name (CMakePresets.json, in build/PRESET), then runs its test preset, which
# gives a test without a limit of its own 600 s.
suite() {
    local name=$1 build_limit=$2 test_limit=$3
    shift 3
    stage "$name build" "$build_limit" bash -c \
        'cd "$0" && cmake --preset "$1" "${@:3}" >/dev/null && cmake --build --preset "$1" -j "$2"' \
        "$root" "$name" "$jobs" "${launcher[@]}" "$@"
    stage "$name tests" "$test_limit" bash -c 'cd "$0" && ctest --preset "$1"' "$root" "$name"
}

# What a new machine sees: the normal test preset turns the shader cache off, so every shader is
# compiled from its source.
suite normal 2400 2400
if [ "${1:-}" != "--quick" ]; then
    # The sanitize test preset sets ASAN_OPTIONS with intercept_tls_get_addr=0: the runtime's own
    # record of dynamic TLS blocks, taken from the calls it intercepts, sometimes holds a bogus
    # block for one of the GL driver's libraries (seen as "DTLS 11 at 0xb5e-0x1800001c60" with
    # LSAN_OPTIONS=log_threads=1), and the leak check at exit then faults reading it ("Tracer
    # caught signal 11"), which fails a test that passed. Without that record the blocks are
    # still scanned: they are heap blocks that the thread's static TLS points to.
    suite sanitize 3600 3600
    suite fuzz 1800 1200 -DTARNIVEL_FUZZ_SECONDS="${TARNIVEL_FUZZ_SECONDS:-10}"

    stage "windows" 5400 "$root/tools/test-windows.sh" "$root/build/normal"
fi
echo "== done (at ${SECONDS} s)"
echo "All tests passed."
