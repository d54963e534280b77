#!/usr/bin/python3
"""Plays MORIX by ear: every decision comes from what the Orca screen reader speaks.

Usage: orca_play.py SPEECH_LOG WORK_DIR

The program and Orca already run in a session of their own (orca_e2e.sh). This script types
with xdotool into whatever window has the focus, as a player does, and reads back only the
"SPEECH OUTPUT: '...'" lines of Orca's debug log. It never reads the screen, the files the
program writes or the accessibility tree; the secret stays unknown until it is found.

In order: the game's six swatches are heard by Tab; in the palette dialog, by keys alone, a
colour the palette lacks goes into slot 2 and OK accepts it; a new game, whose swatches must
be the new palette, is played to a win with a solver of the script's own (each row the
consistent guess that leaves the fewest secrets in the worst case; the mode, repeats or not,
from the tick of Nastavení > Jedinečné hledané barvy), from the results Orca speaks, "černé B,
bílé W", whose count of secrets that still fit must be the solver's. After row 1 the game is
saved; after row 2 it is opened again through Hra > Otevři (abandoning the game in progress)
and play goes on from its row 2; once won it is opened once more with Ctrl+O, row 1 is read
with Up and copied by its row menu, and the known secret typed over it. After each dialog
and message box the window and its board must be heard again and Orca's "where am I" must
find the focus; coming back from a dialog, a box or a menu, where the mark is must be heard
once, and while the game runs neither the board's table nor, unless the row changed
meanwhile, the row's other cells again. Last the help is read by ear, the About box tells the version, and the game
ends with Hra > Konec.

On the way, what each key changes is held to being heard once and as it now is: the tick of
Jedinečné hledané barvy read, switched and read again; an empty row walked with the arrows,
Home and End, at its edges too, each cell heard with its column; each colour typed heard with
the cell the mark went to; each landing on a new row telling the row and the result once; and
the copied row heard with its new colours.
"""
import collections
import itertools
import os
import re
import subprocess
import sys
import time

# The sixteen colours in their order in the palette dialog's selection box.
COLOURS = [
    "černá", "tmavě červená", "zelená", "olivová", "tmavě modrá", "fialová", "modrozelená",
    "šedá", "stříbrná", "červená", "světle zelená", "žlutá", "modrá", "purpurová", "azurová",
    "bílá",
]
# Longest first, so that "tmavě červená" is never heard as "červená"; a name inside a
# word ("zelená" in "modrozelená") is no match.
COLOUR_RE = re.compile(
    r"(?<!\w)(" + "|".join(sorted(map(re.escape, COLOURS), key=len, reverse=True)) + r")(?!\w)")
# A row's result, wherever the utterance tells it ("aktuální řádka 3: ...; řádka 2: černé 1,
# bílé 2 – možných tajenek zbývá 8").
RESULT_RE = re.compile(r"(?<!\w)řádka (\d+)\b[^;]*?\bčerné (\d), bílé (\d)")
REMAINING_RE = re.compile(r"možných tajenek zbývá (\d+)")
WINDOW_RE = re.compile(r"^MORIX - Kamelindor frame")
# A button's role as Orca says it: "push button" in Orca 43, "button" in 48.
BUTTON = r"(?:push )?button"
ROWS = 10
# The calling script's limit for a window or dialog to open on a key; the waits end at once
# when the program or Orca has ended.
WAIT = float(os.environ.get("E2E_WAIT_LIMIT", "10"))
WATCHED = {"the program": int(os.environ.get("E2E_PROGRAM_PID", "0")),
           "Orca": int(os.environ.get("E2E_READER_PID", "0"))}


class Failed(Exception):
    pass


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        pass
    return True


def colours_in(text):
    return COLOUR_RE.findall(text)


