"""What the desktop sessions (x11_session.py, wayland_session.py) share: the
run's folders and the session's name from run.sh, the game's window titles
and widths, one line per check, bounded waits, the settings file, and the
game found on the accessibility bus, and the session's end."""

import os
import struct
import subprocess
import sys
import time

WORK = os.environ["MURKFALL_DESKTOP_WORK"]
GAME = os.environ["MURKFALL_DESKTOP_GAME"]
SESSION = os.environ["MURKFALL_DESKTOP_SESSION"]
GAME_DIR = os.path.join(WORK, "game")

# The version as the build gives it ("murkfall 1.2").
VERSION = subprocess.run([GAME, "--version"], capture_output=True, text=True, check=True).stdout.split()[-1]
GAME_TITLE = f"Murkfall v{VERSION} (blow-for-blow conversion of original)"
OPTIONS_TITLE = "Murkfall Special Features"
# 9165 and 7410 twips at 96 dots per inch (on Wayland Qt's own decoration
# lies inside the window geometry it sends).
WIDE, NARROW = 611, 494

failures = []


def check(point, what, good, seen):
    print(f"{'ok  ' if good else 'FAIL'} {SESSION} {point:>2} {what}: {seen}", flush=True)
    if not good:
        failures.append(f"{point} {what}")


def stop(process):
    """Ends the game: asked first, then killed."""
    process.terminate()
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def report():
    """The session's verdict, and exit status 1 if a check failed."""
    if failures:
        print(f"{SESSION}: {len(failures)} check(s) failed", flush=True)
        sys.exit(1)
    print(f"{SESSION}: every check passed", flush=True)


def wait_for(condition, seconds=5.0):
    """The condition's first true value within the time, else its last."""
    end = time.monotonic() + seconds
    while True:
        value = condition()
        if value or time.monotonic() > end:
            return value
        time.sleep(0.05)


def write_settings(tracker):
    """The settings file in the game's folder: twelve records of 128 bytes,
    switch n a little-endian 16-bit integer at the start of record n; the
    graphical tracker (record 6) as given."""
    switches = {1: 1, 2: 0, 3: 1, 4: 0, 5: 0, 6: tracker, 7: 0, 8: 1, 9: 0, 10: 0, 11: 0, 12: 0}
    with open(os.path.join(GAME_DIR, "murkfall.nfo"), "wb") as f:
        for record in range(1, 13):
            f.write(struct.pack("<h", switches[record]).ljust(128, b"\0"))


def stored_switch(record):
    with open(os.path.join(GAME_DIR, "murkfall.nfo"), "rb") as f:
        data = f.read()
    return struct.unpack_from("<h", data, (record - 1) * 128)[0]


def atspi_app(pid, seconds=10):
    """The game's application on the accessibility bus, once it is there:
    the one of its process that has windows. With GTK's platform theme the
    process has a second application, GTK's own, with none."""
    import pyatspi

    def find():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid and any(
                        w is not None and w.getRole() == pyatspi.ROLE_FRAME for w in app):
                    return app
            except Exception:
                pass
        return None

    return wait_for(find, seconds)


def atspi_apps_of(pid):
    """How many applications the process has on the accessibility bus."""
    import pyatspi

    desktop = pyatspi.Registry.getDesktop(0)
    count = 0
    for i in range(desktop.childCount):
        try:
            app = desktop.getChildAtIndex(i)
            count += app is not None and app.get_process_id() == pid
        except Exception:
            pass
    return count
