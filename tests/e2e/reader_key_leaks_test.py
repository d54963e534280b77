#!/usr/bin/python3
"""reader_key_leaks.py lets through only the key event copies of the toolkit's reader bridge.

The report that lets them through is one the sanitizer build printed at the end of a game
played with Orca. Its addresses belong to one build of the toolkit's GUI library; with
another build installed, the cases that pass are left out.
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
GUI = "/lib/x86_64-linux-gnu/libQt6Gui.so.6"
GUI_BUILD = "0ef2201baf9b32a032a2739de13b6c070e1871cf"
NEW = "    #0 0x7fe6f84b94c8 in operator new(unsigned long) ../../../../src/libsanitizer/asan/asan_new_delete.cpp:95"
KEY_COPY = "    #1 0x7fe6f7836349  (%s+0x436349)" % GUI


def report(*direct):
    lines = ["==8286==ERROR: LeakSanitizer: detected memory leaks", ""]
    for frames in direct:
        lines += ["Direct leak of 88 byte(s) in 1 object(s) allocated from:", *frames, ""]
    lines += [
        "Indirect leak of 20 byte(s) in 1 object(s) allocated from:",
        "    #0 0x7fe6f84b89cf in __interceptor_malloc ../../../../src/libsanitizer/asan/asan_malloc_linux.cpp:69",
        "    #1 0x7fe6f6ff72b2 in QArrayData::allocate(QArrayData**, long long, long long, long long, QArrayData::AllocationOption) (/lib/x86_64-linux-gnu/libQt6Core.so.6+0x1f72b2)",
        "    #2 0xe71035830963bdff  (<unknown module>)",
        "",
        "SUMMARY: AddressSanitizer: 108 byte(s) leaked in 2 allocation(s).",
    ]
    return "\n".join(lines) + "\n"


def gui_build():
    try:
        notes = subprocess.run(["readelf", "-n", GUI], capture_output=True, text=True).stdout
    except OSError:
        return None
    for line in notes.splitlines():
        if "Build ID:" in line:
            return line.split()[-1]
    return None


CASES = [
    # (what, log, passes)
    ("no leak report at all", "QSpiApplication::keyEventError\n", False),
    ("a leak of the program's own code",
     report([NEW, "    #1 0x55d0 in DrawGrid::renew() /src/platform/drawgrid.cpp:12",
             "    #2 0x55e0 in main /src/app/main.cpp:40"]), False),
    ("a leak of the program's code without symbols",
     report([NEW, "    #1 0x55d0  (/tmp/x/morix+0x1234)"]), False),
    ("a leak elsewhere in the GUI library",
     report([NEW, "    #1 0x7fe6f7836302  (%s+0x436302)" % GUI]), False),
    ("a key copy beside a leak of the program's own",
     report([NEW, KEY_COPY], [NEW, "    #1 0x55d0 in Form::Form() /src/app/zakl_okno.cpp:99"]), False),
    ("a memory error", "==8286==ERROR: AddressSanitizer: heap-use-after-free on address 0x6\n"
     + report([NEW, KEY_COPY]), False),
    ("a leak not from operator new",
     report(["    #0 0x7fe6f84b89cf in __interceptor_malloc x.cpp:69", KEY_COPY]), False),
]
if gui_build() == GUI_BUILD:
    CASES += [
        ("a key copy the bridge held", report([NEW, KEY_COPY]), True),
        ("two such copies", report([NEW, KEY_COPY], [NEW, KEY_COPY]), True),
    ]
else:
    print("the installed GUI library is another build: the passing cases are left out")


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        for what, log, passes in CASES:
            path = os.path.join(folder, "morix.log")
            with open(path, "w", encoding="utf-8") as out:
                out.write(log)
            ran = subprocess.run([sys.executable, os.path.join(HERE, "reader_key_leaks.py"), path],
                                 capture_output=True, text=True)
            if (ran.returncode == 0) != passes:
                failures += 1
                print("FAIL: %s: %s, expected it to %s\n%s" % (
                    what, "passed" if ran.returncode == 0 else "failed",
                    "pass" if passes else "fail", ran.stdout))
            else:
                print("ok: %s" % what)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
