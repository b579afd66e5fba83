#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Tarnivel need, when missing.
# It waits while another install holds the package manager's lock, finishes an install left
# half done, and asks nothing (a changed configuration file stays as it is).
# Usage: tools/deps.sh [--list] GROUP...   (game, test, windows: the Windows cross-build, wine:
#        running the Windows build's tests; --list prints the groups' packages, one a line, and
#        installs nothing)
set -euo pipefail

# Python 3: configure runs it (the release's date, from NEWS.md).
game_packages=(build-essential cmake pkg-config python3 libsfml-dev libglew-dev libglm-dev
               libglu1-mesa-dev libx11-dev libgl1-mesa-dri)
test_packages=("${game_packages[@]}" libgtest-dev libbenchmark-dev xvfb xauth xdotool
               imagemagick x11-utils xclip libxfixes-dev python3 clang clang-format libclang-rt-14-dev g++-mingw-w64-x86-64
               man-db lintian doxygen ccache)
windows_packages=(cmake make dpkg-dev xz-utils python3 python3-markdown libglm-dev libopenal-dev
                  nsis gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64)
wine_packages=(wine wine64 xclip)

list=
[ "${1:-}" = --list ] && { list=1; shift; }
[ $# -gt 0 ] || { echo "usage: $0 [--list] game|test|windows|wine..." >&2; exit 2; }
wanted=()
for group in "$@"; do
    case "$group" in
    game) wanted+=("${game_packages[@]}") ;;
    test) wanted+=("${test_packages[@]}") ;;
    windows) wanted+=("${windows_packages[@]}") ;;
    wine) wanted+=("${wine_packages[@]}") ;;
    *) echo "usage: $0 [--list] game|test|windows|wine..." >&2; exit 2 ;;
    esac
done
if [ -n "$list" ]; then
    printf '%s\n' "${wanted[@]}" | sort -u
    exit 0
fi

missing=()
for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

source "$(dirname "$0")/package-manager.sh"
as_root_or_say "installing ${missing[*]}" \
    "apt-get update && apt-get install --no-install-recommends ${missing[*]}"
echo "Installing: ${missing[*]}"
# An install that an earlier run left half done is finished first.
package_manager dpkg --configure -a --force-confdef --force-confold
package_manager apt-get update -qq
package_manager apt-get install -y -qq --no-install-recommends "${keep_configuration[@]}" \
    "${missing[@]}"
