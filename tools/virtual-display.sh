# Sourced by the scripts that need an X display, or by hand in a shell. It starts a virtual X
# server (Xvfb) of its own, exports DISPLAY, leaves the server's process id in xvfb_pid and
# defines stop_virtual_display, which stops it: input the scripts drive never reaches the desktop
# in front of the user. TARNIVEL_USE_DISPLAY=1 asks for the display in DISPLAY instead (then
# nothing is started and xvfb_pid stays empty).
# TARNIVEL_SCREEN is the screen's size and depth, 1024x768x24 (a laptop's) by default.
# Xvfb takes the first free display number itself and says which it took once it accepts
# connections (-displayfd), so runs side by side never share one. When it does not start, this
# says why and returns status 1, leaving the shell that sourced it open: a script stops on it
# with "source tools/virtual-display.sh || exit 1".

# Stops the server this started, if any.
stop_virtual_display() {
    if [ -n "${xvfb_pid:-}" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    fi
}

xvfb_pid=
if [ "${TARNIVEL_USE_DISPLAY:-}" = 1 ] && [ -n "${DISPLAY:-}" ]; then
    :
else
    xvfb_said=$(mktemp -d)
    mkfifo "$xvfb_said/number"
    Xvfb -displayfd 3 -noreset -screen 0 "${TARNIVEL_SCREEN:-1024x768x24}" -nolisten tcp \
        3>"$xvfb_said/number" >/dev/null 2>"$xvfb_said/errors" &
    xvfb_pid=$!
    xvfb_number=
    # The number comes when the server is ready; end of file when it stopped first.
    read -r -t 60 xvfb_number <"$xvfb_said/number" || true
    if [ -z "$xvfb_number" ]; then
        echo "virtual display: Xvfb did not start: $(tail -n 3 "$xvfb_said/errors" | tr '\n' ' ')" >&2
        stop_virtual_display
        rm -rf "$xvfb_said"
        unset xvfb_said xvfb_number
        return 1
    fi
    rm -rf "$xvfb_said"
    unset xvfb_said
    export DISPLAY=":$xvfb_number"
    # Said to a person at a prompt; scripts stop it themselves.
    case $- in
    *i*) echo "virtual display $DISPLAY (Xvfb, process $xvfb_pid): stop it with stop_virtual_display" >&2 ;;
    esac
fi
