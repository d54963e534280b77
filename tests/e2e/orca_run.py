#!/usr/bin/python3
"""Runs the Orca screen reader in this process, for a test that reads what it speaks.

Usage: orca_run.py SPEECH_LOG

Orca's own launcher renames its process to "orca" and refuses to start while another process
of that name runs for the user, whatever display or bus it serves; tests that run at once
would stop each other. Run from here, the process keeps the name python3 and that check is
left out. Orca's debug log, where every utterance stands as a "SPEECH OUTPUT: '...'" line,
is opened line-buffered so that each line is in the file as soon as it is spoken. No speech
server is started: nothing is heard, the log tells all.
"""
import importlib.machinery
import importlib.util
import sys


def main():
    log_path = sys.argv[1]
    # Nothing of Orca's is compiled into a cache beside its launcher.
    sys.dont_write_bytecode = True
    loader = importlib.machinery.SourceFileLoader("orca_launcher", "/usr/bin/orca")
    found = importlib.util.spec_from_loader("orca_launcher", loader)
    launcher = importlib.util.module_from_spec(found)
    loader.exec_module(launcher)

    from orca import debug, speech

    launcher.setProcessName = lambda name: False
    launcher.otherOrcas = lambda: []
    speech._initSpeechServer = lambda module, info: None
    debug.debugLevel = debug.LEVEL_INFO
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(log_path, "w", buffering=1, encoding="utf-8")
    sys.argv = ["orca"]
    return launcher.main()


if __name__ == "__main__":
    sys.exit(main())
