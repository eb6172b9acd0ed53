"""The game's windows under mutter as a Wayland compositor, checked from
outside.

Run by run.sh, which has started a headless mutter (its seat has neither a
keyboard nor a pointer), a session bus and an accessibility bus. The game
runs on Qt's Wayland platform with WAYLAND_DEBUG=1, so that every request
it makes and every event the compositor sends is in its log; the player's
choices (menu items, a check box, OK) are made over AT-SPI. The checks
read the protocol log: which window is whose child, the app id, the sizes
the game asks for and the sizes the compositor answers with.

Prints one line per check, "ok", "FAIL" or "info" (what Wayland does not
let a program do or a headless seat does not let us try), and exits 1 when
any failed.
"""

import os
import re
import subprocess
import time

from desktop_common import (GAME, GAME_DIR, GAME_TITLE, NARROW, OPTIONS_TITLE, SESSION, WIDE, WORK, atspi_app,
                            check, report, stop, stored_switch, wait_for, write_settings)

LOG = os.path.join(WORK, "game.log")


def info(point, what):
    print(f"info {SESSION} {point:>2} {what}", flush=True)


# --- The protocol log.

class Toplevel:
    def __init__(self, surface):
        self.surface = surface
        self.title = None
        self.app_id = None
        self.parent = None  # the parent's Toplevel
        self.min_size = None
        self.max_size = None
        self.geometries = []  # (sequence, width, height) the client sent
        self.configures = []  # (sequence, width, height, states) the compositor sent


def read_log():
    """Every toplevel the game made, in order, from the WAYLAND_DEBUG lines."""
    with open(LOG, errors="replace") as f:
        lines = f.readlines()
    toplevels = []
    by_toplevel = {}  # object id -> Toplevel, while the id stands for it
    by_surface = {}
    for n, line in enumerate(lines):
        m = re.search(r"xdg_surface@(\d+)\.get_toplevel\(new id xdg_toplevel@(\d+)\)", line)
        if m:
            t = Toplevel(m.group(1))
            toplevels.append(t)
            by_toplevel[m.group(2)] = t
            by_surface[m.group(1)] = t
            continue
        m = re.search(r"-> xdg_toplevel@(\d+)\.(set_title|set_app_id)\(\"(.*)\"\)", line)
        if m and m.group(1) in by_toplevel:
            setattr(by_toplevel[m.group(1)], "title" if m.group(2) == "set_title" else "app_id", m.group(3))
            continue
        m = re.search(r"-> xdg_toplevel@(\d+)\.set_parent\(xdg_toplevel@(\d+)\)", line)
        if m and m.group(1) in by_toplevel:
            by_toplevel[m.group(1)].parent = by_toplevel.get(m.group(2))
            continue
        m = re.search(r"-> xdg_toplevel@(\d+)\.set_(min|max)_size\((\d+), (\d+)\)", line)
        if m and m.group(1) in by_toplevel:
            setattr(by_toplevel[m.group(1)], m.group(2) + "_size", (int(m.group(3)), int(m.group(4))))
            continue
        m = re.search(r"-> xdg_surface@(\d+)\.set_window_geometry\(-?\d+, -?\d+, (\d+), (\d+)\)", line)
        if m and m.group(1) in by_surface:
            by_surface[m.group(1)].geometries.append((n, int(m.group(2)), int(m.group(3))))
            continue
        m = re.search(r"\] xdg_toplevel@(\d+)\.configure\((\d+), (\d+), array\[(\d+)\]\)", line)
        if m and m.group(1) in by_toplevel:
            by_toplevel[m.group(1)].configures.append((n, int(m.group(2)), int(m.group(3)), int(m.group(4))))
    return toplevels


def toplevel(title, last=True):
    found = [t for t in read_log() if t.title == title]
    return (found[-1] if last else found[0]) if found else None


def sent_width(title):
    t = toplevel(title)
    return t.geometries[-1][1] if t and t.geometries else None


# --- AT-SPI: the player's choices.

def find(root, role_name, name, seconds=5.0):
    import pyatspi

    def look():
        try:
            return pyatspi.findDescendant(root, lambda a: a is not None and a.getRoleName() == role_name and
                                          a.name == name)
        except Exception:
            return None

    return wait_for(look, seconds)


def do(accessible, *names):
    action = accessible.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() in names:
            action.doAction(i)
            time.sleep(0.3)
            return True
    return False


def window(app, title, seconds=5.0):
    return wait_for(lambda: next((w for w in app if w is not None and w.name == title), None), seconds)


