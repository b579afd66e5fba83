#!/usr/bin/env bash
# Tests the Windows package under Wine on an X display (a virtual one when DISPLAY is unset):
# builds dist/tarnivel-windows.zip (tools/build-windows.sh), checks that the program in it needs
# no DLL beyond those Windows ships, runs the engine's unit tests built for Windows, then plays
# the unpacked game through the end-to-end harness and checks the Win32 clipboard against X's.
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
# No Mono or Gecko: nothing here needs them, and their installers would ask in a dialog.
export WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
    wineserver -k 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

say "building the package and the tests for Windows"
zip=$("$root/tools/build-windows.sh" --tests | tail -1)
tests_build=$root/build/windows

say "checking the package"
unpacked=$root/build/windows-unpacked
rm -rf "$unpacked" && mkdir -p "$unpacked"
python3 -m zipfile -e "$zip" "$unpacked"
game=$unpacked/tarnivel/data/tarnivel.exe
wanted=(data/tarnivel.exe Tarnivel.bat README.txt)
for file in "$root"/data/*; do wanted+=("data/${file##*/}"); done
wanted+=(HOW-TO-PLAY.md play/title.png play/icons/Food.png)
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

say "preparing Wine"
[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1
wine --version

say "running the unit tests under Wine"
wine "$tests_build/tests/windows/tarnivel-test-windows-units.exe"

say "building the harness"
if [ ! -f "$linux_build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$linux_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$linux_build" -j "$(nproc)" --target tarnivel-test-windows-game

say "playing the Windows game under Wine"
export TARNIVEL_WINDOWS_GAME=$game
export TARNIVEL_WINDOWS_TOOLS=$tests_build/tests/windows
export TARNIVEL_E2E_COMMAND="exec wine $game"
"$linux_build/tests/windows/tarnivel-test-windows-game"
say "done"
