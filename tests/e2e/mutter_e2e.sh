#!/usr/bin/env bash
# The program under GNOME's compositor, mutter, headless and Wayland only, as a player of
# Debian's default desktop meets it: keys come through mutter's remote-desktop interface on
# a session bus of the test's own, and what the program asks of mutter is read from the
# protocol trace that WAYLAND_DEBUG=1 has it write (wayland_trace.py). The test checks the
# windows' app id (the desktop entry's name), keyboard play, the box about an incomplete row
# and the first key after it, the save dialog, the help as a window of its own, Hra > Konec
# and morix.ini; that the boxes and dialogs belong to the main window, and ask to be modal
# where the compositor offers the dialog protocol; and that the program prints nothing.
#   mutter_e2e.sh path/to/morix
set -uo pipefail

program=${1:?usage: mutter_e2e.sh path/to/morix}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_lib.sh
. "$here/xvfb_lib.sh"
require_also mutter dbus-daemon dbus-send /usr/bin/python3 od
/usr/bin/python3 -c 'from gi.repository import Gio' 2>/dev/null || skip_missing "python3-gi"

# The desktop entry's name, which every window is to give as its app id.
app_id=$(basename "$here"/../../packaging/*.desktop.in .desktop.in)
main_title="MORIX - Kamelindor"
help_title="MORIX - nápověda"

e2e_begin
cp "$program" "$work/morix"
cp "$(dirname "$program")/morix.hlp" "$work/morix.hlp" || fatal "no morix.hlp beside $program"

# ---- A session of its own: home, runtime folder and session bus in $work ----
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config" \
    XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache" \
    XDG_STATE_HOME="$work/home/.local/state"
mkdir -p "$HOME"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY
dbus-daemon --session --nofork --nopidfile --address="unix:path=$XDG_RUNTIME_DIR/bus" \
    --print-address=6 6>"$work/bus" 2>"$work/dbus.log" &
helper_started $!
poll "$START_LIMIT" test -s "$work/bus" || fatal "the session bus did not start"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS

# ---- mutter: one virtual monitor, no X server; its settings in memory only ----
socket=morix-mutter
GSETTINGS_BACKEND=memory mutter --wayland --headless --no-x11 --virtual-monitor 1280x1024 \
    --wayland-display "$socket" >"$work/mutter.log" 2>&1 &
helper_started $!
remote_desktop_up() {
    dbus-send --session --dest=org.freedesktop.DBus --print-reply /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.gnome.Mutter.RemoteDesktop 2>/dev/null |
        grep -q 'boolean true'
}
poll "$START_LIMIT" test -S "$XDG_RUNTIME_DIR/$socket" || fatal "mutter did not open its socket"
poll "$START_LIMIT" remote_desktop_up || fatal "mutter's remote-desktop interface did not come"
echo "ok: $(mutter --version | head -n 1) runs headless"

# ---- The keys: one remote-desktop session for the whole test ----
coproc KEYS { exec /usr/bin/python3 "$here/mutter_keys.py" 2>"$work/keys.err"; }
helper_started "$KEYS_PID"
keys_out=${KEYS[0]} keys_in=${KEYS[1]}
answer=
read -r -t "$START_LIMIT" answer <&"$keys_out"
[ "$answer" = ready ] || fatal "mutter's remote-desktop session did not start"
# Sends keys (see mutter_keys.py) and returns once mutter has taken them all.
keys() {
    local sent=
    echo "$*" >&"$keys_in"
    read -r -t "$OPEN_LIMIT" sent <&"$keys_out"
    [ "$sent" = sent ] || fatal "mutter did not take the keys $*"
}

# ---- What the program has asked for so far ----
trace="$work/morix.err"
trace_state() { /usr/bin/python3 "$here/wayland_trace.py" "$trace"; }
# The number of the last toplevel window of that title, open or closed; empty when none.
window_titled() {
    trace_state | awk -v t=" title=$1" '$1 == "toplevel" && substr($0, length($0) - length(t) + 1) == t { n = $2 }
        END { print n }'
}
window_line() { trace_state | awk -v n="$1" '$1 == "toplevel" && $2 == n'; }
is_open() { window_line "$1" | grep -q ' open '; }
is_closed() { window_line "$1" | grep -q ' closed '; }
has_keyboard() { trace_state | grep -qx "keyboard $1"; }
# The number of the toplevel window made last; 0 before the first.
last_window() { trace_state | awk '$1 == "toplevel" { n = $2 } END { print n + 0 }'; }
# A toplevel window that opened after window n, with the keyboard: sets NEW.
new_window_with_keyboard() { # n
    local last
    last=$(last_window)
    [ "$last" -gt "$1" ] && is_open "$last" && has_keyboard "$last" && NEW=$last
}
main_window_back() { is_closed "$1" && has_keyboard "$MAIN"; }
# Waits for the window that the keys just opened; sets NEW.
wait_opened() { # what, the number of the last window before the keys
    NEW=
    poll "$OPEN_LIMIT" new_window_with_keyboard "$2" || fatal "$1 did not open with the keyboard"
    echo "ok: $1 opens with the keyboard"
}
# Waits for the window to close and the main window to have the keyboard again.
wait_closed_back() { # what, its number
    poll "$OPEN_LIMIT" main_window_back "$2" ||
        fatal "$1 did not close, or the main window did not get the keyboard back"
    echo "ok: $1 closes, and the main window has the keyboard again"
}
# The dialog protocol: where mutter offers it and the toolkit speaks it, each box asks to be
# a modal dialog of its parent, which mutter then centres over it. Older toolkits have no
# way to ask for that.
dialog_protocol=
check_owned() { # what, its number
    local line
    line=$(window_line "$2")
    check "$1 is a window of the main window's" "$(sed -E 's/.* parent=([^ ]*) .*/\1/' <<<"$line")" "$MAIN"
    dialog_protocol=$(trace_state | sed -n 's/^dialogs //p')
    if [ "$dialog_protocol" = "offered=yes bound=yes" ]; then
        check "$1 asks to be modal" "$(sed -E 's/.* modal=([^ ]*) .*/\1/' <<<"$line")" yes
    fi
}

