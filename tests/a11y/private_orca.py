#!/usr/bin/python3
"""Starts Orca for one test session and nothing else.

/usr/bin/orca looks for other Orcas of the same user by process name
(`pgrep -x orca`): it refuses to start while one runs, and `--replace`
kills them all, a developer's own screen reader included. This starter
runs the same Orca without either: it never looks for other instances, and
its process keeps the name of the Python interpreter, so no other Orca
finds it either, nor ends it. Everything else is as /usr/bin/orca does it.

    private_orca.py --prefs-dir DIR --debug-file FILE [--disable SETTING...]

DIR holds the settings of this Orca only. Each SETTING names one of
Orca's enable* settings, as its own --disable does (key-echo for
enableKeyEcho).
"""

import argparse
import sys


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--prefs-dir", required=True)
    parser.add_argument("--debug-file", required=True)
    parser.add_argument("--disable", action="append", default=[])
    args = parser.parse_args()

    from orca import debug, settings

    debug.debugLevel = debug.LEVEL_INFO
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(args.debug_file, "w", encoding="utf-8", buffering=1)

    custom = {}
    for name in args.disable:
        key = "enable" + name.title().replace("-", "")
        if not hasattr(settings, key):
            print(f"private_orca: Orca has no setting {key}", file=sys.stderr)
            return 2
        custom[key] = False

    from orca import orca

    manager = orca.getSettingsManager()
    if not manager:
        print("private_orca: Orca has no settings manager", file=sys.stderr)
        return 1
    manager.activate(args.prefs_dir, custom)
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
