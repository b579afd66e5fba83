#!/usr/bin/env bash
# Builds the Windows package of Tarnivel on this Debian machine: dist/tarnivel-windows.zip with
# tarnivel.exe (64-bit, linked statically: it needs no DLL that Windows does not ship), the
# data/ folder it reads, Tarnivel.bat that starts it there, a short text on how to start it and
# the player's guide (docs/HOW-TO-PLAY.md with its pictures).
#
# The libraries the game uses (SFML with FreeType, Ogg, Vorbis and FLAC; GLEW) are built for
# Windows from Debian's own source packages, once, into a cache folder outside the clone that
# later runs reuse; its name carries the source package versions. OpenAL is not built: the game
# loads openal32.dll when sound is first used, and plays silently where it is missing.
#
# Usage: tools/build-windows.sh [--deps-only | --tests]
#   --deps-only  only the libraries; prints the folder they are in
#   --tests      also the test programs for Windows, in build/windows/tests/windows
# Environment: TARNIVEL_WINDOWS_CACHE  the cache folder (default /var/cache/tarnivel-windows
#                                      when writable, else ~/.cache/tarnivel-windows)
# Prints the path of the zip last.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
toolchain=$root/cmake/mingw-w64-x86_64.cmake
jobs=$(nproc)

# The recipe below changes the libraries it makes: a change of it must not reuse an old cache.
recipe=1

say() { echo "build-windows: $*" >&2; }

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
source "$root/tools/package-manager.sh"
as_root=("${sudo[@]}")

# apt-get source needs deb-src entries. Ours mirror the deb entries of Debian's archive that the
# machine already has (same addresses, suites and keys), in a file of our own.
ensure_source_lists() {
    local list=/etc/apt/sources.list.d/tarnivel-deb-src.sources
    if apt-cache showsrc --only-source libsfml 2>/dev/null | grep -q '^Version:'; then
        return 0
    fi
    if [ ! -f "$list" ]; then
        say "adding deb-src entries for Debian's archive ($list)"
        local tmp
        tmp=$(mktemp)
        # Stanzas of the deb822 files (debian.sources and the like).
        for file in /etc/apt/sources.list.d/*.sources; do
            [ -f "$file" ] && [ "$file" != "$list" ] || continue
            awk 'BEGIN { RS = ""; ORS = "\n\n" }
                 /(^|\n)Types:[^\n]*deb/ && /URIs:[^\n]*debian/ {
                     sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' \
                "$file" >>"$tmp"
        done
        # One-line entries of sources.list files.
        for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
            [ -f "$file" ] || continue
            awk '$1 == "deb" && /debian/ { $1 = "deb-src"; print }' "$file" >>"$tmp.lines"
        done
        if [ -s "$tmp.lines" ]; then
            list=${list%.sources}.list
            "${sudo[@]}" cp "$tmp.lines" "$list"
        fi
        [ -s "$tmp" ] && "${sudo[@]}" cp "$tmp" /etc/apt/sources.list.d/tarnivel-deb-src.sources
        rm -f "$tmp" "$tmp.lines"
    fi
    package_manager apt-get update -qq
}

# The newest version of a source package that the lists offer.
source_version() {
    apt-cache showsrc --only-source "$1" | awk '/^Version:/ { print $2 }' | sort -V | tail -1
}

"$root/tools/deps.sh" windows >&2
ensure_source_lists

sources=(libsfml freetype glew libogg libvorbis flac)
key=recipe$recipe
for package in "${sources[@]}"; do
    version=$(source_version "$package")
    [ -n "$version" ] || { say "no source package $package"; exit 1; }
    key+="_${package}-${version//[^A-Za-z0-9.+]/-}"
done

if [ -z "${TARNIVEL_WINDOWS_CACHE:-}" ]; then
    TARNIVEL_WINDOWS_CACHE=/var/cache/tarnivel-windows
    mkdir -p "$TARNIVEL_WINDOWS_CACHE" 2>/dev/null && [ -w "$TARNIVEL_WINDOWS_CACHE" ] ||
        TARNIVEL_WINDOWS_CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/tarnivel-windows
fi
mkdir -p "$TARNIVEL_WINDOWS_CACHE"
deps=$TARNIVEL_WINDOWS_CACHE/$key
export TARNIVEL_WINDOWS_DEPS=$deps

# Configures, builds and installs one CMake project for Windows into the cache.
cross_cmake() {
    local source=$1 build=$2
    shift 2
    cmake -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DTARNIVEL_WINDOWS_DEPS="$deps" -DCMAKE_INSTALL_PREFIX="$deps" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 ||
        { tail -30 "$build.log" >&2; return 1; }
    cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 || { tail -40 "$build.log" >&2; return 1; }
    cmake --install "$build" >>"$build.log" 2>&1 || { tail -20 "$build.log" >&2; return 1; }
}

# The folder that apt-get source made for a package (the one with its top CMakeLists.txt).
unpacked() {
    local dir
    dir=$(find "$work/src/$1" -mindepth 1 -maxdepth 1 -type d | head -1)
    echo "$dir"
}

build_dependencies() {
    local started=$SECONDS
    work=$TARNIVEL_WINDOWS_CACHE/work-$$
    mkdir -p "$work/src" "$work/build" "$deps.partial"
    deps_final=$deps
    deps=$deps.partial
    export TARNIVEL_WINDOWS_DEPS=$deps

    for package in "${sources[@]}"; do
        say "fetching the source of $package"
        mkdir -p "$work/src/$package"
        (cd "$work/src/$package" &&
            apt-get source -qq --only-source "$package=$(source_version "$package")" \
                >"$work/src/$package.log" 2>&1) || { cat "$work/src/$package.log" >&2; return 1; }
    done

    say "building FreeType"
    cross_cmake "$(unpacked freetype)" "$work/build/freetype" \
        -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

    say "building Ogg, Vorbis and FLAC"
    cross_cmake "$(unpacked libogg)" "$work/build/ogg" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
    cross_cmake "$(unpacked libvorbis)" "$work/build/vorbis" -DBUILD_TESTING=OFF
    cross_cmake "$(unpacked flac)" "$work/build/flac" -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF \
        -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF \
        -DWITH_OGG=OFF -DWITH_STACK_PROTECTOR=OFF -DWITH_FORTIFY_SOURCE=OFF

    say "making the delay-loaded import library of openal32.dll"
    mkdir -p "$deps/include" "$deps/lib"
    cp -r /usr/include/AL "$deps/include/"
    {
        echo "LIBRARY openal32.dll"
        echo "EXPORTS"
        sed -n 's/^\(AL_API\|ALC_API\).*\b\(alc\?[A-Z][A-Za-z0-9]*\)\s*(.*/    \2/p' \
            /usr/include/AL/al.h /usr/include/AL/alc.h | sort -u
    } >"$work/openal32.def"
    x86_64-w64-mingw32-dlltool --def "$work/openal32.def" --dllname openal32.dll \
        --output-delaylib "$deps/lib/libopenal32.a"

    say "building GLEW"
    local glew
    glew=$(unpacked glew)
    x86_64-w64-mingw32-gcc-posix -O2 -DGLEW_STATIC -DGLEW_NO_GLU -I"$glew/include" \
        -c "$glew/src/glew.c" -o "$work/build/glew.o"
    # Named as CMake's FindGLEW looks for a static GLEW on Windows.
    x86_64-w64-mingw32-ar rcs "$deps/lib/glew32s.lib" "$work/build/glew.o"
    mkdir -p "$deps/include/GL"
    cp "$glew/include/GL/glew.h" "$glew/include/GL/wglew.h" "$deps/include/GL/"

    say "building SFML"
    cross_cmake "$(unpacked libsfml)" "$work/build/sfml" -DSFML_USE_SYSTEM_DEPS=ON \
        -DSFML_USE_STATIC_STD_LIBS=ON -DSFML_BUILD_EXAMPLES=OFF -DSFML_BUILD_DOC=OFF \
        -DSFML_BUILD_AUDIO=ON -DSFML_BUILD_NETWORK=ON -DSFML_INSTALL_PKGCONFIG_FILES=OFF \
        -DOPENAL_LIBRARY="$deps/lib/libopenal32.a" -DOPENAL_INCLUDE_DIR="$deps/include/AL"

    rm -rf "$work"
    mv "$deps" "$deps_final"
    deps=$deps_final
    export TARNIVEL_WINDOWS_DEPS=$deps
    say "libraries built in $((SECONDS - started)) s into $deps"
}

