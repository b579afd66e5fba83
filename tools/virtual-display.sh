# Sourced by the scripts that need an X display. Without DISPLAY it starts a virtual X server
# (Xvfb) on a free display number, exports DISPLAY, and leaves its process id in xvfb_pid for the
# caller to stop; with DISPLAY set it does nothing.
xvfb_pid=
if [ -z "${DISPLAY:-}" ]; then
    for n in $(seq 90 140); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
    done
    Xvfb ":$n" -noreset -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
fi
