#!/usr/bin/env bash
# Tests the Windows package under Wine on an X display (a virtual one when DISPLAY is unset):
# builds dist/tarnivel-VERSION-windows.zip (tools/build-windows.sh), unpacks it into a folder
# with a space in its name, checks that the program in it needs no DLL beyond those Windows
# ships, that it is a GUI program with its icon and version and that the notices of every
# library linked into it are there, runs the engine's unit tests built for Windows, then plays
# the unpacked game through the end-to-end harness and checks the Win32 clipboard against X's.
# Every Wine program runs with a time limit that names it when it runs out.
# Usage: tools/test-windows.sh [LINUX_BUILD_DIR]   (the harness is built there; default
#                                                  build/normal, configured when missing)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
linux_build=${1:-$root/build/normal}
started=$SECONDS
say() { echo "test-windows: $* (at $((SECONDS - started)) s)"; }

"$root/tools/deps.sh" test wine

xvfb_pid=""
if [ -z "${DISPLAY:-}" ]; then
    source "$root/tools/virtual-display.sh"
fi
export WINEPREFIX=$root/build/wine-prefix WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko: nothing here needs them, and their installers would ask in a dialog. No
# menu entries or file associations written into the home folder either.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
cleanup() {
    wineserver -k 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

# Runs a command with a time limit; when that runs out, ends it and says what ran out.
limited() {
    local seconds=$1 what=$2 status=0
    shift 2
    # In the foreground of the stage: ^C reaches the program, and nothing of it outlives the
    # stage (a program out of time is ended alone; the cleanup ends what Wine left).
    timeout --foreground --kill-after=20 "$seconds" "$@" || status=$?
    if [ $status -eq 124 ] || [ $status -eq 137 ]; then
        echo "test-windows: $what did not end within $seconds s" >&2
    fi
    return $status
}

say "building the package and the tests for Windows"
zip=$("$root/tools/build-windows.sh" --tests | tail -1)
tests_build=$root/build/windows
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$tests_build/CMakeCache.txt")

say "checking the package"
[ "${zip##*/}" = "tarnivel-$version-windows.zip" ] ||
    { echo "the package is named ${zip##*/}, not tarnivel-$version-windows.zip" >&2; exit 1; }
# A folder with a space in its name, as "Program Files" or a user's name may have.
unpacked="$root/build/windows unpacked"
rm -rf "$unpacked" && mkdir -p "$unpacked"
python3 -m zipfile -e "$zip" "$unpacked"
game=$unpacked/tarnivel/data/tarnivel.exe
wanted=(data/tarnivel.exe Tarnivel.bat README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt)
for file in "$root"/data/*; do wanted+=("data/${file##*/}"); done
wanted+=(HOW-TO-PLAY.html play/title.png play/icons/Food.png)
for file in "${wanted[@]}"; do
    [ -f "$unpacked/tarnivel/$file" ] || { echo "the package lacks $file" >&2; exit 1; }
done
# Every DLL that the program imports must come with Windows itself. OpenAL's is loaded only
# when sound is first used, and so is not among them.
windows_dlls='^(kernel32|user32|gdi32|opengl32|glu32|winmm|ws2_32|msvcrt|advapi32|shell32|ole32)\.dll$'
imports=$(x86_64-w64-mingw32-objdump -p "$game" | awk '/DLL Name:/ { print tolower($3) }')
echo "tarnivel.exe imports:" $imports
for dll in $imports; do
    [[ $dll =~ $windows_dlls ]] || { echo "tarnivel.exe needs $dll" >&2; exit 1; }
done
# The program's subsystem, icon and version, and the notices of what the linker put in it.
python3 "$root/tests/windows/check_package.py" "$unpacked/tarnivel" "$tests_build/tarnivel.map" \
    "$("$root/tools/build-windows.sh" --deps-only)" "$root" "$version"

say "preparing Wine"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    limited 600 "wineboot (making the Wine prefix)" wineboot -i >/dev/null 2>&1
fi
# A crash ends the program with a backtrace on standard error, rather than opening a dialog
# that waits for a click on a display no one looks at.
limited 120 "wine reg" wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog \
    /t REG_DWORD /d 0 /f >/dev/null
wine --version

say "running the unit tests under Wine"
limited 900 "the unit tests under Wine (tarnivel-test-windows-units.exe)" \
    wine "$tests_build/tests/windows/tarnivel-test-windows-units.exe"

say "building the harness"
if [ ! -f "$linux_build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$linux_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# The start-up tests that it shares with Linux run the Linux game for their display faults.
cmake --build "$linux_build" -j "$(nproc)" --target tarnivel-test-windows-game tarnivel

say "playing the Windows game under Wine"
export TARNIVEL_WINDOWS_GAME=$game
export TARNIVEL_WINDOWS_TOOLS=$tests_build/tests/windows
export TARNIVEL_E2E_COMMAND="exec wine '$game'"
# Each program that the harness starts under Wine has its own limit in the test that waits
# for it; this one is for the harness as a whole.
limited 1800 "the Windows game's tests (tarnivel-test-windows-game)" \
    "$linux_build/tests/windows/tarnivel-test-windows-game"
say "done"