class Speech:
    """What Orca has spoken so far, read from its debug log as it grows."""

    # An utterance's line: the text in quotes, then, after Orca 43's text straight away and
    # after 48's past a space, the voice (43 may name it first, " voice=NAME"). Key echoes
    # look the same; orca_run.py puts its own mark on the line before each.
    LINE_RE = re.compile(r"SPEECH OUTPUT: '(.*)'(?: ?voice=\S+)?\s*(?:\{.*\})?\s*$", re.DOTALL)
    INDENT = len("12:34:56.789012 - ")
    # As orca_run.py writes it.
    KEY_ECHO_MARK = "MORIX TEST: KEY ECHO"

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.pending = b""
        self.partial = None
        self.key_echo_next = False
        self.heard = []  # (text, is_key_echo)
        self.seen = 0

    def poll(self):
        try:
            with open(self.path, "rb") as log:
                log.seek(self.offset)
                data = log.read()
        except FileNotFoundError:
            return
        self.offset += len(data)
        lines = (self.pending + data).split(b"\n")
        self.pending = lines.pop()
        for raw in lines:
            line = raw.decode("utf-8", "replace")
            if self.partial is not None:
                # Orca indents the lines after the first as far as its time stamp reaches.
                line = self.partial + "\n" + re.sub(r"^ {%d}" % self.INDENT, "", line)
                self.partial = None
            elif line == self.KEY_ECHO_MARK:
                self.key_echo_next = True
                continue
            elif "SPEECH OUTPUT: '" not in line:
                continue
            match = self.LINE_RE.search(line)
            if match is None:
                # An utterance that spans lines goes on in the next one.
                self.partial = line
                continue
            # Orca 48 keeps the line end of a line of text it reads, which is not heard.
            self.heard.append((match.group(1).rstrip("\n"), self.key_echo_next))
            self.key_echo_next = False

    def utterances(self, start=0):
        return [text for text, key in self.heard[start:] if not key]

    def mark(self):
        """Forgets what was spoken so far: the next wait looks only at newer speech."""
        self.poll()
        self.seen = len(self.heard)

    def wait(self, what, predicate, timeout=WAIT, deadline=None):
        """The first true value of predicate over the utterances after the mark, in order;
        the mark moves past the utterance that gave it. A deadline given ends the wait then
        instead of after timeout, the limit the failure names."""
        if deadline is None:
            deadline = time.monotonic() + timeout
        while True:
            self.poll()
            while self.seen < len(self.heard):
                text, key = self.heard[self.seen]
                self.seen += 1
                if key:
                    continue
                value = predicate(text)
                if value:
                    return value
            if time.monotonic() > deadline:
                raise Failed("Orca did not speak %s within %g s" % (what, timeout))
            for who, pid in WATCHED.items():
                if pid and not alive(pid):
                    raise Failed("%s ended while waiting for %s" % (who, what))
            time.sleep(0.05)

    def wait_text(self, what, pattern, timeout=WAIT):
        regex = re.compile(pattern)
        return self.wait(what, lambda text: regex.search(text), timeout)

    def wait_echoed(self, what, echoes, timeout=WAIT):
        """Waits until the last key echoes after the mark are these, in order (for each key,
        one of the echoes it may have): Orca has got through the keys typed to the last one
        (a busy Orca echoes them long after they were typed, with silences on the way). The
        mark moves past them."""
        deadline = time.monotonic() + timeout
        while True:
            self.poll()
            echoed = [text.strip() for text, key in self.heard[self.seen:] if key]
            last = echoed[-len(echoes):]
            if len(last) == len(echoes) and all(e in known for e, known in zip(last, echoes)):
                self.seen = len(self.heard)
                return
            if time.monotonic() > deadline:
                raise Failed("Orca did not echo %s within %g s; its last echoes: %s" %
                             (what, timeout, " ".join(echoed[-len(echoes):])))
            for who, pid in WATCHED.items():
                if pid and not alive(pid):
                    raise Failed("%s ended while waiting for %s" % (who, what))
            time.sleep(0.05)

    def settle(self, quiet=1.0, limit=10.0):
        """Waits, as a listener does, until Orca has said nothing for a moment: a window
        that has just been shown may still be activated again by the window manager, which
        closes a menu opened meanwhile."""
        deadline = time.monotonic() + limit
        self.poll()
        start = self.seen
        count, since = len(self.heard), time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.05)
            self.poll()
            if len(self.heard) != count:
                count, since = len(self.heard), time.monotonic()
            elif time.monotonic() - since >= quiet:
                break
        self.seen = len(self.heard)
        return self.utterances(start)

    def tail(self, count=40):
        self.poll()
        return ["%s%s" % ("key: " if key else "", text) for text, key in self.heard[-count:]]


