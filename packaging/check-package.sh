#!/usr/bin/env bash
# Makes the packages of a build with CPack (a .tar.gz and a .deb) in a temporary folder and
# checks that each holds the launcher, the program, every file of data/, the desktop entry, the
# icons and the player's guide, and that the .deb depends on the libraries the program needs.
# Usage: packaging/check-package.sh CPACK BUILD_DIR
set -euo pipefail
cpack=$1
build=$2
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mktemp -d /tmp/tarnivel-package-XXXXXX)
trap 'rm -rf "$out"' EXIT

if ! "$cpack" --config "$build/CPackConfig.cmake" -B "$out" >"$out/log" 2>&1; then
    cat "$out/log"
    exit 1
fi
deb=$(echo "$out"/*.deb)
tgz=$(echo "$out"/*.tar.gz)

expected=(bin/tarnivel libexec/tarnivel/tarnivel share/applications/tarnivel.desktop
          share/doc/tarnivel/HOW-TO-PLAY.md share/doc/tarnivel/play/title.png)
for size in 32 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/tarnivel.png")
done
for file in "$root"/data/*; do
    expected+=("share/tarnivel/$(basename "$file")")
done

failed=0
check_listing() {
    local package=$1 top=$2 listing=$3
    for file in "${expected[@]}"; do
        if ! grep -qxF "$top/$file" <<<"$listing"; then
            echo "$(basename "$package") lacks $top/$file"
            failed=1
        fi
    done
}
check_listing "$deb" ./usr "$(dpkg-deb -c "$deb" | awk '{print $6}')"
check_listing "$tgz" "$(basename "$tgz" .tar.gz)" "$(tar -tzf "$tgz")"

depends=$(dpkg-deb -f "$deb" Depends)
# GL comes as libgl1 or, split by the GL vendor library, as libglx0 and libopengl0.
for library in libsfml-graphics libsfml-window libsfml-system libglew libglu1 'libgl1\|libglx0' \
               libx11 libstdc++6; do
    if ! grep -q "\b\($library\)" <<<"$depends"; then
        echo "$(basename "$deb") does not depend on $library: $depends"
        failed=1
    fi
done
[ $failed -eq 0 ] && echo "packages: $(basename "$deb") and $(basename "$tgz") hold all ${#expected[@]} files"
exit $failed
