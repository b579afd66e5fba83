#!/usr/bin/env bash
# Builds Tarnivel and runs the whole test suite twice: a normal build, then one with
# AddressSanitizer (with LeakSanitizer) and UndefinedBehaviorSanitizer. Tests that draw need an
# X display; without one this starts a virtual one (Xvfb) for the run.
# Usage: tools/test.sh [--quick]   (--quick: the normal build only)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/deps.sh" test

xvfb_pid=
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
    for n in $(seq 90 140); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
    done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
fi

run_suite() {
    local name=$1
    shift
    echo "== $name build"
    cmake -S "$root" -B "$root/build/$name" "$@" >/dev/null
    cmake --build "$root/build/$name" -j "$(nproc)"
    echo "== $name tests"
    (cd "$root/build/$name" && ctest --output-on-failure)
}

run_suite normal -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ "${1:-}" != "--quick" ]; then
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
    export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    run_suite sanitize -DCMAKE_BUILD_TYPE=Debug -DTARNIVEL_SANITIZE=ON
fi
echo "All tests passed."
