#!/usr/bin/env bash
# Builds Tarnivel and runs the whole test suite twice: a normal build, then one with
# AddressSanitizer (with LeakSanitizer) and UndefinedBehaviorSanitizer. Tests that draw run on
# a virtual X display (Xvfb) of the run's own, 1024 by 768, even when DISPLAY is set, so that
# their input never reaches the desktop (TARNIVEL_USE_DISPLAY=1 uses DISPLAY instead). The
# normal suite runs with the GL driver's shader cache off, as on a machine that has never run
# the game.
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

source "$root/tools/virtual-display.sh"
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
echo "X display $DISPLAY: $(xdotool getdisplaygeometry | tr ' ' x)"

# suite NAME SECONDS_TO_BUILD SECONDS_TO_TEST CMAKE_ARGUMENTS...
suite() {
    local name=$1 build_limit=$2 test_limit=$3 build=$root/build/$1
    shift 3
    stage "$name build" "$build_limit" bash -c \
        'cmake -S "$0" -B "$1" "${@:3}" >/dev/null && cmake --build "$1" -j "$2"' \
        "$root" "$build" "$jobs" "$@"
    # A test without a limit of its own gets 600 s.
    stage "$name tests" "$test_limit" ctest --test-dir "$build" --output-on-failure --timeout 600
}

# What a new machine sees: every shader compiled from its source.
MESA_SHADER_CACHE_DISABLE=true suite normal 2400 2400 -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ "${1:-}" != "--quick" ]; then
    # intercept_tls_get_addr=0: the runtime's own record of dynamic TLS blocks, taken from the
    # calls it intercepts, sometimes holds a bogus block for one of the GL driver's libraries
    # (seen as "DTLS 11 at 0xb5e-0x1800001c60" with LSAN_OPTIONS=log_threads=1), and the leak
    # check at exit then faults reading it ("Tracer caught signal 11"), which fails a test that
    # passed. Without that record the blocks are still scanned: they are heap blocks that the
    # thread's static TLS points to.
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0
    export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    suite sanitize 3600 3600 -DCMAKE_BUILD_TYPE=Debug -DTARNIVEL_SANITIZE=ON

    stage "fuzz build" 1800 bash -c \
        'cmake -S "$0" -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
             -DCMAKE_CXX_COMPILER=clang++ -DTARNIVEL_FUZZ=ON -DTARNIVEL_TESTS=OFF >/dev/null &&
         cmake --build "$1" --target tarnivel-fuzz -j "$2"' "$root" "$root/build/fuzz" "$jobs"
    stage "fuzz" 1200 "$root/fuzz/run.sh" "$root/build/fuzz" "${TARNIVEL_FUZZ_SECONDS:-10}"

    stage "windows" 5400 "$root/tools/test-windows.sh" "$root/build/normal"
fi
echo "== done (at ${SECONDS} s)"
echo "All tests passed."
