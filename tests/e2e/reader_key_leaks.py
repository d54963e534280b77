#!/usr/bin/python3
"""Judges a leak report of the sanitizer build that ran with a screen reader listening to keys.

Usage: reader_key_leaks.py PROGRAM_LOG

While a reader listens to the keyboard, the toolkit's AT-SPI bridge holds a copy of each key
event until the reader answers whether it took the key. The bridge never frees a copy whose
window closed meanwhile, nor the copies still held when the program ends: the release of the
key that closed a dialog, or of the key that ended the program, can be such a copy. These
blocks are the toolkit's own, so they pass; every other leak fails.

A block passes when it was allocated by operator new called straight from the toolkit's GUI
library, at a place where the next call builds a QKeyEvent: the library has no symbols, so
its code tells what it allocated. Blocks reachable only from leaked blocks (the copies'
texts) go with them. Exits 0 when every leak passes, 1 naming the first that does not, or
the memory error reported besides them.
"""
import os
import re
import subprocess
import sys

# A frame in a library without line information: "#1 0x7f... [in NAME] (LIBRARY+0xOFFSET)".
FRAME = re.compile(r"^\s+#(\d+) 0x[0-9a-f]+\s+(?:in (.*) )?\(([^()\s]+)\+0x([0-9a-f]+)\)\s*$")
BLOCK = re.compile(r"^(Direct|Indirect) leak of \d+ byte\(s\) in \d+ object\(s\) allocated from:")
# How far after the allocation the constructor's call may stand.
LOOKAHEAD_BYTES = 0x200
LOOKAHEAD_CALLS = 12


def blocks(lines):
    """(kind, [frame lines]) for each leak block of the report."""
    found = []
    for line in lines:
        head = BLOCK.match(line)
        if head:
            found.append((head.group(1), []))
        elif found and re.match(r"^\s+#\d+ ", line):
            found[-1][1].append(line)
    return found


def builds_key_event(library, offset):
    """Whether the next calls after the return address `offset` in `library` build a
    QKeyEvent before allocating anything else."""
    try:
        listing = subprocess.run(
            ["objdump", "-d", "-C", "--no-show-raw-insn",
             "--start-address=%#x" % offset, "--stop-address=%#x" % (offset + LOOKAHEAD_BYTES),
             library],
            capture_output=True, text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError) as error:
        print("cannot read the code at %s+%#x: %s" % (library, offset, error))
        return False
    calls = 0
    for line in listing.splitlines():
        instruction = line.split("\t", 1)[-1].strip()
        if instruction.startswith("ret") or instruction.startswith("jmp"):
            return False
        if not instruction.startswith("call"):
            continue
        if "QKeyEvent::QKeyEvent(" in instruction:
            return True
        if "operator new" in instruction or "malloc" in instruction:
            return False
        calls += 1
        if calls >= LOOKAHEAD_CALLS:
            return False
    return False


def judge(frames):
    """None when the block is a key event copy of the toolkit's bridge, else why not."""
    if len(frames) < 2 or "operator new" not in frames[0]:
        return "not allocated by operator new"
    caller = FRAME.match(frames[1])
    if not caller:
        return "allocated by code with symbols, the program's own or a library's"
    function, library, offset = caller.group(2), caller.group(3), int(caller.group(4), 16)
    if not os.path.basename(library).startswith("libQt6Gui.so"):
        return "allocated in %s" % library
    if function and "QSpiApplicationAdaptor" in function:
        return None
    if function:
        return "allocated by %s" % function
    # The frame holds the return address less one: the call itself ends one byte later.
    if not builds_key_event(library, offset + 1):
        return "allocated by the GUI library, not for a key event"
    return None


def main():
    with open(sys.argv[1], encoding="utf-8", errors="replace") as log:
        lines = log.read().splitlines()
    if not any("ERROR: LeakSanitizer: detected memory leaks" in line for line in lines):
        print("no leak report in %s" % sys.argv[1])
        return 1
    # The leak checker's status is the sanitizers' one: a memory error ends with it too.
    errors = [line for line in lines if "ERROR: AddressSanitizer" in line or "runtime error:" in line]
    if errors:
        print("a memory error besides the leaks: %s" % errors[0])
        return 1
    found = blocks(lines)
    direct = [frames for kind, frames in found if kind == "Direct"]
    if not direct:
        print("the leak report holds no direct leak")
        return 1
    for frames in direct:
        why = judge(frames)
        if why:
            print("a leak that is not the reader bridge's key copy (%s):" % why)
            print("\n".join(frames))
            return 1
    print("leaked: only key event copies the toolkit's reader bridge held (%d); nothing else"
          % len(direct))
    return 0


if __name__ == "__main__":
    sys.exit(main())
