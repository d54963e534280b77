# Shared by the real-window tests and the screenshot: a private X server, the program
# started from a folder of its own, waits that end as soon as what they wait for can no
# longer come, reading pixels back from the screen, the window's places, the settings file
# and a saved game. Needs Xvfb, xdotool and ImageMagick (import, convert); od from coreutils.

# A script whose tools are missing cannot test anything: it skips (status 77), naming them.
require_tools() {
    require_also Xvfb xdotool import convert od
}

# The further tools a script needs (commands or paths of programs); skips naming those missing.
require_also() {
    local missing=()
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
    done
    [ ${#missing[@]} -eq 0 ] || skip_missing "${missing[*]}"
}

skip_missing() { # what is missing
    echo "SKIP: missing $1 (tools/setup.sh installs what is missing)"
    exit 77
}

# ---- How long a step may take ----
# Each wait has the limit of its kind of step, in seconds: a server or the program starting
# and showing its first window; a window, menu or dialog opening or closing on a key or a
# click; the screen showing what a move painted, or a file what a command wrote; the program
# ending (a sanitizer build checks for leaks first). The whole suite runs in parallel, on
# machines with as few as two cores; E2E_TIME_SCALE, a whole number, stretches every limit
# for a slower build (the sanitizer's). Once a check has failed the test has failed, and
# every later wait gets a short limit: what it adds is only detail.
E2E_TIME_SCALE=${E2E_TIME_SCALE:-1}
START_LIMIT=$((20 * E2E_TIME_SCALE))
OPEN_LIMIT=$((10 * E2E_TIME_SCALE))
SHOW_LIMIT=$((5 * E2E_TIME_SCALE))
EXIT_LIMIT=$((15 * E2E_TIME_SCALE))
AFTER_FAILURE_LIMIT=2

# Begins a test script: a scratch folder $work (SHOT_DIR too), removed at exit together
# with the X server and the program, and a failure count for fail, check and check_pixel.
e2e_begin() {
    work=$(mktemp -d)
    SHOT_DIR=$work
    XVFB_PID=
    MORIX_PID=
    WINDOW=
    HELPER_PIDS=()
    failures=0
    trap e2e_cleanup EXIT
}

# At exit: a script that failed shows what the programs it ran printed (the program's own
# stderr among it), the end of each; then everything it started ends and $work goes.
e2e_cleanup() { # [the script's exit status, when the trap ran something first]
    local status=${1:-$?} pid log
    if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
        while IFS= read -r log; do
            [ -s "$log" ] || continue
            echo "---- the last lines of ${log#"$work"/}" >&2
            tail -n 40 "$log" >&2
        done < <(find "$work" -maxdepth 4 -type f \( -name '*.log' -o -name '*.err' \) 2>/dev/null | sort)
    fi
    [ -n "$MORIX_PID" ] && kill "$MORIX_PID" 2>/dev/null
    for pid in "${HELPER_PIDS[@]}"; do kill "$pid" 2>/dev/null; done
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    # Folders that a script made read-only are opened again, so that they can be emptied.
    chmod -R u+rwX "$work" 2>/dev/null
    rm -rf "$work"
}

# A process the script started in the background besides the X server and the program (a
# compositor, a window manager, a bus), ended at exit after the program and before the X
# server. While a helper has ended, nothing that is waited for can come.
helper_started() { HELPER_PIDS+=("$1"); }

# The program of that process id is the one under test now: the waits watch it, and its
# main window is not yet known.
program_started() {
    MORIX_PID=$1
    WINDOW=
}

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

check() { # description, actual, expected
    if [ "$2" = "$3" ]; then
        echo "ok: $1"
    else
        fail "$1: got '$2', expected '$3'"
    fi
}

check_pixel() { # description, x, y, "r g b"
    if wait_pixel "$2" "$3" "$4"; then
        echo "ok: $1"
    else
        fail "$1: pixel ($2, $3) is '$(pixel "$2" "$3")', expected '$4'"
    fi
}

# Ends the script at once; what the program printed follows at the exit.
fatal() {
    echo "FAIL: $*" >&2
    exit 1
}

# Starts Xvfb on a free display, 800 x 600 unless a size such as 1280x1024 is given; sets
# DISPLAY, XVFB_PID and SCREEN_W.
start_xvfb() {
    local workdir=$1 size=${2:-800x600} displayfile="$1/display"
    SCREEN_W=${size%x*}
    : >"$displayfile"
    # -noreset: by default the server resets whenever its last client leaves, and a client
    # that connects meanwhile (the program starting while xdotool polls for its window) is
    # refused.
    Xvfb -displayfd 5 -screen 0 "${size}x24" -nolisten tcp -noreset 5>"$displayfile" >/dev/null 2>&1 &
    XVFB_PID=$!
    if ! poll "$START_LIMIT" test -s "$displayfile"; then
        echo "FAIL: Xvfb did not start" >&2
        exit 1
    fi
    export DISPLAY=":$(tr -d '[:space:]' <"$displayfile")"
}

# A desktop's session of its own for a screen reader's tests: the home, the XDG folders, a
# session bus and the accessibility bus, all inside workdir; waits until the accessibility
# bus is up. Needs dbus-daemon, dbus-send and the bus launcher (A11Y_LAUNCHER).
A11Y_LAUNCHER=/usr/libexec/at-spi-bus-launcher
start_session_buses() {
    local workdir=$1
    export HOME="$workdir/home" XDG_RUNTIME_DIR="$workdir/run" \
        XDG_CONFIG_HOME="$workdir/home/.config" XDG_DATA_HOME="$workdir/home/.local/share" \
        XDG_CACHE_HOME="$workdir/home/.cache" XDG_STATE_HOME="$workdir/home/.local/state"
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$workdir/run/bus" \
        --print-address=6 6>"$workdir/bus" 2>"$workdir/dbus.log" &
    helper_started $!
    poll "$START_LIMIT" test -s "$workdir/bus" || fatal "the session bus did not start"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$workdir/bus")
    export DBUS_SESSION_BUS_ADDRESS
    "$A11Y_LAUNCHER" --launch-immediately 2>"$workdir/launcher.log" &
    helper_started $!
    poll "$START_LIMIT" a11y_bus_up || fatal "the accessibility bus did not start"
}

# Asked without starting it: a call to the accessibility bus itself would start a second
# launcher through the session bus, and the one started here would end.
a11y_bus_up() {
    dbus-send --session --dest=org.freedesktop.DBus --print-reply /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}

# Starts the program copied into workdir (so that it finds its files there) and waits for
# its main window; sets MORIX_PID, WINDOW and CLIENT_X / CLIENT_Y (the client area's
# top left corner on the screen, below the menu bar).
start_morix() {
    local workdir=$1
    shift
    # The test runner asks for the offscreen platform; this test needs the real one.
    env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb "$workdir/morix" "$@" >"$workdir/morix.log" 2>&1 &
    program_started $!
    WINDOW=$(wait_start_window '^MORIX - Kamelindor$') || fatal "the main window did not appear"
    local geometry x y w h
    geometry=$(xdotool getwindowgeometry --shell "$WINDOW")
    x=$(sed -n 's/^X=//p' <<<"$geometry")
    y=$(sed -n 's/^Y=//p' <<<"$geometry")
    w=$(sed -n 's/^WIDTH=//p' <<<"$geometry")
    h=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
    WINDOW_X=$x
    WINDOW_Y=$y
    WINDOW_W=$w
    WINDOW_H=$h
    CLIENT_X=$x
    CLIENT_Y=$((y + h - 430))
}

# Hra > Konec from the keyboard, so the window closes through its own close handler; then
# waits for the program (MORIX_PID) to end.
quit_morix() {
    local window=$1
    open_popup "$window" alt+h >/dev/null || fatal "Hra did not open"
    xdotool key k
    wait_exit "$MORIX_PID" || fatal "the program did not end after Konec"
    wait "$MORIX_PID"
    check "exit status" "$?" 0
    MORIX_PID=
}

# Runs the command given until it succeeds, for up to that many seconds (see the limits
# above); fails at once, saying why, when it can no longer succeed: the program under test
# (MORIX_PID) ended, its main window (WINDOW) closed while it runs on, or the X server or a
# helper ended. An ended program's windows leave the screen a moment after it, so the
# command gets a last second then, unless a check has failed already.
# A wait that took more than half its limit says so, for a look at the limits.
poll() { # seconds, command...
    local limit=$1 deadline gone_at='' why started=${EPOCHREALTIME/[.,]/}
    shift
    [ "${failures:-0}" -gt 0 ] && [ "$limit" -gt "$AFTER_FAILURE_LIMIT" ] && limit=$AFTER_FAILURE_LIMIT
    deadline=$((EPOCHSECONDS + limit))
    until "$@"; do
        if [ -z "$gone_at" ] && why=$(nothing_can_come); then
            gone_at=$EPOCHSECONDS
            deadline=$((EPOCHSECONDS + (${failures:-0} > 0 ? 0 : 1)))
        fi
        if [ "$EPOCHSECONDS" -ge "$deadline" ]; then
            if [ -n "$gone_at" ]; then
                echo "(waited no longer, since $why: $*)" >&2
            else
                echo "(waited $limit s in vain: $*)" >&2
            fi
            return 1
        fi
        sleep 0.1
    done
    local took=$((${EPOCHREALTIME/[.,]/} - started))
    [ "$took" -le $((limit * 500000)) ] ||
        echo "(slow: $((took / 1000)) ms of a limit of $limit s: $*)" >&2
    return 0
}

# Why nothing waited for can come any more, or fails while it still can.
nothing_can_come() {
    local pid
    if [ -n "${MORIX_PID:-}" ] && ! kill -0 "$MORIX_PID" 2>/dev/null; then
        echo "the program ended"
    elif [ -n "${XVFB_PID:-}" ] && ! kill -0 "$XVFB_PID" 2>/dev/null; then
        echo "the X server ended"
    else
        for pid in "${HELPER_PIDS[@]}"; do
            kill -0 "$pid" 2>/dev/null || { echo "a helper (process $pid) ended"; return 0; }
        done
        [ -n "${MORIX_PID:-}" ] && [ -n "${WINDOW:-}" ] &&
            ! xdotool getwindowname "$WINDOW" >/dev/null 2>&1 &&
            echo "the main window closed"
    fi
}

# The id of the first visible window whose name matches; fails when there is none.
window_named() {
    local id
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$id" ] && echo "$id"
}

no_window_named() {
    ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1
}

# The program's visible windows, one id a line.
program_windows() {
    xdotool search --onlyvisible --pid "$MORIX_PID" 2>/dev/null || true
}

# A visible window of the program that is not among those given (one id a line).
new_window() {
    local id
    id=$(program_windows | grep -vxF -e "${1:-none}" | head -n 1 || true)
    [ -n "$id" ] && echo "$id"
}

window_closed() {
    ! program_windows | grep -qxF "$1"
}

process_ended() {
    ! kill -0 "$1" 2>/dev/null
}

# Waits for the first visible window whose name matches and prints its id: opened by a key
# or a click, or the first window of a program starting.
wait_window() { poll "$OPEN_LIMIT" window_named "$1"; }
wait_start_window() { poll "$START_LIMIT" window_named "$1"; }

# Waits until no visible window matches the name.
wait_window_gone() { poll "$OPEN_LIMIT" no_window_named "$1"; }

# Waits for a visible window of the program that is not among those given (one id a line);
# prints its id.
wait_new_window() { poll "$OPEN_LIMIT" new_window "$1"; }
wait_start_new_window() { poll "$START_LIMIT" new_window "$1"; }

# Waits until the program's window of that id is no longer shown.
wait_closed() { poll "$OPEN_LIMIT" window_closed "$1"; }

# Waits for the process of that id to end (a sanitizer build checks for leaks first, after
# its windows have closed).
wait_exit() {
    local WINDOW=
    poll "$EXIT_LIMIT" process_ended "$1"
}

# Waits for a file to be written (not empty).
wait_file() { poll "$SHOW_LIMIT" test -s "$1"; }

# Waits for a window manager to take the screen.
wait_wm() { poll "$START_LIMIT" wm_running; }

wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Keys to a window that open a menu or a dialog of the program; waits for it and prints
# its id.
open_popup() {
    local window=$1 before
    shift
    before=$(program_windows)
    keys_to "$window" "$@"
    wait_new_window "$before"
}

# Returns once the program has handled every key and click sent before: a menu opened
# after them has appeared, and is closed again.
settle() {
    local menu
    menu=$(open_popup "$WINDOW" alt+n) || fatal "Nastavení did not open"
    xdotool key Escape
    wait_closed "$menu" || fatal "Nastavení did not close"
}

# Waits, taking screenshots, until the command given succeeds on one: what a move painted,
# or, with wait_snap_open, a window that a key or a click opens.
wait_snap() { poll "$SHOW_LIMIT" snap_then "$@"; }
wait_snap_open() { poll "$OPEN_LIMIT" snap_then "$@"; }

snap_then() {
    snap
    "$@"
}

# Clicks a point of the client area (x, y as the window's layout gives them).
click_client() {
    local x=$1 y=$2 button=${3:-1}
    xdotool mousemove --sync $((CLIENT_X + x)) $((CLIENT_Y + y)) click "$button"
}

# Keys to a window, which is given the input focus first.
keys_to() {
    local window=$1
    shift
    xdotool windowfocus "$window" 2>/dev/null || true
    xdotool key --delay 40 "$@"
}

type_to() {
    local window=$1 text=$2
    xdotool windowfocus "$window" 2>/dev/null || true
    xdotool type --delay 30 "$text"
}

# Takes a screenshot of the whole screen into $SHOT (raw RGB bytes, SCREEN_W pixels a row).
snap() {
    import -display "$DISPLAY" -window root "$SHOT_DIR/screen.png"
    convert "$SHOT_DIR/screen.png" -depth 8 "rgb:$SHOT_DIR/screen.rgb"
}

# The pixel at client point (x, y) of the last screenshot, as "r g b".
pixel() {
    local x=$((CLIENT_X + $1)) y=$((CLIENT_Y + $2))
    od -An -tu1 -j $(((y * ${SCREEN_W:-800} + x) * 3)) -N3 "$SHOT_DIR/screen.rgb" | tr -s ' ' | sed 's/^ //; s/ $//'
}

# Waits, taking screenshots, until client point (x, y) shows "r g b".
wait_pixel() { wait_snap pixel_is "$@"; }

pixel_is() { # x, y, "r g b"
    [ "$(pixel "$1" "$2")" = "$3" ]
}

# ---- Places in the client area, as the window's layout gives them ----
# The centre of board cell (row, col) and of the secret's position k, from 1.
cell_x() { echo $((114 + 34 * ($1 - 1))); }
cell_y() { echo $((90 + 34 * ($1 - 1))); }
secret_x() { echo $((114 + 34 * ($1 - 1))); }
secret_y=42
# Peg k (from 1) of the peg grid: two a line, two lines beside each board row.
peg_x() { echo $((50 + 17 * (($1 - 1) % 2))); }
peg_y() { echo $((82 + 17 * (($1 - 1) / 2))); }
# Palette slot k (from 1).
swatch_x=(0 344 377 344 377 344 377)
swatch_y=(0 104 104 137 137 169 169)

# A key's value in a section of a settings file ($work/morix.ini unless another is named),
# the line end left off.
ini() { # section, key [, file]
    sed -n "/^\[$1\]/,/^\[/p" "${3:-$work/morix.ini}" 2>/dev/null | sed -n "s/^$2=//p" | tr -d '\r'
}

# A 32-bit value as four little-endian bytes, as printf escapes.
le32() {
    local v=$(($1 & 0xFFFFFFFF))
    printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $(((v >> 8) & 255)) $(((v >> 16) & 255)) $(((v >> 24) & 255))
}

# Writes a saved game in progress with repeats allowed (372 bytes): the default palette, the
# secret red, green, blue, yellow, row 1 played as black, white, black, white without a peg,
# row 2 next.
write_game_in_progress() { # file
    {
        for index in 10 1 3 13 12 16; do printf "$(le32 "$index")"; done
        for colour in 0x0000FF 0x008000 0xFF0000 0x00FFFF; do printf "$(le32 "$colour")"; done
        for colour in 0 0xFFFFFF 0 0xFFFFFF; do printf "$(le32 "$colour")"; done
        for _ in $(seq 1 36); do printf "$(le32 -1)"; done
        for _ in $(seq 1 40); do printf "$(le32 -1)"; done
        printf "$(le32 2)$(le32 0)$(le32 1)"
    } >"$1"
}

# Record number n (from 1) of a saved game, as a signed number.
game_record() { # file, n
    local b v
    read -r -a b < <(od -An -tu1 -j $((($2 - 1) * 4)) -N4 "$1")
    v=$((b[0] | b[1] << 8 | b[2] << 16 | b[3] << 24))
    [ $v -ge 2147483648 ] && v=$((v - 4294967296))
    echo "$v"
}
