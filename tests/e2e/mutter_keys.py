#!/usr/bin/python3
"""Keys for the windows of a mutter compositor, through its remote-desktop interface on the
session bus (org.gnome.Mutter.RemoteDesktop): one session for the whole run, so that one
virtual keyboard types everything. Prints "ready" once the session runs, then reads lines of
keys from stdin and prints "sent" after each. A key is a character (a lower-case letter,
a digit), a name (Return, Escape, F1, Right, ...), or a chord of them joined by "+"
(alt+h, ctrl+s): pressed in order, released the other way round. "down:KEY" presses a key
and leaves it held, "up:KEY" releases it.

  mutter_keys.py < keys
"""
import sys
import time

from gi.repository import Gio, GLib

SERVICE = "org.gnome.Mutter.RemoteDesktop"
SESSION = SERVICE + ".Session"
NAMED = {
    "Return": 0xFF0D, "Escape": 0xFF1B, "Tab": 0xFF09, "BackSpace": 0xFF08,
    "Left": 0xFF51, "Up": 0xFF52, "Right": 0xFF53, "Down": 0xFF54, "Home": 0xFF50, "End": 0xFF57,
    "F1": 0xFFBE, "F10": 0xFFC7,
    "shift": 0xFFE1, "ctrl": 0xFFE3, "alt": 0xFFE9, "super": 0xFFEB,
}


def keysym(name):
    if name in NAMED:
        return NAMED[name]
    if len(name) == 1 and (name.islower() or name.isdigit() or name in ".-_"):
        return ord(name)
    raise SystemExit("mutter_keys.py: no key %r" % name)


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def call(path, interface, method, args=None, reply=None):
        return bus.call_sync(SERVICE, path, interface, method, args,
                             GLib.VariantType(reply) if reply else None,
                             Gio.DBusCallFlags.NONE, -1, None)

    session = call("/org/gnome/Mutter/RemoteDesktop", SERVICE, "CreateSession",
                   reply="(o)").unpack()[0]
    call(session, SESSION, "Start")

    def press(sym, down):
        call(session, SESSION, "NotifyKeyboardKeysym", GLib.Variant("(ub)", (sym, down)))

    # The seat takes the new keyboard in its own time, and may lose the first key while it
    # does: a key that does nothing goes first.
    press(NAMED["shift"], True)
    press(NAMED["shift"], False)
    print("ready", flush=True)
    try:
        for line in sys.stdin:
            for chord in line.split():
                if chord.startswith(("down:", "up:")):
                    held, name = chord.split(":", 1)
                    press(keysym(name), held == "down")
                    continue
                syms = [keysym(name) for name in chord.split("+")]
                for sym in syms:
                    press(sym, True)
                for sym in reversed(syms):
                    press(sym, False)
                # As a quick player types, so that the toolkit sees each key apart.
                time.sleep(0.05)
            print("sent", flush=True)
    finally:
        call(session, SESSION, "Stop")


if __name__ == "__main__":
    main()
