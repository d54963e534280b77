# Shared by the real-window tests and the screenshot: a private X server, the program
# started from a folder of its own, reading pixels back from the screen, and a saved game.
# Needs Xvfb, xdotool and ImageMagick (import, convert); od from coreutils.

require_tools() {
    require_also Xvfb xdotool import convert od
}

# The further tools a script needs; fails naming those missing.
require_also() {
    local missing=()
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
    done
    if [ ${#missing[@]} -ne 0 ]; then
        echo "FAIL: missing tools: ${missing[*]} (run tools/setup.sh)" >&2
        exit 1
    fi
}

# Begins a test script: a scratch folder $work (SHOT_DIR too), removed at exit together
# with the X server and the program, and a failure count for fail, check and check_pixel.
e2e_begin() {
    work=$(mktemp -d)
    SHOT_DIR=$work
    XVFB_PID=
    MORIX_PID=
    HELPER_PIDS=()
    failures=0
    trap e2e_cleanup EXIT
}

e2e_cleanup() {
    [ -n "$MORIX_PID" ] && kill "$MORIX_PID" 2>/dev/null
    local pid
    for pid in "${HELPER_PIDS[@]}"; do kill "$pid" 2>/dev/null; done
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}

# A process the script started in the background besides the X server and the program (a
# compositor, a window manager), ended at exit after the program and before the X server.
helper_started() { HELPER_PIDS+=("$1"); }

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

# Ends the script at once, with the program's own output.
fatal() {
    echo "FAIL: $*" >&2
    [ -f "$work/morix.log" ] && cat "$work/morix.log" >&2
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
    if ! poll 60 test -s "$displayfile"; then
        echo "FAIL: Xvfb did not start" >&2
        exit 1
    fi
    export DISPLAY=":$(tr -d '[:space:]' <"$displayfile")"
}

# Starts the program copied into workdir (so that it finds its files there) and waits for
# its main window; sets MORIX_PID, WINDOW and CLIENT_X / CLIENT_Y (the client area's
# top left corner on the screen, below the menu bar).
start_morix() {
    local workdir=$1
    shift
    # The test runner asks for the offscreen platform; this test needs the real one.
    env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb "$workdir/morix" "$@" >"$workdir/morix.log" 2>&1 &
    MORIX_PID=$!
    WINDOW=$(wait_window '^MORIX - Kamelindor$') || {
        echo "FAIL: the main window did not appear" >&2
        cat "$workdir/morix.log" >&2
        exit 1
    }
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

# Runs the command given until it succeeds, for up to that many seconds; fails if it never
# did. The waits are generous, and cost nothing when the program is quick: the whole suite
# runs in parallel, in the sanitizer build too, on machines with as few as two cores.
poll() { # seconds, command...
    local deadline=$((EPOCHSECONDS + $1))
    shift
    until "$@"; do
        [ "$EPOCHSECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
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

# Waits for the first visible window whose name matches and prints its id.
wait_window() { poll 60 window_named "$1"; }

# Waits until no visible window matches the name.
wait_window_gone() { poll 60 no_window_named "$1"; }

# Waits for a visible window of the program that is not among those given (one id a line);
# prints its id.
wait_new_window() { poll 60 new_window "$1"; }

# Waits until the program's window of that id is no longer shown.
wait_closed() { poll 60 window_closed "$1"; }

# Waits for the process of that id to end (a sanitizer build checks for leaks first).
wait_exit() { poll 60 process_ended "$1"; }

# Waits for a window manager to take the screen.
wait_wm() { poll 60 wm_running; }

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

# Waits, taking screenshots, until the command given succeeds on one.
wait_snap() { poll 60 snap_then "$@"; }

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