def keys(*names):
    """Keys to the window that has the focus, as the player types them."""
    subprocess.run(["xdotool", "key", "--delay", "60"] + list(names), check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "30", text], check=True)


# What Orca echoes for each key of a file's name: small letters and digits as they are, and
# these signs by name in Orca 43 and as themselves in 48.
ECHO_NAMES = {"/": ("slash", "/"), ".": ("dot", ".")}


def echoes_of(text):
    """For each key of text, the echoes that Orca may give it."""
    if not re.fullmatch(r"[a-z0-9/.]+", text):
        raise ValueError("no echoes known for %r" % text)
    return [ECHO_NAMES.get(c, (c,)) for c in text]


def log(text):
    print(text, flush=True)


# ---- The solver ----

def score(guess, secret):
    black = sum(g == s for g, s in zip(guess, secret))
    common = sum(min(guess.count(c), secret.count(c)) for c in set(guess))
    return black, common - black


def all_secrets(repeats):
    if repeats:
        return list(itertools.product(range(6), repeat=4))
    return list(itertools.permutations(range(6), 4))


def next_guess(candidates, repeats):
    """A guess that may be the secret and leaves the fewest candidates in the worst case."""
    if len(candidates) == len(all_secrets(repeats)):
        return (0, 0, 1, 1) if repeats else (0, 1, 2, 3)
    best = None
    for guess in candidates:
        worst = max(collections.Counter(score(guess, s) for s in candidates).values())
        if best is None or (worst, guess) < best:
            best = (worst, guess)
    return best[1]


# ---- The player ----

