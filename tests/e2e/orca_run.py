#!/usr/bin/python3
"""Runs the Orca screen reader in this process, for a test that reads what it speaks.

Usage: orca_run.py SPEECH_LOG

Orca's own launcher renames its process to "orca" and refuses to start while another process
of that name runs for the user, whatever display or bus it serves; tests that run at once
would stop each other. Run from here, the process keeps the name python3 and that check is
left out. Orca's debug log, where every utterance stands as a "SPEECH OUTPUT: '...'" line,
is opened line-buffered so that each line is in the file as soon as it is spoken. No speech
server is started: nothing is heard, the log tells all.

Orca writes the keys it echoes in the same form as what it says of the program. Each echo is
therefore preceded in the log by a line of this script's own, KEY_ECHO_MARK, so that a reader
of the log can tell them apart whatever the version's format.
"""
import importlib.machinery
import importlib.util
import sys

KEY_ECHO_MARK = "MORIX TEST: KEY ECHO"


def one_of(module, names):
    """The name among names that module has, so that the test follows Orca's renames (Orca
    48 spells in snake_case what 43 spelled in camelCase); fails when it has none of them,
    so that a later rename is noticed instead of leaving Orca speaking unwatched."""
    for name in names:
        if hasattr(module, name):
            return name
    raise SystemExit("orca_run.py: Orca's %s has none of %s" % (module.__name__, ", ".join(names)))


def main():
    log_path = sys.argv[1]
    # Nothing of Orca's is compiled into a cache beside its launcher.
    sys.dont_write_bytecode = True
    loader = importlib.machinery.SourceFileLoader("orca_launcher", "/usr/bin/orca")
    found = importlib.util.spec_from_loader("orca_launcher", loader)
    launcher = importlib.util.module_from_spec(found)
    loader.exec_module(launcher)

    from orca import debug, speech

    log = open(log_path, "w", buffering=1, encoding="utf-8")
    launcher.setProcessName = lambda name: False
    launcher.otherOrcas = lambda: []
    setattr(speech, one_of(speech, ["_init_speech_server", "_initSpeechServer"]),
            lambda module, info: None)

    echo_name = one_of(speech, ["speak_key_event", "speakKeyEvent"])
    echo = getattr(speech, echo_name)

    def marked_echo(*args, **kwargs):
        log.write(KEY_ECHO_MARK + "\n")
        return echo(*args, **kwargs)
    setattr(speech, echo_name, marked_echo)

    debug.debugLevel = debug.LEVEL_INFO
    # Orca 43 logs every event it gets unless told not to; 48 has no such level.
    if hasattr(debug, "eventDebugLevel"):
        debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = log
    sys.argv = ["orca"]
    return launcher.main()


if __name__ == "__main__":
    sys.exit(main())
