#!/usr/bin/env bash
# Builds the Windows packages of Tarnivel on this Debian machine, with CMake and CPack
# (packaging/Windows.cmake): dist/tarnivel-VERSION-windows-setup.exe, an installer for one user
# without administrator rights, and dist/tarnivel-VERSION-windows.zip, both with tarnivel.exe
# (64-bit, a GUI program with the pet's icon, linked statically: it needs no DLL that Windows
# does not ship), the data/ folder it reads, Tarnivel.bat that starts it there, a short text on
# how to start it and what is new, the licence, the notices of the libraries in the program and
# the player's guide as a web page with its pictures; and dist/tarnivel-engine-VERSION-windows.zip,
# the engine's package for building games for Windows. This script does what CMake cannot: the
# libraries from Debian's sources, with their cache.
#
# The libraries the game uses are built for Windows from Debian's own source packages by the
# recipe in tools/windows/libraries.sh, once, into a cache folder outside the clone that later
# runs reuse. An entry's name is a digest of what decides the libraries: the recipe, the
# toolchain file, the versions of the cross compilers and of the source packages. A warm run
# reads only the local package lists and does not reach the archive; the entries used last are
# kept, older ones removed.
#
# Usage: tools/build-windows.sh [--deps-only | --tests]
#   --deps-only  only the libraries; prints the folder they are in
#   --tests      also the test programs for Windows, in build/windows/game/tests/windows
# Environment: TARNIVEL_WINDOWS_CACHE  the cache folder (default /var/cache/tarnivel-windows
#                                      when writable, else ~/.cache/tarnivel-windows)
# Prints the paths of the installer, the zip and the engine's package, last.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
toolchain=$root/cmake/mingw-w64-x86_64.cmake
jobs=$(nproc)

say() { echo "build-windows: $*" >&2; }

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
source "$root/tools/package-manager.sh"
source "$root/tools/windows-cache.sh"
as_root=("${sudo[@]}")

# What the libraries are made from and how: the recipe, and from it the list of source packages.
recipe=$root/tools/windows/libraries.sh
source "$recipe"