class Player:
    def __init__(self, speech, work):
        self.speech = speech
        self.work = work
        self.failures = []
        self.transcript = []

    def fail(self, text):
        log("FAIL: " + text)
        self.failures.append(text)

    def hear(self, what, pattern, timeout=WAIT):
        match = self.speech.wait_text(what, pattern, timeout)
        log("heard: %s" % match.string)
        return match

    def start(self):
        self.hear("the main window", WINDOW_RE.pattern)
        self.hear("the board's current row", r"aktuální řádka 1\b")
        self.speech.settle()

    def open_settings(self):
        """Opens Nastavení; gives whether the next game's secret has four different colours,
        from the tick of Jedinečné hledané barvy. Ticked or not, the item reads its state:
        Enter switches it and closes the menu, and the next opening tells the other state;
        switched back, the menu is left open on the item as it was."""
        states = []
        for _ in range(3):
            self.speech.settle()
            self.speech.mark()
            keys("alt+n")
            states.append(self.hear("the item Jedinečné hledané barvy",
                                    r"Jedinečné hledané barvy.*?\b(not checked|checked)\b"
                                    ).group(1))
            if len(states) < 3:
                self.speech.mark()
                start = self.speech.seen
                keys("Return")
                self.hear("the board after the setting", r"aktuální řádka 1\b")
                self.speech.settle()
                self.check_return("the menu Nastavení", start, r"aktuální řádka 1\b")
        if states[1] == states[0] or states[2] != states[0]:
            raise Failed("Jedinečné hledané barvy read %s as it was switched twice" %
                         ", then ".join(states))
        return states[0] == "checked"

    def about(self, board):
        """Nápověda > About..: the box tells the program's name and version as it opens; Enter
        closes it."""
        self.speech.settle()
        self.speech.mark()
        keys("alt+h")
        self.hear("the menu Hra", r"^Nová\b")
        keys("Left")
        self.hear("the menu Nápověda", r"^Nápověda\b")
        keys("a")
        self.hear("the About box with the version",
                  r"About Morix dialog\b.*\bNázev: MORIX\b.*\bVerze: 1\.3\.0\.0\b")
        self.speech.settle()
        self.speech.mark()
        keys("Return")
        self.back_to_window("the About box", board)

    def presentation(self, what, expect=None, burst=0.4):
        """What Orca speaks next as one presentation: an utterance and those that follow it
        closely (an object's name, then its role and state), joined by " | ". With expect,
        the first presentation that expect accepts: Orca speaks each event when it gets to
        it, and a busy one can present an earlier key's or window's object after the next key
        is typed; such a presentation is passed over (and logged). Fails when no presentation
        expect accepts comes within the limit."""
        deadline = time.monotonic() + WAIT
        while True:
            said = [self.speech.wait(what, lambda text: text, deadline=deadline)]
            said += self.speech.settle(quiet=burst)
            text = " | ".join(said)
            if expect is None or expect(text):
                return text
            log("(passed over, waiting for %s: %s)" % (what, text))

    def step(self, key, what, expect=None, burst=0.4):
        """One key, and Orca's presentation for it (see presentation)."""
        self.speech.mark()
        keys(key)
        text = self.presentation(what, expect, burst)
        log("%s: %s" % (key, text))
        return text

    def change_palette(self, palette, slot, colour):
        """In the palette dialog, by keys alone: picks a colour in the selection box, puts it
        into a slot of the new palette and accepts with OK; gives the palette the next game
        must have. The dialog opens from the Nastavení menu that is open."""
        self.speech.mark()
        keys("b")
        self.hear("the palette dialog", r"Nastavení palety barev pro novou hru dialog")

        def box_colour(text):
            # A colour of the selection box, the last one told: a radio button named by the
            # colour alone. Orca 43 tells its state and role in an utterance of their own
            # ("černá. | selected radio button"), 48 in the same one ("černá selected radio
            # button.").
            match = re.match(r"(?:.*\| )?(%s)(?:\.? \| | ).*radio button" % COLOUR_RE.pattern, text)
            return match.group(1) if match else None

        def slot_colour(text):
            # The last slot of the new palette told, and its colour.
            found = re.findall(r"(?<!stávající )pole (\d): (%s)" % COLOUR_RE.pattern, text)
            return (int(found[-1][0]), found[-1][1]) if found else None

        def focused(text):
            # A presentation of an element that got the focus: its role is told.
            return re.search(r"\b(?:radio button|%s)\b" % BUTTON, text)

        # Tab goes round the colours, the slots and the four buttons; each Tab is answered by
        # the element it reaches. From a known element the next one is known, and Orca's
        # presentation of it is awaited; from an unknown one any element will do.
        tab_stops = [box_colour, slot_colour] + [
            (lambda name: lambda text: re.match(r"%s\b.*%s" % (name, BUTTON), text))(name)
            for name in ("Načti dle hry", "Načti implicitní", "OK", "Zruš")]

        def tab_to(what, found, text):
            for _ in range(2 * len(tab_stops)):
                at = next((n for n, stop in enumerate(tab_stops) if stop(text)), None)
                following = tab_stops[(at + 1) % len(tab_stops)] if at is not None else focused
                text = self.step("Tab", "the next element of the palette dialog after Tab",
                                 following)
                if found(text):
                    return text
            raise Failed("Tab never reached %s in the palette dialog" % what)

        # The dialog opens on the picked colour; Orca tells that element after the dialog, in
        # a presentation of its own that a busy Orca gives only later. The first key waits
        # for it; when none comes, Tab looks for the focus.
        try:
            text = self.presentation("the element that has the focus in the palette dialog",
                                     focused)
        except Failed as silence:
            log("(%s)" % silence)
            text = ""
        log("the palette dialog: %s" % text)

        # The selection box, the arrows to the colour (Right goes on to the colour after the
        # one heard), Space picks it.
        if not box_colour(text):
            text = tab_to("the colours", box_colour, text)
        for _ in range(len(COLOURS)):
            at = box_colour(text)
            if at == colour:
                break
            if at == COLOURS[-1]:
                raise Failed("the arrows passed %s" % colour)
            following = COLOURS[COLOURS.index(at) + 1]
            text = self.step("Right", "the next colour, %s, after Right" % following,
                             lambda text, following=following: box_colour(text) == following)
        else:
            raise Failed("the arrows never reached %s" % colour)
        self.step("space", "%s picked" % colour,
                  lambda text: re.search(r"(?<!not )\b(selected|checked)\b", text))

        # The new palette's slots, the arrows to the slot, Space puts the pick there.
        text = tab_to("the slots", slot_colour, text)
        for _ in range(6):
            at = slot_colour(text)[0]
            if at == slot:
                break
            if at == 6:
                raise Failed("the arrows passed slot %d" % slot)
            text = self.step("Right", "the next slot, %d, after Right" % (at + 1),
                             lambda text, at=at: (slot_colour(text) or (0,))[0] == at + 1)
        else:
            raise Failed("the arrows never reached slot %d" % slot)
        if slot_colour(text) != (slot, palette[slot - 1]):
            raise Failed("slot %d reads %r, not %s" % (slot, text, palette[slot - 1]))
        text = self.step("space", "slot %d given %s" % (slot, colour),
                         lambda text: slot_colour(text) == (slot, colour))

        tab_to("OK", lambda text: re.match(r"OK\b.*" + BUTTON, text), text)
        self.speech.mark()
        keys("space")
        self.back_to_window("the palette dialog", r"aktuální řádka|konec hry")
        changed = list(palette)
        changed[slot - 1] = colour
        return changed

    def new_game(self):
        self.speech.settle()
        self.speech.mark()
        keys("alt+h")
        self.hear("the menu Hra", r"^Nová\b")
        keys("n")
        self.hear("the new game's board", r"aktuální řádka 1\b")

    def swatches(self):
        """The game's six colours, heard by going round the swatches with Tab, then back
        to the board."""
        self.speech.mark()
        heard = []
        for n in range(6):
            keys("Tab")
            heard.append(self.speech.wait(
                "swatch %d" % (n + 1),
                lambda text: not re.search(r"řádka|deska", text) and colours_in(text))[0])
        keys("Tab")
        self.hear("Ukaž úspěch", r"Ukaž úspěch")
        keys("Tab")
        self.hear("Ukončení", r"Ukončení")
        keys("Tab")
        self.hear("the board", r"aktuální řádka")
        log("heard the palette: %s" % ", ".join(heard))
        return heard

    def walk_row(self, row):
        """Along the empty current row by the arrows, Home and End, at its edges too: each key
        is heard as the cell the mark is on and its column."""
        for key, col in (("Right", 2), ("End", 4), ("Right", 4), ("Home", 1), ("Left", 1)):
            self.step(key, "the empty cell in column %d of row %d" % (col, row),
                      lambda text, col=col: re.search(r"\bprázdné\W+sloupec %d\b" % col, text))

    def play_row(self, row, guess, palette):
        """Types the row's colours, each key heard as the colour it placed and the cell the
        mark went to with its column (on the last cell, which the mark keeps, the colour it
        holds now), then scores it: the landing on the next row is heard once, with the row's
        result."""
        names = [palette[c] for c in guess]
        self.step("Home", "the first cell of row %d" % row,
                  lambda text: re.search(r"\bsloupec 1\b", text))
        for col, (slot, name) in enumerate(zip(guess, names), 1):
            if col < 4:
                pattern = r"\bsloupec %d; sloupec %d: %s\b" % (col + 1, col, re.escape(name))
            else:
                pattern = r"(?:^|\| )%s\W+sloupec 4\b" % re.escape(name)
            self.step(str(slot + 1), "%s placed in column %d of row %d" % (name, col, row),
                      lambda text, pattern=pattern: re.search(pattern, text))
        self.speech.settle(quiet=0.5)
        self.speech.mark()
        start = self.speech.seen
        keys("Return")

        def result_or_win(text):
            for match in RESULT_RE.finditer(text):
                if int(match.group(1)) == row:
                    return match
            return re.search(r"gratuluji", text)
        found = self.speech.wait("the result of row %d" % row, result_or_win)
        log("heard: %s" % found.string)
        self.transcript.append(found.string)
        if found.group(0) != "gratuluji" and found.group(2, 3) == ("4", "0"):
            # The row's result, as the cell Orca is on tells it once the row is scored, can
            # reach Orca before the message of the win does; the message must follow.
            found = self.hear("the message of the win on row %d" % row, r"gratuluji")
        if found.group(0) == "gratuluji":
            self.hear("the OK button of the message", r"OK " + BUTTON)
            self.speech.mark()
            keys("Return")
            end = self.back_to_window(
                "the message", r"konec hry: tajenka uhodnuta; řádka (\d+): černé 4, bílé 0")
            self.transcript.append(end.string)
            if int(end.group(1)) != row:
                raise Failed("the game was won on row %s, not %d" % (end.group(1), row))
            return (4, 0), None
        # One landing: the new row and the result are heard once.
        self.speech.settle()
        said = self.speech.utterances(start)
        for what, pattern in (("the new row", r"aktuální řádka %d\b" % (row + 1)),
                              ("the result of row %d" % row, r"(?<!\w)řádka %d: černé" % row)):
            heard = sum(len(re.findall(pattern, text)) for text in said)
            if heard != 1:
                raise Failed("the landing on row %d told %s %d times: %s" %
                             (row + 1, what, heard, " | ".join(said)))
        log("the landing on row %d: %s" % (row + 1, " | ".join(said)))
        remaining = REMAINING_RE.search(found.string)
        return ((int(found.group(2)), int(found.group(3))),
                int(remaining.group(1)) if remaining else None)

    def save(self, path):
        """Saves the game under a name of the test's own through Ctrl+S's dialog."""
        self.speech.settle()
        self.speech.mark()
        keys("ctrl+s")
        self.hear("the save dialog", r"Uložení - zadej jméno dialog")
        self.hear("the file name field", r"Název souboru")
        keys("ctrl+a")
        type_text(path)
        self.speech.mark()
        keys("Return")
        # Where the game went, told with the cell the mark is on.
        self.back_to_window("the save", r"uloženo: %s" % re.escape(os.path.basename(path)))
        if not os.path.exists(path):
            raise Failed("nothing was saved into %s" % path)

    def open(self, path, in_progress, board, by_menu):
        """Opens a saved game through Hra > Otevři or Ctrl+O, answering the questions about a
        game in progress (abandon it, do not save it); then the window and its board must be
        heard again, and Orca must know where the focus is."""
        self.speech.settle()
        self.speech.mark()
        if by_menu:
            keys("alt+h")
            self.hear("the menu Hra", r"^Nová\b")
            keys("o")
        else:
            keys("ctrl+o")
        if in_progress:
            self.hear("the question", r"Opravdu přerušit rozehranou hru\?")
            self.hear("its default button", r"^Yes " + BUTTON)
            self.speech.mark()
            keys("Return")
            # The second box has the same title as the first; Orca may speak only its button.
            if self.hear("the second question", r"(Rozehranou hru uložit\?)|^Yes " + BUTTON
                         ).group(1):
                self.hear("its default button", r"^Yes " + BUTTON)
            keys("Tab")
            self.hear("the button No", r"^No " + BUTTON)
            keys("space")
        self.hear("the open dialog", r"Otevření - vyber soubor dialog")
        self.hear("the file name field", r"Název souboru")
        self.speech.mark()
        keys("ctrl+a")
        type_text(path)
        # A player types the name and listens before Enter: to the echo of its last part (the
        # field's folders load as the path is typed, and the toolkit's events for them can keep
        # Orca busy for seconds), and on until Orca is quiet. Meanwhile the field's completer
        # has shown its list of the names that fit (Orca says nothing of it), and Enter
        # closes it with the dialog.
        self.speech.wait_echoed("the name typed", echoes_of("/" + os.path.basename(path)))
        self.speech.settle()
        self.speech.mark()
        keys("Return")
        self.back_to_window("Otevři", board, row_changed=True)

    def copy_earlier_row(self, row, names, result):
        """With the mark on the current row, Up reads the row above (its cells and result),
        and its row menu's "opiš řádku" copies it into the current row."""
        self.speech.mark()
        keys("Up")
        self.hear("row %d read after Up" % (row - 1),
                  r"(?<!\w)řádka %d\b[^;]*černé %d, bílé %d" % ((row - 1,) + result))
        self.speech.settle(quiet=0.5)
        self.speech.mark()
        keys("shift+F10")
        # The menu opens on its first item, which names the row and column it is for; each
        # Down is answered by the item it reaches.
        # The first line is read in words, without the sign it is drawn with.
        self.hear("the row menu of row %d" % (row - 1), r"^řádka %d, sloupec \d+\.?$" % (row - 1))
        item = re.compile(r"(^|\| )(řádka \d+, sloupec \d+\.?$|opiš řádku|nuluj řádku|prohoď za)")
        for _ in range(6):
            if re.search(r"(^|\| )opiš řádku",
                         self.step("Down", "the row menu's next item", item.search)):
                break
        else:
            raise Failed("the row menu has no opiš řádku")
        self.speech.mark()
        keys("Return")
        # The board is heard again on the mark's row, and Orca reads the cells of the row it
        # lands in, each a colour alone: Orca 43 all four before the focused cell's note,
        # 48 each with a note after it. The cells are taken from all it says until it is
        # quiet.
        start = self.speech.seen
        self.hear("the current row after opiš řádku", r"aktuální řádka %d\b" % row)
        self.speech.settle()
        self.check_return("opiš řádku", start, r"aktuální řádka %d\b" % row, row_changed=True)
        copied = [text.rstrip(".") for text in self.speech.utterances(start)
                  if COLOUR_RE.fullmatch(text.rstrip("."))]
        if copied[-4:] != names:
            raise Failed("the copied row reads %s, not %s" % (", ".join(copied[-4:]),
                                                              ", ".join(names)))
        log("heard the copied row: %s" % ", ".join(copied[-4:]))

    def help(self, board):
        """F1 opens the help and its window is heard; Esc closes it and the game window is
        heard again. In between the help is read by ear: Tab into the text, to its end and up
        through the command table. What it reads is noted, and whether the table reads row by
        row without the marks that join its cells; that decides nothing."""
        self.speech.settle()
        self.speech.mark()
        keys("F1")
        self.hear("the help window", r"^MORIX - nápověda")
        said = self.speech.settle(quiet=0.7)
        try:
            said.append(self.step("Tab", "the help text"))
            said.append(self.step("ctrl+End", "the end of the help text"))
            for _ in range(4):
                said.append(self.step("Up", "the line above in the help text"))
        except Failed as silence:
            said.append("(%s)" % silence)
        log("the help: %s" % " | ".join(text.replace("\n", " / ")[:300] for text in said))
        if any(re.search("[\ufdd0-\ufdef]", text) for text in said):
            log("note: the help reads the marks that join a table's cells")
        if not any(len(text.split(", ")) >= 3 and "\n" not in text for text in said[-4:]):
            log("note: the help's command table does not read row by row")
        self.speech.settle()
        self.speech.mark()
        keys("Escape")
        self.back_to_window("the help", board)

    def quit(self):
        """Hra > Konec by keys; the calling script waits for the program to end."""
        self.speech.settle()
        self.speech.mark()
        keys("alt+h")
        self.hear("the menu Hra", r"^Nová\b")
        keys("k")

    def check_return(self, after, start, board, row_changed=False):
        """What was heard since start, as the board came back after a dialog, a message box or
        a menu: where the mark is, once; while the game runs, not the board's table (its name,
        "deska") again, and unless the mark's row has changed meanwhile (row_changed: a copied
        row, a loaded game) none of the row's other cells."""
        said = self.speech.utterances(start)
        board_re = re.compile(board)
        told = [text for text in said if board_re.search(text)]
        if len(told) != 1:
            raise Failed("after %s the board told where the mark is %d times: %s" %
                         (after, len(told), " | ".join(said)))
        if "konec hry" in told[0]:
            return
        if any(re.search(r"(?<!\w)deska(?!\w)", text) for text in said):
            raise Failed("after %s the board's table was told again: %s" %
                         (after, " | ".join(said)))
        cells = [text for text in said
                 if re.fullmatch(r"(?:%s|prázdné)\.?" % COLOUR_RE.pattern, text)]
        if not row_changed and len(cells) > 1:
            raise Failed("after %s the mark's row was read again: %s" % (after, " | ".join(said)))
        log("back after %s: %s" % (after, " | ".join(said)))

    def back_to_window(self, after, board, row_changed=False):
        """After a dialog or a message box closes: the main window's board is heard again as
        check_return holds it, and Orca's "where am I" finds the focus. The window itself is
        told by Orca 43, and by 48 only when the key that closed the dialog reached it while
        the dialog still stood: on each key Orca 48 checks its active window, takes the main
        window for it once the dialog has gone, and then passes over the main window's
        activation as nothing new."""
        start = self.speech.seen
        board_re = re.compile(board)
        first = self.speech.wait("the main window or its board after " + after,
                                 lambda text: WINDOW_RE.search(text) or board_re.search(text))
        log("heard: %s" % first.string)
        if first.re is WINDOW_RE:
            heard = self.hear("the board after " + after, board)
        else:
            log("(the main window was not told again)")
            heard = first
        self.speech.settle()
        self.check_return(after, start, board, row_changed)
        self.speech.mark()
        keys("KP_Enter")
        where = self.speech.wait("where the focus is after " + after, lambda text: text)
        log("where am I: %s" % where)
        if "Could not find current location" in where:
            raise Failed("after %s Orca says: %s" % (after, where))
        self.speech.settle()
        return heard


