# Sourced by tools/build-windows.sh: the cache of the libraries built for Windows. Its entries
# are folders named libs-LOCALKEY-SOURCESKEY (two digests of twelve hexadecimal digits); the
# cache folder may be shared with other programs' data, which is never touched.

# prune_windows_cache FOLDER: removes the entries of the cache but the three used last (the
# newest). Only real folders with an entry's name go; other folders, files and links (even
# one with an entry's name) stay, and no link is followed.
prune_windows_cache() {
    local folder=$1 old
    find "$folder/" -mindepth 1 -maxdepth 1 -type d -regextype posix-extended \
        -regex '.*/libs-[0-9a-f]{12}-[0-9a-f]{12}' -printf '%T@ %f\n' |
        sort -rn | tail -n +4 | cut -d' ' -f2- |
        while IFS= read -r old; do
            echo "build-windows: removing the old library cache $folder/$old" >&2
            rm -rf -- "${folder:?}/$old"
        done
}