# ---- The game opens ----
: >"$trace"
env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" WAYLAND_DEBUG=1 \
    "$work/morix" >"$work/morix.out" 2>"$trace" &
program_started $!
main_shown() { MAIN=$(window_titled "$main_title") && [ -n "$MAIN" ] && has_keyboard "$MAIN"; }
MAIN=
poll "$START_LIMIT" main_shown || fatal "the main window did not open with the keyboard"
check "the main window's app id" "$(window_line "$MAIN" | sed -n 's/.* app_id=\([^ ]*\) .*/\1/p')" "$app_id"

# ---- A row by keys: three colours, Enter; the box about the incomplete row ----
before=$(last_window)
keys 1 2 3 Return
wait_opened "the box about the incomplete row" "$before"
box=$NEW
check_owned "the box about the incomplete row" "$box"
keys Return
wait_closed_back "the box about the incomplete row" "$box"
# The first key after the box places the fourth colour; Enter scores the row.
keys 4 Return

# ---- Ctrl+S on a game without a file: the save dialog ----
before=$(last_window)
keys ctrl+s
wait_opened "the save dialog" "$before"
dialog=$NEW
check_owned "the save dialog" "$dialog"
keys ctrl+a m u t t e r Return
wait_file "$work/mutter.mx" || fatal "the save dialog wrote no game"
wait_closed_back "the save dialog" "$dialog"
check "saved game size" "$(stat -c %s "$work/mutter.mx")" 372
check "row 1 as the keys played it, the fourth colour from the first key after the box" \
    "$(for k in 11 12 13 14; do game_record "$work/mutter.mx" "$k"; done | tr '\n' ' ')" \
    "255 0 32768 16711680 "
check "the scored row: row 2 is next" "$(game_record "$work/mutter.mx" 91)" 2

# ---- F1: the help, a window of its own that the game can come over; Esc closes it ----
before=$(last_window)
keys F1
wait_opened "the help" "$before"
help=$NEW
check "the help's title" "$(window_line "$help" | sed 's/.* title=//')" "$help_title"
check "the help is a window of its own" "$(window_line "$help" | sed -E 's/.* parent=([^ ]*) .*/\1/')" "-"
keys Escape
wait_closed_back "the help" "$help"

# ---- Hra > Konec ----
# Alt+H is held until the menu is open, as a player's hand holds it: mutter 48 closes at
# once a menu that the program asks for after the keys that opened it were let go.
menu_open() { trace_state | grep -qx 'popups 1'; }
keys down:alt down:h
poll "$OPEN_LIMIT" menu_open || fatal "Alt+H did not open Hra"
keys up:h up:alt k
wait_exit "$MORIX_PID" || fatal "the program did not end after Konec"
wait "$MORIX_PID"
check "exit status" "$?" 0
MORIX_PID=

check "every app id the program gave" "$(trace_state | sed -n 's/^app_id //p' | sort -u)" "$app_id"
echo "ok: the dialog protocol: $dialog_protocol"
# Besides the trace, nothing. The toolkit 6.8 warns each time mutter 48 ends the text input
# of a window that has closed (its leave names no window any more): that one is mutter's and
# the toolkit's, not the program's.
printed=$(grep -v -E '^\[ *[0-9]+\.[0-9]+\] ' "$trace" |
    grep -v -E '^qt\.qpa\.wayland\.textinput: .*zwp_text_input_v3_leave\(wl_surface\*\) Got leave event for surface 0x0 ')
if [ -n "$printed" ]; then
    fail "the program printed on stderr:"
    printf '%s\n' "$printed" >&2
else
    echo "ok: nothing on stderr but the protocol trace"
fi
check "morix.ini palette" "$(for k in 1 2 3 4 5 6; do ini Paleta "$k"; done | tr '\n' ' ')" \
    "10 1 3 13 12 16 "
check "morix.ini repeats" "$(ini ShodaBarev 'Ano\/Ne')" 0
check "morix.ini stores the state and no place, which Wayland never tells" \
    "$(ini Okno State)|$(grep -c -i -E '^(left|top)=' "$work/morix.ini")" "2|0"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all checks passed"