# apt-get source needs deb-src entries. Ours mirror the deb entries that the machine already has
# (same addresses, suites, components and keys, whatever the host: Debian's archive, a mirror or
# a proxy), in a file of our own.
ensure_source_lists() {
    local list=/etc/apt/sources.list.d/tarnivel-deb-src
    if [ ! -f "$list.sources" ] && [ ! -f "$list.list" ]; then
        say "adding deb-src entries beside the deb ones ($list.sources or .list)"
        local tmp file
        tmp=$(mktemp -d)
        # Stanzas of the deb822 files (debian.sources and the like) that offer binary packages.
        for file in /etc/apt/sources.list.d/*.sources; do
            [ -f "$file" ] || continue
            awk 'BEGIN { RS = ""; ORS = "\n\n" }
                 /(^|\n)Types:[^\n]*deb([ \t]|\n|$)/ && !/(^|\n)Enabled:[ \t]*no/ {
                     sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' \
                "$file" >>"$tmp/sources"
        done
        # One-line entries of sources.list files.
        for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
            [ -f "$file" ] || continue
            awk '$1 == "deb" { $1 = "deb-src"; print }' "$file" >>"$tmp/list"
        done
        [ -s "$tmp/sources" ] && "${sudo[@]}" cp "$tmp/sources" "$list.sources"
        [ -s "$tmp/list" ] && "${sudo[@]}" cp "$tmp/list" "$list.list"
        rm -rf "$tmp"
    fi
    package_manager apt-get update -qq
}

# The newest version of a source package that the lists on this machine offer (none without
# deb-src entries); reads only the local lists.
source_version() {
    apt-cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/ { print $2 }' |
        sort -V | tail -1
}

# The cache key, in two halves. What is on this machine: the recipe, the toolchain file and the
# versions of the cross compilers and the other packages the recipe uses. And the versions of
# the source packages, as the local lists give them.
local_key() {
    {
        cat "$recipe" "$toolchain"
        dpkg-query -W -f='${Package} ${Version}\n' "${library_tools[@]}"
        x86_64-w64-mingw32-gcc-posix -dumpfullversion
    } | sha256sum | cut -c1-12
}
sources_key() {
    local package version
    for package in "${library_sources[@]}"; do
        version=$(source_version "$package")
        [ -n "$version" ] || return 1
        echo "$package $version"
    done | sha256sum | cut -c1-12
}

"$root/tools/deps.sh" windows >&2

if [ -z "${TARNIVEL_WINDOWS_CACHE:-}" ]; then
    TARNIVEL_WINDOWS_CACHE=/var/cache/tarnivel-windows
    mkdir -p "$TARNIVEL_WINDOWS_CACHE" 2>/dev/null && [ -w "$TARNIVEL_WINDOWS_CACHE" ] ||
        TARNIVEL_WINDOWS_CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/tarnivel-windows
fi
mkdir -p "$TARNIVEL_WINDOWS_CACHE"

# Fetches the sources and builds the libraries into the cache entry $deps.
build_dependencies() {
    local started=$SECONDS package work=$TARNIVEL_WINDOWS_CACHE/work-$$
    mkdir -p "$work/src"
    for package in "${library_sources[@]}"; do
        say "fetching the source of $package"
        mkdir -p "$work/src/$package"
        (cd "$work/src/$package" &&
            apt-get source -qq --only-source "$package=$(source_version "$package")" \
                >"$work/src/$package.log" 2>&1) || { cat "$work/src/$package.log" >&2; return 1; }
        source_version "$package" >"$work/src/$package.version"
    done
    build_libraries "$work/src" "$work/build" "$deps.partial" "$toolchain" "$jobs"
    for package in "${library_sources[@]}"; do
        echo "$package $(cat "$work/src/$package.version")"
    done >"$deps.partial/sources"
    rm -rf "$work"
    mv "$deps.partial" "$deps"
    say "libraries built in $((SECONDS - started)) s into $deps"
}

# One build of the libraries at a time on this machine; a second run waits for the first's.
exec 9>"$TARNIVEL_WINDOWS_CACHE/lock"
flock 9
mine=libs-$(local_key)
deps=""
if key=$(sources_key); then
    [ -d "$TARNIVEL_WINDOWS_CACHE/$mine-$key" ] && deps=$TARNIVEL_WINDOWS_CACHE/$mine-$key
else
    # No source lists here (never added, or cleaned away): the newest entry built by this
    # recipe with these compilers will do, without reaching the archive.
    newest=$(ls -1dt "$TARNIVEL_WINDOWS_CACHE/$mine"-* 2>/dev/null | head -1 || true)
    [ -n "$newest" ] && [ -f "$newest/sources" ] && deps=$newest
fi
if [ -z "$deps" ]; then
    # A build: only now is the archive reached, for fresh lists and the sources.
    ensure_source_lists
    key=$(sources_key) || { say "the archive offers no source of ${library_sources[*]}"; exit 1; }
    deps=$TARNIVEL_WINDOWS_CACHE/$mine-$key
    if [ ! -d "$deps" ]; then
        # What a stopped build left behind.
        rm -rf "$TARNIVEL_WINDOWS_CACHE"/work-* "$TARNIVEL_WINDOWS_CACHE"/*.partial
        build_dependencies
    fi
fi
# The entries used last are kept, the others (older recipes, compilers or sources) removed.
touch "$deps"
prune_windows_cache "$TARNIVEL_WINDOWS_CACHE"
flock -u 9
export TARNIVEL_WINDOWS_DEPS=$deps
[ "${1:-}" = "--deps-only" ] && { echo "$deps"; exit 0; }

# Configures the game's CMake project for Windows with the preset "windows" (CMakePresets.json:
# the mingw toolchain, Wine to run its tests), in build/windows.
configure_windows() {
    local launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache
                                              -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    (cd "$root" && cmake --preset windows "${launcher[@]}" "$@" >/dev/null)
}

# One build folder for the game and, with --tests, its test programs for Windows: the engine
# is compiled once for both.
build=$root/build/windows
targets=(tarnivel)
tests=OFF
if [ "${1:-}" = "--tests" ]; then
    targets+=(tarnivel-test-windows-units tarnivel-clipboard-probe tarnivel-exit-code
              tarnivel-console-run tarnivel-crash tarnivel-gui-start tarnivel-shortcut-probe
              tarnivel-dialog-probe tarnivel-hold-file)
    tests=ON
fi
say "building ${targets[*]}"
configure_windows -DTARNIVEL_TESTS=$tests
(cd "$root" && cmake --build --preset windows -j "$jobs" --target "${targets[@]}")

say "packing"
# CPack makes the installer and the zip from the build's install rules, and the engine's
# package from its install component (packaging/Windows.cmake).
packages=$build/packages
rm -rf "$packages"
for preset in windows windows-engine; do
    (cd "$root" && cpack --preset $preset) >"$build/cpack-$preset.log" 2>&1 ||
        { cat "$build/cpack-$preset.log" >&2; exit 1; }
done
mkdir -p "$root/dist"
rm -f "$root"/dist/tarnivel-*windows.zip "$root"/dist/tarnivel-*windows-setup.exe
cp "$packages"/tarnivel-*-windows-setup.exe "$packages"/tarnivel-*-windows.zip "$root/dist/"
ls "$root"/dist/tarnivel-[0-9]*-windows-setup.exe
ls "$root"/dist/tarnivel-[0-9]*-windows.zip
ls "$root"/dist/tarnivel-engine-*-windows.zip
