# Sourced by tools/test-windows.sh, with the game installed: the installer and the uninstaller
# while the installed game runs. Windows keeps a running program's file open, so neither can
# replace or remove it: both ask the player to close the game, Retry or Cancel, and change
# nothing until it is closed; run silently (/S) they stop, with exit code 2. An uninstall that
# cannot remove a file that another program holds open says so, and keeps its entry and itself.
# Uses the script's installer, installed, installed_windows, tests_build, linux_build,
# uninstall_key, limited and windows.

probes=$tests_build/game/tests/windows
fail() { echo "test-windows: $*" >&2; exit 1; }
# Each installed file with a digest of its bytes.
installed_files() { (cd "$installed" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
files_before=$(installed_files)
expect_unchanged() {
    diff <(echo "$files_before") <(installed_files) >&2 || fail "$1 changed the installed files"
    windows reg query "$uninstall_key" >/dev/null || fail "$1 removed the Installed apps entry"
}
# Runs a Windows program and gives its exit code, with its output on standard error.
exit_code() {
    local seconds=$1 what=$2 status=0
    shift 2
    limited "$seconds" "$what" wine "$@" >&2 || status=$?
    echo $status
}
# Answers the dialog that shows the text with the button, and gives what the dialog said (to be
# kept in a variable: a failure then ends the script).
answer() {
    limited 180 "the dialog probe (\"$1\", $2)" wine "$probes/tarnivel-dialog-probe.exe" "$1" "$2" |
        tr -d '\r'
}
expect_said() {
    grep -qF "$2" <<<"$1" || fail "the dialog said \"$1\", not \"$2\""
}

# The installed game, started in its data folder as its shortcut starts it.
game_output=$(mktemp)
(cd "$installed/data" && exec wine tarnivel.exe) >"$game_output" 2>&1 &
game=$!
game_window=$(limited 120 "the installed game's window" \
    xdotool search --sync --onlyvisible --classname '^tarnivel\.exe$' | head -1)

running="Tarnivel is running. Close the game, then click Retry to"
code=$(exit_code 300 "the installer (/S) while the game runs" "$installer" /S)
[ "$code" = 2 ] || fail "the installer (/S) ended with $code, not 2"
expect_unchanged "the installer (/S)"

# The uninstaller that Installed apps starts runs a copy of itself, which does the work; run in
# place (_?=), it is the one that ends with the outcome.
code=$(exit_code 300 "the uninstaller (/S) while the game runs" \
    "$installed_windows\Uninstall.exe" /S "_?=$installed_windows")
[ "$code" = 2 ] || fail "the uninstaller (/S) ended with $code, not 2"
expect_unchanged "the uninstaller (/S)"

# As a player starts them: each asks to close the game first.
wine "$installer" >/dev/null 2>&1 &
installing=$!
said=$(answer "$running" cancel)
expect_said "$said" "$running install it."
expect_said "$said" "Cancel stops here and changes nothing."
code=0
limited 120 "the installer after Cancel" tail --pid=$installing -f /dev/null
wait $installing || code=$?
[ "$code" = 2 ] || fail "the installer's Cancel ended it with $code, not 2"
expect_unchanged "the installer's Cancel"

wine "$installed_windows\Uninstall.exe" >/dev/null 2>&1 &
said=$(answer "$running" retry)
expect_said "$said" "$running uninstall it."
# Retry while the game still runs asks again; once it is closed, the uninstall goes on.
said=$(answer "$running" none)
"$linux_build/tools/close-window/tarnivel-close-window" "$game_window"
limited 120 "the installed game after its window's close" tail --pid=$game -f /dev/null
code=0
wait $game || code=$?
[ "$code" = 0 ] || fail "the game ended with $code: $(cat "$game_output")"
said=$(answer "$running" retry)
said=$(answer "will be uninstalled" cancel)
expect_said "$said" "Click Uninstall to start"
limited 120 "the uninstaller after Cancel" wineserver -w
expect_unchanged "the uninstaller's Cancel"

# A file that another program holds open stays: the uninstall says so, and keeps its entry and
# itself for another try.
holding=$(mktemp -d)
(cd "$holding" && exec wine "$probes/tarnivel-hold-file.exe" "$installed_windows\data\Font.png") \
    >"$holding/out" 2>&1 &
holder=$!
limited 120 "the file holder" bash -c 'until grep -q holding "$0"; do sleep 0.1; done' \
    "$holding/out"
code=$(exit_code 300 "the uninstaller (/S) with a file held" \
    "$installed_windows\Uninstall.exe" /S "_?=$installed_windows")
[ "$code" = 2 ] || fail "the uninstaller (/S) with a file held ended with $code, not 2"
for file in data/Font.png Uninstall.exe; do
    [ -f "$installed/$file" ] || fail "the failed uninstall removed $file"
done
windows reg query "$uninstall_key" >/dev/null ||
    fail "the failed uninstall removed the Installed apps entry"
touch "$holding/done"
limited 120 "the file holder" tail --pid=$holder -f /dev/null
rm -rf "$holding" "$game_output"