def play(player, repeats, palette):
    """Plays the game to a win; gives the rows it took. After the first row the game is
    saved, the second is played, and then the saved game is opened again through Hra >
    Otevři: the result heard for the second row still holds for the same secret, and play
    goes on from row 2. Once won, the saved game is opened once more with Ctrl+O and won
    again on its row 2. The count of secrets Orca speaks must be the solver's count over the
    rows on the board."""
    candidates = all_secrets(repeats)
    board = []  # the guesses and results on the board
    saved = os.path.join(player.work, "hra.mx")
    opened = 0
    won_on = None
    row = 1
    while row <= ROWS:
        guess = next_guess(candidates, repeats)
        result, remaining = player.play_row(row, guess, palette)
        candidates = [s for s in candidates if score(guess, s) == result]
        board.append((guess, result))
        fits = [s for s in all_secrets(repeats) if all(score(g, s) == r for g, r in board)]
        log("row %d: %s, black %d, white %d, %d secrets fit" %
            (row, ", ".join(palette[c] for c in guess), result[0], result[1], len(fits)))
        if remaining is not None and remaining != len(fits):
            player.fail("row %d: Orca says %d secrets still fit, the solver counts %d" %
                        (row, remaining, len(fits)))
        if not candidates:
            raise Failed("no secret fits what Orca said")
        won = result == (4, 0)
        if won and won_on is None:
            won_on = row
        if row == 1:
            player.save(saved)
            if won:
                # Nothing to go back to: the saved game is won already.
                player.open(saved, False, r"konec hry: tajenka uhodnuta", by_menu=True)
                return won_on
        elif opened < 2 and (opened == 0 or won):
            opened += 1
            player.open(saved, not won, r"aktuální řádka 2\b", by_menu=opened == 1)
            del board[1:]
            row = 2
            if opened == 2:
                # The secret is known by now: the row copied first is typed over.
                first_guess, first_result = board[0]
                player.copy_earlier_row(row, [palette[c] for c in first_guess], first_result)
            continue
        if won:
            return won_on
        row += 1
    raise Failed("the game was not won within %d rows" % ROWS)


