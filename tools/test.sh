#!/usr/bin/env bash
# Builds Tarnivel and runs the whole test suite twice: a normal build, then one with
# AddressSanitizer (with LeakSanitizer) and UndefinedBehaviorSanitizer. Tests that draw need an
# X display; without one this starts a virtual one (Xvfb) for the run.
# Last, the fuzz targets of the parsers of outside input are built with clang and each is run
# for a bounded time (TARNIVEL_FUZZ_SECONDS, 10 by default) on its seed corpus. The longest
# end-to-end tests (a whole play, damaged data files, the monkey) run in the sanitizer build.
# Then the Windows package is built and tested under Wine (tools/test-windows.sh).
# Usage: tools/test.sh [--quick]   (--quick: the normal build only)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/deps.sh" test

source "$root/tools/virtual-display.sh"
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT

# Each stage says how long it took: CI has a time budget.
stage() { echo "== $1 (at ${SECONDS} s)"; }

run_suite() {
    local name=$1
    shift
    stage "$name build"
    cmake -S "$root" -B "$root/build/$name" "$@" >/dev/null
    cmake --build "$root/build/$name" -j "$(nproc)"
    stage "$name tests"
    (cd "$root/build/$name" && ctest --output-on-failure)
}

run_suite normal -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ "${1:-}" != "--quick" ]; then
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
    export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    run_suite sanitize -DCMAKE_BUILD_TYPE=Debug -DTARNIVEL_SANITIZE=ON

    stage "fuzz build"
    cmake -S "$root" -B "$root/build/fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTARNIVEL_FUZZ=ON \
        -DTARNIVEL_TESTS=OFF >/dev/null
    cmake --build "$root/build/fuzz" --target tarnivel-fuzz -j "$(nproc)"
    stage "fuzz"
    "$root/fuzz/run.sh" "$root/build/fuzz" "${TARNIVEL_FUZZ_SECONDS:-10}"

    stage "windows"
    "$root/tools/test-windows.sh" "$root/build/normal"
fi
stage "done"
echo "All tests passed."
