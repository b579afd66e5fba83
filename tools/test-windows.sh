#!/usr/bin/env bash
# Tests the Windows packages under Wine on an X display (a virtual one when DISPLAY is unset):
# builds dist/tarnivel-VERSION-windows-setup.exe, dist/tarnivel-VERSION-windows.zip and the
# engine's package dist/tarnivel-engine-VERSION-windows.zip (tools/build-windows.sh), unpacks
# the zips into folders with a space in their names, checks that the program in the game's needs
# no DLL beyond those Windows ships, that it is a GUI program with its icon and version and that
# the notices of every library linked into it, or carried by the engine's package, are there,
# runs the engine's unit tests built for Windows; installs the game silently with the installer
# and checks the files (the zip's), the Start-menu shortcut and the "Installed apps" entry; then
# plays the unpacked game through the end-to-end harness (which also starts the installed game
# from its shortcut) and checks the Win32 clipboard against X's; builds every example against
# the unpacked engine package and plays it as on Linux; installs and uninstalls while the
# installed game runs; last uninstalls and checks that no file and no registry key of the game
# is left.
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
    source "$root/tools/virtual-display.sh" || exit 1
fi
export WINEPREFIX=$root/build/wine-prefix WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko: nothing here needs them, and their installers would ask in a dialog. No
# menu entries or file associations written into the home folder either.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
cleanup() {
    wineserver -k 2>/dev/null || true
    [ -z "$xvfb_pid" ] || stop_virtual_display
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
built=$("$root/tools/build-windows.sh" --tests | tail -3)
installer=$(sed -n 1p <<<"$built")
zip=$(sed -n 2p <<<"$built")
engine_zip=$(sed -n 3p <<<"$built")
tests_build=$root/build/windows
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$tests_build/CMakeCache.txt")

say "checking the package"
[ "${zip##*/}" = "tarnivel-$version-windows.zip" ] ||
    { echo "the package is named ${zip##*/}, not tarnivel-$version-windows.zip" >&2; exit 1; }
[ "${installer##*/}" = "tarnivel-$version-windows-setup.exe" ] ||
    { echo "the installer is named ${installer##*/}, not tarnivel-$version-windows-setup.exe" >&2
      exit 1; }
# A folder with a space in its name, as "Program Files" or a user's name may have.
unpacked="$root/build/windows unpacked"
rm -rf "$unpacked" && mkdir -p "$unpacked"
python3 -m zipfile -e "$zip" "$unpacked"
game=$unpacked/tarnivel/data/tarnivel.exe
wanted=(data/tarnivel.exe Tarnivel.bat README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt)
for file in "$root"/engine/data/* "$root"/game/data/*; do wanted+=("data/${file##*/}"); done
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
libraries=$("$root/tools/build-windows.sh" --deps-only)
python3 "$root/game/tests/windows/check_package.py" "$unpacked/tarnivel" "$tests_build/tarnivel.map" \
    "$libraries" "$root" "$version"

say "checking the engine's package"
[ "${engine_zip##*/}" = "tarnivel-engine-$version-windows.zip" ] ||
    { echo "the engine's package is named ${engine_zip##*/}" >&2; exit 1; }
engine_unpacked="$root/build/windows engine unpacked"
rm -rf "$engine_unpacked" && mkdir -p "$engine_unpacked"
python3 -m zipfile -e "$engine_zip" "$engine_unpacked"
engine=$engine_unpacked/tarnivel-engine-$version-windows
# What a game's build takes from it besides the libraries.
for file in cmake/mingw-w64-x86_64.cmake lib/cmake/Tarnivel/TarnivelConfig.cmake \
            lib/cmake/Tarnivel/TarnivelWindows.cmake lib/libtarnivel_engine.a \
            include/tarnivel/app/Program.h share/tarnivel-engine/Vert.shader; do
    [ -f "$engine/$file" ] || { echo "the engine's package lacks $file" >&2; exit 1; }
done
python3 "$root/game/tests/windows/check_package.py" --engine "$engine" "$libraries" "$root"
# Found by a build for Linux, the package names the toolchain file to use.
misused=$(mktemp -d)
said=$(cmake -S "$root/examples/hello" -B "$misused" -DCMAKE_PREFIX_PATH="$engine" 2>&1 || true)
rm -rf "$misused"
wanted="is built for Windows, and this build is for Linux: configure with"
wanted+=" -DCMAKE_TOOLCHAIN_FILE=$engine/cmake/mingw-w64-x86_64.cmake"
grep -qF "$wanted" <<<"$(tr -s ' \n' ' ' <<<"$said")" ||
    { echo "configured for Linux, the engine's package for Windows said:" >&2; echo "$said" >&2
      exit 1; }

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
# The test preset runs them with Wine, the build's emulator, in the Wine prefix set above.
(cd "$root" && limited 900 "the unit tests under Wine (ctest --preset windows)" \
    ctest --preset windows)