def main():
    speech = Speech(sys.argv[1])
    player = Player(speech, sys.argv[2])
    started = time.monotonic()
    try:
        player.start()
        palette = player.swatches()
        unique = player.open_settings()
        log("the next game's colours are %s" % ("all different" if unique else "repeatable"))
        # A colour the palette does not hold goes into slot 2.
        colour = [c for c in COLOURS[5:] if c not in palette][0]
        expected = None
        try:
            expected = player.change_palette(palette, 2, colour)
        except Failed as failure:
            player.fail(str(failure))
            log("The last speech:\n  " + "\n  ".join(speech.tail(15)))
            # Zruš, and play on with the palette as it was.
            speech.mark()
            keys("Escape")
            player.hear("the board after the palette dialog", r"aktuální řádka|konec hry")
            speech.settle()
        player.new_game()
        palette = player.swatches()
        if expected is not None and palette != expected:
            player.fail("the new game's colours are %s, not %s" %
                        (", ".join(palette), ", ".join(expected)))
        player.walk_row(1)
        rows = play(player, not unique, palette)
        log("won in %d rows" % rows)
        player.help(r"konec hry: tajenka uhodnuta")
        player.about(r"konec hry: tajenka uhodnuta")
        player.quit()
    except Failed as failure:
        player.fail(str(failure))
        log("The last speech:\n  " + "\n  ".join(speech.tail()))
    log("played for %.1f s" % (time.monotonic() - started))
    return 1 if player.failures else 0


if __name__ == "__main__":
    sys.exit(main())
