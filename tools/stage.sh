# Sourced by tools/test.sh: runs the stages of a test run (packages, builds, suites, ...), each
# with a time limit, its output shown and kept in a log, and one line that says what failed.
#
# A stage runs in a process group of its own, so that it and everything it starts end together.
# When the run has a terminal and is in its foreground, the stage's group gets the terminal for
# as long as it runs: what it reads there is what is typed (sudo's password), and ^C goes to it.
# A stage ended by ^C, or a run that is interrupted, hung up or terminated itself, ends the run
# and everything the stage started, at once.
#
# The caller sets logs, the folder of the stages' logs, and may set stage_grace: the seconds
# that a stage out of time, or interrupted, gets between SIGTERM and SIGKILL (30 by default).

stage_grace=${stage_grace:-30}
stage_group= # the running stage's process group; empty between stages
stage_name=
stage_timer= # the process that times the running stage

# Starts the command in a new process group and hands it the terminal when the run holds it.
# Signals ignored by the shell for commands in the background are given back their defaults.
# (Perl, which every Debian system has before any package is installed: bash cannot hand the
# terminal to a group while it waits in a way that a signal to the run interrupts.)
stage_launcher='
use POSIX ();
my $tty;
my $foreground = open($tty, "+<", "/dev/tty") && POSIX::tcgetpgrp(fileno $tty) == getpgrp();
setpgrp(0, 0);
if ($foreground) {
    local $SIG{TTOU} = "IGNORE";
    POSIX::tcsetpgrp(fileno $tty, $$);
}
close $tty if $tty;
$SIG{INT} = $SIG{QUIT} = "DEFAULT";
exec { $ARGV[0] } @ARGV or do { print STDERR "cannot run $ARGV[0]: $!\n"; exit 127 };
'

# Gives the terminal back to the run when the stage's group still holds it.
stage_take_terminal() {
    perl -e '
        use POSIX ();
        open(my $tty, "+<", "/dev/tty") or exit;
        if (POSIX::tcgetpgrp(fileno $tty) == $ARGV[0]) {
            $SIG{TTOU} = "IGNORE";
            POSIX::tcsetpgrp(fileno $tty, getpgrp());
        }' "$1"
}

# Ends what is left of a process group: SIGTERM, then SIGKILL for what still runs after
# stage_grace seconds.
stage_end_group() {
    local group=$1 tenths=$((stage_grace * 10))
    kill -TERM -- "-$group" 2>/dev/null || return 0
    while [ "$tenths" -gt 0 ] && kill -0 -- "-$group" 2>/dev/null; do
        sleep 0.1
        tenths=$((tenths - 1))
    done
    kill -KILL -- "-$group" 2>/dev/null || true
}

# The run itself was interrupted, hung up or terminated: the running stage goes with it, and the
# run ends by the same signal.
stage_stop_run() {
    local signal=$1
    trap '' INT TERM HUP
    if [ -n "$stage_group" ]; then
        kill "$stage_timer" 2>/dev/null || true
        stage_take_terminal "$stage_group"
        stage_end_group "$stage_group"
        echo "tools/test.sh: stopped by SIG$signal in stage '$stage_name'" >&2
    fi
    trap - "$signal"
    kill "-$signal" $$
}
trap 'stage_stop_run INT' INT
trap 'stage_stop_run TERM' TERM
trap 'stage_stop_run HUP' HUP

# The failing tests a stage's log names: CTest's list of failed tests, each with the test cases
# that failed in it (GoogleTest's FAILED lines in the output CTest shows after the test's own
# line); else the first compiler error; else the log's last line.
what_failed() {
    local log=$1 failed
    failed=$(awk '
        $2 == "Test" && $3 ~ /^#[0-9]+:$/ { test = $4 }
        /^\[  FAILED  \] [A-Za-z0-9_\/]+\.[A-Za-z0-9_\/]+/ {
            name = $4
            sub(/,$/, "", name)
            if (!((test, name) in seen)) {
                seen[test, name] = 1
                cases[test] = cases[test] (cases[test] == "" ? "" : ", ") name
            }
        }
        /^The following tests FAILED:/ { listed = 1; next }
        listed && match($0, /^[ \t]*[0-9]+ - /) {
            entry = substr($0, RLENGTH + 1)
            test = entry
            sub(/ \(.*$/, "", test)
            line = line (line == "" ? "" : "; ") entry (cases[test] == "" ? "" : ": " cases[test])
            named[test] = 1
        }
        END {
            # Test cases outside a test CTest listed: a test program run on its own.
            for (test in cases)
                if (!(test in named))
                    line = line (line == "" ? "" : "; ") (test == "" ? "a test" : test) ": " cases[test]
            print line
        }' "$log")
    if [ -n "$failed" ]; then
        echo "$failed"
    elif grep -q ' error: ' "$log"; then
        grep -m1 ' error: ' "$log"
    else
        tail -n 1 "$log"
    fi
}

# stage NAME SECONDS COMMAND...: one stage of the run, ended after SECONDS. On failure, the
# run ends here with one line; interrupted, it ends by the signal.
stage() {
    local name=$1 limit=$2 log out tee_pid ended= status=0
    shift 2
    log="$logs/${name// /-}.log"
    echo "== $name (at ${SECONDS} s; limit ${limit} s)"
    exec {out}> >(exec tee "$log")
    tee_pid=$!
    stage_name=$name
    perl -e "$stage_launcher" "$@" <&0 >&"$out" 2>&1 &
    stage_group=$!
    sleep "$limit" &
    stage_timer=$!
    wait -n -p ended "$stage_group" "$stage_timer" || status=$?
    if [ "$ended" = "$stage_timer" ]; then
        stage_take_terminal "$stage_group"
        stage_end_group "$stage_group"
        wait "$stage_group" || true
    else
        kill "$stage_timer" 2>/dev/null || true
        wait "$stage_timer" 2>/dev/null || true
        stage_take_terminal "$stage_group"
        # What the stage left running goes too.
        stage_end_group "$stage_group"
    fi
    stage_group=
    exec {out}>&-
    wait "$tee_pid" || true

    if [ "$ended" = "$stage_timer" ]; then
        echo "tools/test.sh: FAILED: stage '$name' ran out of its ${limit} s (at: $(tail -n 1 "$log"))"
        exit 1
    fi
    case $status in
    0) return ;;
    129 | 130 | 143)
        local signal
        signal=$(kill -l "$status")
        echo "tools/test.sh: stopped by SIG$signal in stage '$name'" >&2
        trap - "$signal"
        kill "-$signal" $$
        ;;
    137)
        echo "tools/test.sh: FAILED: stage '$name' was killed (SIGKILL) with time left, most" \
            "likely by the kernel for want of memory (at: $(tail -n 1 "$log"))"
        ;;
    *) echo "tools/test.sh: FAILED: stage '$name': $(what_failed "$log")" ;;
    esac
    exit 1
}
