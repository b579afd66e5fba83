# Sourced by the scripts that need an X display. It starts a virtual X server (Xvfb) of its own,
# exports DISPLAY, and leaves the server's process id in xvfb_pid for the caller to stop: input
# the scripts drive never reaches the desktop in front of the user. TARNIVEL_USE_DISPLAY=1 asks
# for the display in DISPLAY instead (then nothing is started and xvfb_pid stays empty).
# TARNIVEL_SCREEN is the screen's size and depth, 1024x768x24 (a laptop's) by default.
# Xvfb takes the first free display number itself and says which it took once it accepts
# connections (-displayfd), so runs side by side never share one; when it does not start, this
# says why and ends the caller.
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
        kill "$xvfb_pid" 2>/dev/null || true
        rm -rf "$xvfb_said"
        exit 1
    fi
    rm -rf "$xvfb_said"
    export DISPLAY=":$xvfb_number"
fi
