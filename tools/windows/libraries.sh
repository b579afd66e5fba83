# The recipe of the libraries that the Windows build links statically, sourced by
# tools/build-windows.sh: which Debian source packages they come from and how each is built for
# Windows. This file (with the toolchain file and the cross compilers' versions) is part of the
# library cache's key, so a change of it builds the libraries anew; the game's own build lives
# in build-windows.sh, and editing that keeps the cache.
#
# SFML with FreeType, Ogg, Vorbis and FLAC; GLEW. OpenAL is not built: the game loads
# openal32.dll when sound is first used, and plays silently where it is missing; its import
# library is made from Debian's OpenAL headers.

# The source packages, as apt-get source names them.
library_sources=(libsfml freetype glew libogg libvorbis flac)

# The Debian packages whose files the recipe uses besides the sources: the cross compilers and
# their runtime, and the OpenAL headers.
library_tools=(gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
               mingw-w64-x86-64-dev libopenal-dev)

# The folder that apt-get source made for a package under SOURCES/<package>.
library_unpacked() {
    find "$1/$2" -mindepth 1 -maxdepth 1 -type d | head -1
}

# Configures, builds and installs one CMake project for Windows into PREFIX.
library_cmake() {
    local source=$1 build=$2
    shift 2
    cmake -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$library_toolchain" \
        -DTARNIVEL_WINDOWS_DEPS="$library_prefix" -DCMAKE_INSTALL_PREFIX="$library_prefix" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 ||
        { tail -30 "$build.log" >&2; return 1; }
    cmake --build "$build" -j "$library_jobs" >>"$build.log" 2>&1 ||
        { tail -40 "$build.log" >&2; return 1; }
    cmake --install "$build" >>"$build.log" 2>&1 || { tail -20 "$build.log" >&2; return 1; }
}

# Keeps each package's licence texts in PREFIX/licenses/<package>: Debian's copyright file and
# the upstream files that carry the licence, for the notices that travel with the program.
library_licences() {
    local sources=$1 package dir
    for package in "${library_sources[@]}"; do
        dir=$(library_unpacked "$sources" "$package")
        mkdir -p "$library_prefix/licenses/$package"
        cp "$dir/debian/copyright" "$library_prefix/licenses/$package/debian-copyright"
        (cd "$dir" && find . -maxdepth 2 -path ./debian -prune -o -type f \
            \( -iname 'copying*' -o -iname 'license*' -o -iname 'licence*' -o -iname 'ftl.txt' \) \
            -print) | while read -r file; do
            mkdir -p "$library_prefix/licenses/$package/$(dirname "$file")"
            cp "$dir/$file" "$library_prefix/licenses/$package/$file"
        done
    done
}

# Builds every library from the unpacked sources in SOURCES (SOURCES/<package>/<folder>),
# using WORK for the build folders, into PREFIX (include/, lib/, lib/cmake/, licenses/).
build_libraries() {
    local sources=$1 work=$2
    library_prefix=$3 library_toolchain=$4 library_jobs=$5
    mkdir -p "$work" "$library_prefix/include" "$library_prefix/lib"

    say "building FreeType"
    library_cmake "$(library_unpacked "$sources" freetype)" "$work/freetype" \
        -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

    say "building Ogg, Vorbis and FLAC"
    library_cmake "$(library_unpacked "$sources" libogg)" "$work/ogg" -DINSTALL_DOCS=OFF \
        -DBUILD_TESTING=OFF
    library_cmake "$(library_unpacked "$sources" libvorbis)" "$work/vorbis" -DBUILD_TESTING=OFF
    library_cmake "$(library_unpacked "$sources" flac)" "$work/flac" -DBUILD_CXXLIBS=OFF \
        -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DBUILD_DOCS=OFF \
        -DINSTALL_MANPAGES=OFF -DWITH_OGG=OFF -DWITH_STACK_PROTECTOR=OFF \
        -DWITH_FORTIFY_SOURCE=OFF

    say "making the delay-loaded import library of openal32.dll"
    cp -r /usr/include/AL "$library_prefix/include/"
    {
        echo "LIBRARY openal32.dll"
        echo "EXPORTS"
        sed -n 's/^\(AL_API\|ALC_API\).*\b\(alc\?[A-Z][A-Za-z0-9]*\)\s*(.*/    \2/p' \
            /usr/include/AL/al.h /usr/include/AL/alc.h | sort -u
    } >"$work/openal32.def"
    x86_64-w64-mingw32-dlltool --def "$work/openal32.def" --dllname openal32.dll \
        --output-delaylib "$library_prefix/lib/libopenal32.a"

    say "building GLEW"
    local glew
    glew=$(library_unpacked "$sources" glew)
    x86_64-w64-mingw32-gcc-posix -O2 -DGLEW_STATIC -DGLEW_NO_GLU -I"$glew/include" \
        -c "$glew/src/glew.c" -o "$work/glew.o"
    # Named as CMake's FindGLEW looks for a static GLEW on Windows.
    x86_64-w64-mingw32-ar rcs "$library_prefix/lib/glew32s.lib" "$work/glew.o"
    mkdir -p "$library_prefix/include/GL"
    cp "$glew/include/GL/glew.h" "$glew/include/GL/wglew.h" "$library_prefix/include/GL/"

    say "building SFML"
    library_cmake "$(library_unpacked "$sources" libsfml)" "$work/sfml" \
        -DSFML_USE_SYSTEM_DEPS=ON -DSFML_USE_STATIC_STD_LIBS=ON -DSFML_BUILD_EXAMPLES=OFF \
        -DSFML_BUILD_DOC=OFF -DSFML_BUILD_AUDIO=ON -DSFML_BUILD_NETWORK=ON \
        -DSFML_INSTALL_PKGCONFIG_FILES=OFF \
        -DOPENAL_LIBRARY="$library_prefix/lib/libopenal32.a" \
        -DOPENAL_INCLUDE_DIR="$library_prefix/include/AL"

    library_licences "$sources"
}