# One build of the libraries at a time on this machine; a second run waits for the first's.
exec 9>"$TARNIVEL_WINDOWS_CACHE/lock"
flock 9
if [ ! -d "$deps" ]; then
    # What a stopped build left behind.
    rm -rf "$TARNIVEL_WINDOWS_CACHE"/work-* "$TARNIVEL_WINDOWS_CACHE"/*.partial
    build_dependencies
fi
flock -u 9
[ "${1:-}" = "--deps-only" ] && { echo "$deps"; exit 0; }

# Configures the game's CMake project for Windows in a build folder of its own.
configure_windows() {
    local build=$1
    shift
    local launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache
                                              -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    # glm is headers only: Debian's, offered alone (the rest of /usr/include is Linux's).
    mkdir -p "$build/glm-include"
    ln -sfn /usr/include/glm "$build/glm-include/glm"
    cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DTARNIVEL_WINDOWS_DEPS="$deps" -DGLM_INCLUDE_DIR="$build/glm-include" \
        -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" "$@" >/dev/null
}

# One build folder for the game and, with --tests, its test programs for Windows: the engine
# is compiled once for both.
build=$root/build/windows
targets=(tarnivel)
tests=OFF
if [ "${1:-}" = "--tests" ]; then
    targets+=(tarnivel-test-windows-units tarnivel-clipboard-probe tarnivel-exit-code)
    tests=ON
fi
say "building ${targets[*]}"
configure_windows "$build" -DTARNIVEL_TESTS=$tests
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

say "packing"
stage=$root/build/windows-package/tarnivel
rm -rf "$stage" && mkdir -p "$stage"
cp -r "$root/data" "$stage/data"
# The program sits in its data folder: started from there (a double-click does), it finds its
# files; Tarnivel.bat starts it there from anywhere.
cp "$build/tarnivel.exe" "$stage/data/"
x86_64-w64-mingw32-strip "$stage/data/tarnivel.exe"
# Windows line ends, for Notepad.
sed 's/$/\r/' "$root/tools/windows/README-windows.txt" >"$stage/README.txt"
cp "$root/tools/windows/Tarnivel.bat" "$stage/"
# The player's guide with its pictures, as the Linux packages carry it.
cp "$root/docs/HOW-TO-PLAY.md" "$stage/HOW-TO-PLAY.md"
cp -r "$root/docs/play" "$stage/play"
mkdir -p "$root/dist"
rm -f "$root/dist/tarnivel-windows.zip"
(cd "$stage/.." && python3 -m zipfile -c "$root/dist/tarnivel-windows.zip" tarnivel)
echo "$root/dist/tarnivel-windows.zip"
