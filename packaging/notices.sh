#!/bin/sh
# Writes THIRD-PARTY-NOTICES.txt of the Linux packages: what of other people's code the
# packages carry, with its notice taken from the copyright file of the Debian package that
# provides the headers, so that the text follows the library the build actually used.
# Usage: packaging/notices.sh OUT VERSION NAME:HEADER...
#   NAME: the library's name in the text; HEADER: a header of it the program includes
set -eu
out=$1
version=$2
shift 2

# notice FILE: the copyright lines and the licence text of the stanza "Files: *" of a
# machine-readable Debian copyright file
notice() {
    awk '
        function flush() {
            if (files == "*" && copyright != "") { keep = copyright; license = name; body = text }
            if (files == "" && name != "" && text != "") texts[name] = text
            files = ""; copyright = ""; name = ""; text = ""; field = ""
        }
        /^[ \t]*$/ { flush(); next }
        /^Files:/ { files = $2; field = "files"; next }
        /^Copyright:/ {
            sub(/^Copyright:[ \t]*/, ""); copyright = $0 == "" ? "" : $0 "\n"; field = "copyright"; next
        }
        /^License:/ { name = $2; field = "license"; next }
        /^[A-Za-z-]+:/ { field = ""; next }
        /^[ \t]/ {
            line = $0; sub(/^[ \t]+/, "", line)
            if (line == ".") line = ""
            if (field == "copyright") copyright = copyright line "\n"
            else if (field == "license") text = text line "\n"
            next
        }
        END {
            flush()
            if (keep == "") exit 1
            printf "Copyright:\n%s\nLicense (%s):\n\n%s", keep, license, body != "" ? body : texts[license]
        }' "$1"
}

{
    cat <<TEXT
Third-party notices for Tarnivel $version on Linux

The Linux packages (the .deb and the .tar.gz) carry no third-party library: the program uses
the shared libraries of SFML, GLEW, OpenGL, GLU, X11 and the C++ runtime as the system installs
them (the .deb depends on their packages, and each package brings its own copyright file to
/usr/share/doc/). The pictures, the font, the shaders and the texts in the packages are
Tarnivel's own, under the licence in the file copyright beside this one.

Headers of these libraries put some of their code into the program when it is compiled, so their
notices travel with it. (The C++ library's headers do so too; the GCC Runtime Library Exception,
under which they come, asks for no notice.)
TEXT
    for library in "$@"; do
        name=${library%%:*}
        header=${library#*:}
        package=$(dpkg-query -S "$header" | head -1 | cut -d: -f1)
        package_version=$(dpkg-query -W -f '${Version}' "$package")
        printf '\n%s\n\n' "================================================================"
        printf '%s, from the Debian package %s %s\n\n' "$name" "$package" "$package_version"
        notice "/usr/share/doc/$package/copyright" || {
            echo "$0: no licence for the files of $package in /usr/share/doc/$package/copyright" >&2
            exit 1
        }
    done
} >"$out.part"
mv "$out.part" "$out"