say "installing the game with its installer, silently"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarnivel'
# Wine's answer, without its line end.
windows() { limited 120 "wine $1" wine "$@" 2>/dev/null | tr -d '\r'; }
local_folder=$(windows cmd /c 'echo %LOCALAPPDATA%')
installed_windows="$local_folder\Programs\Tarnivel"
installed=$(winepath -u "$installed_windows" 2>/dev/null)
shortcut_windows="$(windows cmd /c 'echo %APPDATA%')\Microsoft\Windows\Start Menu\Programs\Tarnivel.lnk"
shortcut=$(winepath -u "$shortcut_windows" 2>/dev/null)
# What a stopped run may have left.
rm -rf "$installed" "$shortcut"
windows reg delete "$uninstall_key" /f >/dev/null || true
limited 300 "the installer (/S)" wine "$installer" /S
# The zip's files and the uninstaller, nothing else.
diff <(cd "$unpacked/tarnivel" && find . -type f | sort) \
     <(cd "$installed" && find . -type f ! -path ./Uninstall.exe | sort) >&2 ||
    { echo "the installed files are not the zip's" >&2; exit 1; }
[ -f "$installed/Uninstall.exe" ] || { echo "no uninstaller in $installed" >&2; exit 1; }
# The entry of "Installed apps".
entry=$(windows reg query "$uninstall_key")
for value in "DisplayName    REG_SZ    Tarnivel" "DisplayVersion    REG_SZ    $version" \
             "DisplayIcon    REG_SZ    $installed_windows\data\tarnivel.exe,0" \
             "UninstallString    REG_SZ    \"$installed_windows\Uninstall.exe\"" \
             "QuietUninstallString    REG_SZ    \"$installed_windows\Uninstall.exe\" /S" \
             "InstallLocation    REG_SZ    $installed_windows"; do
    grep -qF "    $value" <<<"$entry" ||
        { echo "the Installed apps entry lacks \"$value\":" >&2; echo "$entry" >&2; exit 1; }
done
# The Start-menu shortcut starts the program in its data folder, with its icon.
link=$(limited 120 "the shortcut probe" wine "$tests_build/game/tests/windows/tarnivel-shortcut-probe.exe" \
       "$shortcut_windows" | tr -d '\r')
expected_link="target: $installed_windows\data\tarnivel.exe
folder: $installed_windows\data
icon: $installed_windows\data\tarnivel.exe,0"
[ "$link" = "$expected_link" ] ||
    { echo "the shortcut reads:" >&2; echo "$link" >&2; echo "not:" >&2;
      echo "$expected_link" >&2; exit 1; }

say "building the harness"
if [ ! -f "$linux_build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$linux_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# The start-up tests that it shares with Linux run the Linux game for their display faults.
cmake --build "$linux_build" -j "$(nproc)" --target tarnivel-test-windows-game tarnivel \
    tarnivel-test-examples

say "playing the Windows game under Wine"
export TARNIVEL_WINDOWS_GAME=$game
export TARNIVEL_WINDOWS_TOOLS=$tests_build/game/tests/windows
export TARNIVEL_E2E_COMMAND="exec wine '$game'"
# Each program that the harness starts under Wine has its own limit in the test that waits
# for it; this one is for the harness as a whole.
export TARNIVEL_WINDOWS_SHORTCUT=$shortcut_windows
limited 1800 "the Windows game's tests (tarnivel-test-windows-game)" \
    "$linux_build/game/tests/windows/tarnivel-test-windows-game"

say "building the examples on the engine's package and playing them under Wine"
# The examples' tests of Linux, each example built for Windows with only the package and its
# toolchain file named, and started under Wine.
limited 1800 "the examples under Wine (tarnivel-test-examples)" \
    env -u TARNIVEL_E2E_COMMAND TARNIVEL_WINDOWS_ENGINE="$engine" \
    "$linux_build/examples/tests/tarnivel-test-examples"

say "installing and uninstalling while the game runs"
source "$root/game/tests/windows/running-game.sh"

say "uninstalling the game, silently"
# The uninstaller runs a copy of itself from the temporary folder, and ends at once: wait for
# every Wine program to end.
limited 300 "the uninstaller (/S)" wine "$installed_windows\Uninstall.exe" /S
limited 300 "the uninstaller's copy" wineserver -w
left=$( { [ -e "$installed" ] && find "$installed"; [ -e "$shortcut" ] && echo "$shortcut"; } || true)
[ -z "$left" ] || { echo "the uninstaller left behind:" >&2; echo "$left" >&2; exit 1; }
# Wine keeps the registry in these files, written when its server has ended.
if grep -il tarnivel "$WINEPREFIX/user.reg" "$WINEPREFIX/system.reg" >/dev/null; then
    echo "the uninstaller left registry entries behind:" >&2
    grep -i -B3 tarnivel "$WINEPREFIX/user.reg" "$WINEPREFIX/system.reg" >&2
    exit 1
fi
say "done"
