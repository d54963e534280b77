#!/usr/bin/python3
"""Plays a loaded game through the accessibility bus, as a screen reader's user does.

Usage: atspi_play.py GAME.mx WINDOW_ID

With the program already running on GAME.mx (a game in progress, row 2 current), it reads
the swatches' names, types a row with the digit keys (xdotool), presses "Ukaž úspěch" by its
accessible action, waits for an event that carries the row's result, and reads the same
result from the pegs. The expected result is scored here from the secret in GAME.mx, with
a scoring of this script's own.
"""
import os
import struct
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

# The sixteen colours as a saved game stores them (0x00BBGGRR), by their Czech names.
NAMES = {
    0x000000: "černá", 0x000080: "tmavě červená", 0x008000: "zelená", 0x008080: "olivová",
    0x800000: "tmavě modrá", 0x800080: "fialová", 0x808000: "modrozelená", 0x808080: "šedá",
    0xC0C0C0: "stříbrná", 0x0000FF: "červená", 0x00FF00: "světle zelená", 0x00FFFF: "žlutá",
    0xFF0000: "modrá", 0xFF00FF: "purpurová", 0xFFFF00: "azurová", 0xFFFFFF: "bílá",
}
INDEX_COLOURS = list(NAMES)  # colour index n is entry n - 1
# How long a wait may take, in seconds, as the calling script's limits give it; once a check
# has failed, a wait only adds detail and gets a short one.
DEADLINE = int(os.environ.get("E2E_WAIT_LIMIT", "10"))
AFTER_FAILURE_DEADLINE = 2
# The program under test: while it has ended, nothing waited for can come.
PROGRAM_PID = int(os.environ.get("E2E_PROGRAM_PID", "0"))

failures = 0


def fail(text):
    global failures
    print("FAIL: " + text, file=sys.stderr)
    failures += 1


def check(what, got, expected):
    if got == expected:
        print("ok: " + what)
    else:
        fail("%s: got %r, expected %r" % (what, got, expected))


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def program_ended():
    if PROGRAM_PID <= 0:
        return False
    try:
        os.kill(PROGRAM_PID, 0)
    except ProcessLookupError:
        return True
    except PermissionError:
        return False
    return False


def wait_for(what, condition):
    """Polls condition (pumping the bus's events) until it gives something true; gives up
    at once when the program has ended."""
    limit = DEADLINE if failures == 0 else min(DEADLINE, AFTER_FAILURE_DEADLINE)
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        pump()
        try:
            value = condition()
        except Exception:  # the tree may be changing under the reader
            value = None
        if value:
            return value
        if program_ended():
            fail("the program ended while waiting for " + what)
            return None
        time.sleep(0.05)
    fail("not within %d s: %s" % (limit, what))
    return None


def score(guess, secret):
    black = sum(g == s for g, s in zip(guess, secret))
    rest_guess = [g for g, s in zip(guess, secret) if g != s]
    rest_secret = [s for g, s in zip(guess, secret) if g != s]
    white = sum(min(rest_guess.count(c), rest_secret.count(c)) for c in set(rest_guess))
    return black, white


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def find(node, predicate):
    if predicate(node):
        return node
    for child in children(node):
        found = find(child, predicate)
        if found is not None:
            return found
    return None


def program():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "morix":
            return app
    return None


def main():
    game_file, window = sys.argv[1], sys.argv[2]
    with open(game_file, "rb") as f:
        records = struct.unpack("<93i", f.read(372))
    palette = [INDEX_COLOURS[i - 1] for i in records[0:6]]
    secret = [records[6 + k] & 0xFFFFFFFF for k in range(4)]
    current_row = records[90]

    heard = []

    def listen(event):
        # What a reader speaks: an object that gains the focus, or a text of one changing.
        if event.type.startswith("object:state-changed:focused") and event.detail1 != 1:
            return
        source = event.source
        try:
            heard.append((event.type, source.name or "", source.description or ""))
        except Exception:
            pass

    pyatspi.Registry.registerEventListener(
        listen, "focus:", "object:state-changed:focused",
        "object:property-change:accessible-name",
        "object:property-change:accessible-description")

    app = wait_for("the program on the accessibility bus", program)
    if app is None:
        return 1
    board = wait_for("the board", lambda: find(app, lambda n: n.name == "deska"))
    if board is None:
        return 1
    # Roles by their enumeration: their names are at-spi2-core's wording, which changes
    # between releases ("push button" became "button").
    check("board role", board.getRole(), pyatspi.ROLE_TABLE)
    table = board.queryTable()
    check("board size", (table.nRows, table.nColumns), (10, 4))

    # The swatches, by name: the loaded game's palette.
    swatches = [n for n in children(find(app, lambda n: n.name == "barvy"))
                if n.getRole() == pyatspi.ROLE_RADIO_BUTTON]
    check("swatch names", [s.name for s in swatches], [NAMES[c] for c in palette])

    # A row typed with the digits: slots 1, 4, 3, 2.
    slots = [1, 4, 3, 2]
    guess = [palette[s - 1] for s in slots]
    subprocess.run(["xdotool", "windowfocus", window], check=False)
    subprocess.run(["xdotool", "key", "--delay", "40"] + [str(s) for s in slots], check=True)

    def row_typed():
        names = [table.getAccessibleAt(current_row - 1, c).name for c in range(4)]
        return names == [NAMES[c] for c in guess]
    if wait_for("the typed row on the board", row_typed):
        print("ok: the typed row reads as %s" % ", ".join(NAMES[c] for c in guess))

    chosen = [s.name for s in swatches if s.getState().contains(pyatspi.STATE_CHECKED)]
    check("the swatch last typed is the chosen one", chosen, [NAMES[guess[-1]]])

    black, white = score(guess, secret)
    result = "černé %d, bílé %d" % (black, white)

    # "Ukaž úspěch" pressed by its action, and the result heard from the events.
    button = find(app, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON
                  and n.name == "Ukaž úspěch")
    if button is None:
        fail("no push button Ukaž úspěch")
        return 1
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail("Ukaž úspěch has no press action: %r" % names)
        return 1
    del heard[:]
    action.doAction(names.index("Press"))

    def result_heard():
        return [h for h in heard if result in h[1] or result in h[2]]
    events = wait_for("an event that carries " + result, result_heard)
    if events:
        print("ok: heard %r" % (events[0],))

    pegs = find(app, lambda n: n.name == "hodnocení")
    peg_name = wait_for("the pegs of the scored row",
                        lambda: children(pegs)[current_row - 1].name)
    if peg_name is not None and not peg_name.startswith(result):
        fail("pegs of row %d read %r, expected %r first" % (current_row, peg_name, result))
    else:
        print("ok: pegs of row %d read %r" % (current_row, peg_name))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
