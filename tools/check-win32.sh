#!/usr/bin/env bash
# Compiles the Windows branch of the clipboard (engine/gui/SClipboard.cpp) with the mingw-w64 cross
# compiler, syntax only, so that code which no Linux build compiles cannot rot unseen. The
# compiler defines _WIN32 itself. Needs the Debian package g++-mingw-w64-x86-64.
# Usage: tools/check-win32.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
compiler=x86_64-w64-mingw32-g++
if ! command -v "$compiler" >/dev/null; then
    echo "$compiler not found: install g++-mingw-w64-x86-64 (tools/deps.sh test)" >&2
    exit 1
fi

# The libraries' headers come from the system folder, but the C and C++ headers must be the
# cross compiler's: offer the library folders alone, through links in a folder of their own.
headers=$(mktemp -d)
trap 'rm -rf "$headers"' EXIT
for library in SFML GL glm; do
    ln -s "/usr/include/$library" "$headers/$library"
done

"$compiler" -std=c++17 -fsyntax-only -Werror \
    -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual \
    -DGLM_FORCE_CTOR_INIT -I"$root/engine" -isystem "$headers" \
    "$root/engine/gui/SClipboard.cpp"
echo "Windows clipboard code compiles."
