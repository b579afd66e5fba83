# Sourced by the scripts that install Debian packages or change apt's sources: runs the package
# manager as root, never stopping for a question, and waits while another install or an
# automatic update holds its lock.

# as_root_or_say WHAT COMMAND: sets as_root to what runs a command as root (nothing for root,
# sudo otherwise). Not root and without sudo, ends the caller with one line: what to run.
as_root=()
as_root_or_say() {
    if [ "$(id -u)" -eq 0 ]; then
        as_root=()
    elif command -v sudo >/dev/null; then
        as_root=(sudo)
    else
        echo "${0##*/}: $1 needs root, and there is no sudo; as root, run: $2" >&2
        exit 1
    fi
}

# package_manager COMMAND...: runs apt-get or dpkg as root with no questions asked (a changed
# configuration file is kept as it is). While the lock is held, it says so once and tries again,
# for TARNIVEL_LOCK_WAIT seconds at most (30 minutes by default).
package_manager() {
    local errors status waited=0 limit=${TARNIVEL_LOCK_WAIT:-1800}
    errors=$(mktemp)
    while :; do
        status=0
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive NEEDRESTART_MODE=a \
            APT_LISTCHANGES_FRONTEND=none "$@" 2>"$errors" || status=$?
        if [ "$status" -eq 0 ] ||
            ! grep -Eq 'Could not get lock|Unable to acquire the dpkg|locked by another process' \
                "$errors"; then
            cat "$errors" >&2
            rm -f "$errors"
            return "$status"
        fi
        if [ "$waited" -ge "$limit" ]; then
            echo "${0##*/}: the package manager's lock is still held after ${limit} s:" \
                "$(grep -m1 -Ei 'lock' "$errors")" >&2
            rm -f "$errors"
            return 1
        fi
        [ "$waited" -eq 0 ] &&
            echo "${0##*/}: waiting for the package manager's lock: $(grep -m1 -Ei 'lock' "$errors")" >&2
        sleep 5
        waited=$((waited + 5))
    done
}

# The dpkg options that keep a configuration file the machine has changed, without asking.
keep_configuration=(-o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold)