def menu_item(app, name):
    game = window(app, GAME_TITLE)
    return find(game, "menu item", name) if game else None


def main():
    write_settings(tracker=1)
    log = open(LOG, "wb")
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", WAYLAND_DEBUG="1")
    args = [GAME, "-platform", "wayland"]
    # For measuring a build that refuses it.
    if os.environ.get("MURKFALL_DESKTOP_NO_QT_OPTIONS"):
        args = [GAME]
        env["QT_QPA_PLATFORM"] = "wayland"
    process = subprocess.Popen(args, cwd=GAME_DIR, env=env, stdout=log, stderr=log)
    try:
        shown = wait_for(lambda: toplevel(GAME_TITLE) is not None and process.poll() is None, 15)
        check(9, "Qt's own option -platform wayland accepted", bool(shown),
              "running on Wayland" if shown else f"exit {process.poll()}")
        if not shown:
            return
        game = toplevel(GAME_TITLE)
        check(8, "the app id is the desktop entry's name", game.app_id == "io.murkfall.murkfall", game.app_id)
        app = atspi_app(process.pid, 15)
        check(9, "the game is on the accessibility bus", app is not None, "")
        if app is None:
            return

        do(menu_item(app, "New Game"), "press", "click", "activate")
        check(3, "New Game sets the width", wait_for(lambda: sent_width(GAME_TITLE) == WIDE, 3),
              f"set_window_geometry width {sent_width(GAME_TITLE)}, expected {WIDE}")

        # The Options window, three times: the tracker off, on, off.
        for expected in (NARROW, WIDE, NARROW):
            do(menu_item(app, "Options"), "press", "click", "activate")
            options_window = window(app, OPTIONS_TITLE)
            options = toplevel(OPTIONS_TITLE)
            check(1, "Options is GameWindow's child", options is not None and options.parent is not None and options.parent.title == GAME_TITLE,
                  "set_parent(GameWindow)" if options and options.parent else "no set_parent")
            if options_window is None:
                return
            do(find(options_window, "check box", "Use Graphical Tracker"), "toggle")
            do(find(options_window, "push button", "OK"), "press")
            saved = wait_for(lambda: stored_switch(6) == (1 if expected == WIDE else 0), 3)
            # mutter answers GameWindow's activation with a configure; the
            # width the game set must outlast it.
            time.sleep(2.0)
            game = toplevel(GAME_TITLE)
            configure = game.configures[-1] if game.configures else (0, 0, 0, 0)
            geometry = game.geometries[-1] if game.geometries else (0, 0, 0)
            # The client's last word, after the compositor's last configure.
            check(3, f"the Options window's OK sets the width {expected}, and it sticks",
                  saved and geometry[1] == expected and geometry[0] > configure[0],
                  f"last configure {configure[1:3]}, then set_window_geometry width {geometry[1]}"
                  if geometry[0] > configure[0] else
                  f"set_window_geometry width {geometry[1]}, then the last configure {configure[1:3]}")

        do(menu_item(app, "Instructions"), "press", "click", "activate")
        instructions_window = window(app, "Instructions")
        instructions = toplevel("Instructions")
        check(1, "Instructions is GameWindow's child",
              instructions is not None and instructions.parent is not None and instructions.parent.title == GAME_TITLE,
              "set_parent(GameWindow)" if instructions and instructions.parent else "no set_parent")
        check(10, "Instructions has a fixed size (min = max), so the compositor offers no maximise",
              instructions is not None and instructions.min_size is not None and
              instructions.min_size == instructions.max_size and instructions.min_size != (0, 0),
              f"min {instructions.min_size if instructions else None}, max "
              f"{instructions.max_size if instructions else None}")
        if instructions_window is not None:
            do(find(instructions_window, "push button", "OK"), "press")
        time.sleep(1.0)
        check(3, "the width stays after an information window", sent_width(GAME_TITLE) == NARROW,
              f"{sent_width(GAME_TITLE)}")

        info(2, "modality: xdg-shell has no modal state (mutter 43 offers no xdg_wm_dialog_v1); the headless seat "
                "has no keyboard, so the focus is checked on X11 only")
        info(4, "centring: a Wayland client cannot place its windows; mutter does")
        info(5, "creep: the compositor places a window shown again")
        info(6, "Enter: no keyboard on this seat; the X11 sessions check it")
        info(7, "maximise: no pointer on this seat; the X11 sessions check it")
    finally:
        stop(process)
    report()


if __name__ == "__main__":
    main()
