#!/usr/bin/env bash
# Makes the packages of a build with CPack (a .tar.gz and a .deb) in a temporary folder and checks
# that each holds the launcher, the program, every file of the build's run folder, the desktop
# entry, the icons, the manual page, the player's guide, the licence as a Debian copyright file and
# the third-party notices, and no library; that the manual page reads with man; that the .deb
# depends on the libraries the program needs, names its maintainer and version, carries the
# changelog made from NEWS.md, and that lintian (when installed) finds no error and no hardening tag
# in it (a build made without hardening, with the sanitizers or unoptimised, is not asked for that).
# Then configures and packs again a second later, and checks that both packings come out byte for
# byte the same: they are dated by the release, not by the build.
# Usage: packaging/check-package.sh CPACK BUILD_DIR CMAKE [HARDENED: ON or OFF, ON by default]
set -euo pipefail
cpack=$1
build=$2
cmake=$3
hardened=${4:-ON}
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
          share/doc/tarnivel/HOW-TO-PLAY.md share/doc/tarnivel/play/title.png
          share/doc/tarnivel/copyright share/doc/tarnivel/THIRD-PARTY-NOTICES.txt
          share/man/man6/tarnivel.6.gz)
for size in 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/tarnivel.png")
done
for file in "$build"/data/*; do
    expected+=("share/tarnivel/$(basename "$file")")
done

failed=0
check_listing() {
    local package=$1 top=$2 listing=$3 file
    for file in "${expected[@]}"; do
        # Debian keeps games in /usr/games
        [[ $package == *.deb && $file == bin/tarnivel ]] && file=games/tarnivel
        if ! grep -qxF "$top/$file" <<<"$listing"; then
            echo "$(basename "$package") lacks $top/$file"
            failed=1
        fi
    done
}
check_listing "$deb" ./usr "$(dpkg-deb -c "$deb" | awk '{print $6}')"
check_listing "$tgz" "$(basename "$tgz" .tar.gz)" "$(tar -tzf "$tgz")"

mkdir "$out/deb" "$out/tgz"
dpkg-deb -x "$deb" "$out/deb"
tar -xzf "$tgz" -C "$out/tgz"
# LICENSE's permission and warranty text, as it stands from its first "Permission" line
licence=$(sed -n '/^Permission/,$p' "$root/LICENSE")
for tree in "$out/deb/usr" "$out/tgz/$(basename "$tgz" .tar.gz)"; do
    name=$(basename "$deb"); [ "$tree" = "$out/deb/usr" ] || name=$(basename "$tgz")
    if [ -n "$(find "$tree" -name '*.so*' -o -name '*.a')" ]; then
        echo "$name carries a library: $(find "$tree" -name '*.so*' -o -name '*.a')"
        failed=1
    fi
    copyright="$tree/share/doc/tarnivel/copyright"
    if [ -f "$copyright" ]; then
        # a machine-readable copyright file whose last licence paragraph is LICENSE's text
        body=$(awk '/^License: Expat$/ { body = ""; next } { body = body $0 "\n" }
                    END { printf "%s", body }' "$copyright" | sed 's/^ //; s/^\.$//')
        if [ "$(head -1 "$copyright")" != \
             "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
           ! grep -qx "Copyright: 2026 the Tarnivel developers" "$copyright" ||
           [ "$body" != "$licence" ]; then
            echo "$name: share/doc/tarnivel/copyright does not give LICENSE:"
            cat "$copyright"
            failed=1
        fi
    fi
    notices="$tree/share/doc/tarnivel/THIRD-PARTY-NOTICES.txt"
    if [ -f "$notices" ]; then
        for notice in "glm, " "Permission is hereby granted" "SFML, " \
                      "This software is provided 'as-is'"; do
            if ! grep -qF "$notice" "$notices"; then
                echo "$name: THIRD-PARTY-NOTICES.txt lacks \"$notice\""
                failed=1
            fi
        done
    fi
    page="$tree/share/man/man6/tarnivel.6.gz"
    if [ -f "$page" ]; then
        shown=$(MANWIDTH=80 man --warnings -l "$page" 2>&1)
        for section in NAME SYNOPSIS DESCRIPTION KEYS FILES "EXIT STATUS"; do
            if ! grep -qx "$section" <<<"$shown"; then
                echo "$name: man -l shows no section $section in tarnivel(6):"
                echo "$shown"
                failed=1
            fi
        done
        if grep -q "warning" <<<"$shown"; then
            echo "$name: man warns about tarnivel(6): $shown"
            failed=1
        fi
    fi
done

version=$(sed -n 's/^project(Tarnivel VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
for field in "Version: $version" "Maintainer: Tarnivel developers <tarnivel@tarnivel.invalid>"; do
    if [ "$(dpkg-deb -f "$deb" "${field%%: *}")" != "${field#*: }" ]; then
        echo "$(basename "$deb"): ${field%%: *} is $(dpkg-deb -f "$deb" "${field%%: *}")"
        failed=1
    fi
done
if command -v lintian >/dev/null; then
    # Its warnings and notes are allowed, but for the hardening ones (notes); an error fails.
    if ! lintian --display-info --fail-on error "$deb" >"$out/lintian" 2>&1; then
        echo "lintian finds errors in $(basename "$deb"):"
        cat "$out/lintian"
        failed=1
    elif [ "$hardened" = ON ] && grep -q "hardening-" "$out/lintian"; then
        echo "lintian finds the program in $(basename "$deb") not hardened:"
        cat "$out/lintian"
        failed=1
    fi
else
    echo "lintian is not installed: not run"
fi

# The launcher hands its arguments on: the unpacked archive's tells the project's version.
said=$("$out/tgz/$(basename "$tgz" .tar.gz)/bin/tarnivel" --version 2>&1 || true)
if [ "$said" != "tarnivel $version" ]; then
    echo "$(basename "$tgz"): bin/tarnivel --version says \"$said\", not \"tarnivel $version\""
    failed=1
fi

# The changelog: NEWS.md's versions, the newest first, dated by their release.
changelog=$(zcat "$out/deb/usr/share/doc/tarnivel/changelog.gz" 2>/dev/null || true)
released=$(sed -n "s/^## $version, \([0-9-]*\)\$/\1/p" "$root/NEWS.md")
if [ "$(head -1 <<<"$changelog")" != "tarnivel ($version) unstable; urgency=medium" ] ||
   [ -z "$released" ] ||
   ! grep -q "^ -- .*  $(date -u -d "$released 12:00" '+%a, %d %b %Y %H:%M:%S +0000')\$" \
       <<<"$changelog"; then
    echo "$(basename "$deb"): the changelog does not give NEWS.md's $version of $released:"
    echo "$changelog"
    failed=1
fi

# A second packing, as another build of the same source would make it: configured again in a
# later second, which writes the generated documents anew.
packed=$(date +%s)
while [ "$(date +%s)" -le "$packed" ]; do sleep 0.1; done
"$cmake" "$build" >"$out/configure.log" 2>&1 || { cat "$out/configure.log"; exit 1; }
mkdir "$out/again"
if ! "$cpack" --config "$build/CPackConfig.cmake" -B "$out/again" >"$out/again/log" 2>&1; then
    cat "$out/again/log"
    exit 1
fi
for package in "$deb" "$tgz"; do
    if ! cmp -s "$package" "$out/again/$(basename "$package")"; then
        echo "$(basename "$package") differs between two packings of one source"
        failed=1
    fi
done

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
