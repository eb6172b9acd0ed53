"""The game's windows under a Wayland compositor (mutter, weston or GNOME
Shell), checked from outside.

Run by run.sh, which has started the compositor headless (its seat has
neither a keyboard nor a pointer), a session bus and an accessibility bus. The game
runs on Qt's Wayland platform with WAYLAND_DEBUG=1, so that every request
it makes and every event the compositor sends is in its log; the player's
choices (menu items, a check box, OK) are made over AT-SPI. The checks
read the protocol log: which window is whose child, the app id, the sizes
the game asks for and the sizes the compositor answers with. Under GNOME Shell the Shell is asked
too: which desktop entry its window tracker matched the game to, whether it
attached the Options window to GameWindow as a modal dialog, and how wide
it has GameWindow (org.gnome.Shell.Introspect, and Eval in the Shell's
unsafe mode).

Prints one line per check, "ok", "FAIL" or "info" (what Wayland does not
let a program do or a headless seat does not let us try), and exits 1 when
any failed.
"""

import json
import os
import re
import subprocess
import time

import pyatspi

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
        self.modal = False  # xdg_dialog_v1.set_modal() sent for it


# The Wayland interfaces the compositor offers (wl_registry.global), from
# the log.
def offered():
    with open(LOG, errors="replace") as f:
        return set(re.findall(r'wl_registry[@#]\d+\.global\(\d+, "([a-z0-9_]+)", \d+\)', f.read()))


def read_log():
    """Every toplevel the game made, in order, from the WAYLAND_DEBUG lines."""
    with open(LOG, errors="replace") as f:
        lines = f.readlines()
    toplevels = []
    by_toplevel = {}  # object id -> Toplevel, while the id stands for it
    by_surface = {}
    by_dialog = {}
    for n, line in enumerate(lines):
        m = re.search(r"-> xdg_wm_dialog_v1[@#]\d+\.get_xdg_dialog\(new id xdg_dialog_v1[@#](\d+), "
                      r"xdg_toplevel[@#](\d+)\)", line)
        if m and m.group(2) in by_toplevel:
            by_dialog[m.group(1)] = by_toplevel[m.group(2)]
            continue
        m = re.search(r"-> xdg_dialog_v1[@#](\d+)\.set_modal\(\)", line)
        if m and m.group(1) in by_dialog:
            by_dialog[m.group(1)].modal = True
            continue
        m = re.search(r"xdg_surface[@#](\d+)\.get_toplevel\(new id xdg_toplevel[@#](\d+)\)", line)
        if m:
            t = Toplevel(m.group(1))
            toplevels.append(t)
            by_toplevel[m.group(2)] = t
            by_surface[m.group(1)] = t
            continue
        m = re.search(r"-> xdg_toplevel[@#](\d+)\.(set_title|set_app_id)\(\"(.*)\"\)", line)
        if m and m.group(1) in by_toplevel:
            setattr(by_toplevel[m.group(1)], "title" if m.group(2) == "set_title" else "app_id", m.group(3))
            continue
        m = re.search(r"-> xdg_toplevel[@#](\d+)\.set_parent\(xdg_toplevel[@#](\d+)\)", line)
        if m and m.group(1) in by_toplevel:
            by_toplevel[m.group(1)].parent = by_toplevel.get(m.group(2))
            continue
        m = re.search(r"-> xdg_toplevel[@#](\d+)\.set_(min|max)_size\((\d+), (\d+)\)", line)
        if m and m.group(1) in by_toplevel:
            setattr(by_toplevel[m.group(1)], m.group(2) + "_size", (int(m.group(3)), int(m.group(4))))
            continue
        m = re.search(r"-> xdg_surface[@#](\d+)\.set_window_geometry\(-?\d+, -?\d+, (\d+), (\d+)\)", line)
        if m and m.group(1) in by_surface:
            by_surface[m.group(1)].geometries.append((n, int(m.group(2)), int(m.group(3))))
            continue
        m = re.search(r"\] xdg_toplevel[@#](\d+)\.configure\((\d+), (\d+), array\[(\d+)\]\)", line)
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

def find(root, role, name, seconds=5.0):
    import pyatspi

    def look():
        try:
            return pyatspi.findDescendant(root, lambda a: a is not None and a.getRole() == role and a.name == name)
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
    return find(game, pyatspi.ROLE_MENU_ITEM, name) if game else None


# --- GNOME Shell, asked over the session bus.

def shell_eval(script):
    """The value of a JavaScript expression in the Shell (unsafe mode),
    as JSON, or None."""
    import json
    from gi.repository import Gio, GLib

    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    try:
        ok, result = bus.call_sync("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell", "Eval",
                                   GLib.Variant("(s)", (script,)), GLib.VariantType("(bs)"),
                                   Gio.DBusCallFlags.NONE, 5000, None).unpack()
    except GLib.Error:
        return None
    return json.loads(result) if ok and result not in ("", "undefined") else None


# Each of the game's windows as the Shell has it.
SHELL_WINDOWS = """global.display.list_all_windows()
  .filter(w => w.get_pid() == %d)
  .map(w => { const app = imports.gi.Shell.WindowTracker.get_default().get_window_app(w);
              const parent = w.get_transient_for();
              return {title: w.get_title(), app: app ? app.get_id() : null, name: app ? app.get_name() : null,
                      icon: app && app.get_icon() ? app.get_icon().to_string() : null,
                      parent: parent ? parent.get_title() : null, attached: w.is_attached_dialog(),
                      modal: w.get_window_type() == imports.gi.Meta.WindowType.MODAL_DIALOG,
                      width: w.get_frame_rect().width}; })"""


def shell_window(pid, title):
    return next((w for w in shell_eval(SHELL_WINDOWS % pid) or [] if w["title"] == title), None)


def shell_running_apps():
    """The desktop entries of the applications the Shell's Introspect
    interface tells of."""
    from gi.repository import Gio, GLib

    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    try:
        (apps,) = bus.call_sync("org.gnome.Shell.Introspect", "/org/gnome/Shell/Introspect",
                                "org.gnome.Shell.Introspect", "GetRunningApplications", None,
                                GLib.VariantType("(a{sa{sv}})"), Gio.DBusCallFlags.NONE, 5000, None).unpack()
    except GLib.Error:
        return []
    return list(apps)


def compass_whole(app):
    """Whether the compass (its frame, shpTrack, named "compass" to a screen
    reader) lies inside GameWindow's client area, as AT-SPI tells both in
    window coordinates."""
    game = window(app, GAME_TITLE)
    compass = pyatspi.findDescendant(game, lambda a: a is not None and a.name == "compass") if game else None
    if game is None or compass is None:
        return None, "no compass found"
    c = compass.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    client = next((child for child in game if child is not None and child.getRole() != pyatspi.ROLE_MENU_BAR), None)
    w = client.queryComponent().getExtents(pyatspi.WINDOW_COORDS) if client else None
    if w is None:
        return None, "no client area"
    return c.x + c.width <= w.x + w.width, f"compass {c.x}..{c.x + c.width}, client area {w.x}..{w.x + w.width}"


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

        gnome_shell = SESSION == "gnome-shell"
        if gnome_shell:
            # The headless Shell starts in its overview, where a new window
            # is not given the focus.
            shell_eval("Main.overview.hide()")
            entries = wait_for(lambda: [a for a in shell_running_apps() if a.startswith("io.murkfall")], 5)
            check(8, "the Shell's window tracker matches the game to its desktop entry",
                  entries == ["io.murkfall.murkfall.desktop"], f"Introspect: {entries or 'no entry'}")
            shown = wait_for(lambda: shell_window(process.pid, GAME_TITLE), 5) or {}
            check(8, "the Shell names it Murkfall, with the entry's icon",
                  shown.get("name") == "Murkfall" and shown.get("icon") == "io.murkfall.murkfall",
                  f"name {shown.get('name')!r}, icon {shown.get('icon')!r}")

        do(menu_item(app, "New Game"), "press", "click", "activate")
        check(3, "New Game sets the width", wait_for(lambda: sent_width(GAME_TITLE) == WIDE, 3),
              f"set_window_geometry width {sent_width(GAME_TITLE)}, expected {WIDE}")
        whole, seen = compass_whole(app)
        check(3, "the compass is whole inside the window", whole is True, seen)
        if gnome_shell:
            width = wait_for(lambda: (shell_window(process.pid, GAME_TITLE) or {}).get("width") == WIDE, 3)
            check(3, "the Shell has GameWindow as wide as the game set it", width is True,
                  f"frame width {(shell_window(process.pid, GAME_TITLE) or {}).get('width')}, expected {WIDE}")

        # The Options window, three times: the tracker off, on, off.
        first_options = True
        for expected in (NARROW, WIDE, NARROW):
            do(menu_item(app, "Options"), "press", "click", "activate")
            options_window = window(app, OPTIONS_TITLE)
            options = toplevel(OPTIONS_TITLE)
            check(1, "Options is GameWindow's child", options is not None and options.parent is not None and options.parent.title == GAME_TITLE,
                  "set_parent(GameWindow)" if options and options.parent else "no set_parent")
            if options_window is None:
                return
            if expected == NARROW and first_options:
                first_options = False
                if "xdg_wm_dialog_v1" in offered():
                    check(2, "Options says it is modal (xdg_dialog_v1.set_modal)", bool(options and options.modal),
                          "set_modal sent" if options and options.modal else "no set_modal")
                else:
                    info(2, "modality: the compositor offers no xdg_wm_dialog_v1, so a window cannot say it is modal")
                if gnome_shell:
                    shown = wait_for(lambda: shell_window(process.pid, OPTIONS_TITLE), 3) or {}
                    attached = shown.get("parent") == GAME_TITLE and shown.get("modal") and shown.get("attached")
                    if "xdg_wm_dialog_v1" in offered():
                        check(1, "the Shell attaches Options to GameWindow as a modal dialog", bool(attached),
                              f"transient for {shown.get('parent')!r}, modal {shown.get('modal')}, "
                              f"attached {shown.get('attached')}")
                    else:
                        info(1, f"the Shell has Options transient for {shown.get('parent')!r}; without "
                                f"xdg_wm_dialog_v1 it cannot know it is modal (attached {shown.get('attached')})")
            do(find(options_window, pyatspi.ROLE_CHECK_BOX, "Use Graphical Tracker"), "toggle")
            do(find(options_window, pyatspi.ROLE_PUSH_BUTTON, "OK"), "press")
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
            if expected == WIDE:
                whole, seen = compass_whole(app)
                check(3, "the compass is whole inside the window after OK", whole is True, seen)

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
            do(find(instructions_window, pyatspi.ROLE_PUSH_BUTTON, "OK"), "press")
        time.sleep(1.0)
        check(3, "the width stays after an information window", sent_width(GAME_TITLE) == NARROW,
              f"{sent_width(GAME_TITLE)}")

        info(2, "the keyboard: the headless seat has no keyboard, so the focus is checked on X11 only")
        info(4, "centring: a Wayland client cannot place its windows; the compositor does")
        info(5, "creep: the compositor places a window shown again")
        info(6, "Enter: no keyboard on this seat; the X11 sessions check it")
        if gnome_shell:
            # Maximised by the Shell, as its title bar's double click does;
            # New Game gives back the normal window at the game's width.
            maximised = shell_eval("""(() => { const w = global.display.list_all_windows().find(w =>
                w.get_pid() == %d && w.get_title() == %s); w.maximize(imports.gi.Meta.MaximizeFlags.BOTH);
                return true; })()""" % (process.pid, json.dumps(GAME_TITLE)))
            is_max = lambda: shell_eval("""global.display.list_all_windows().some(w => w.get_pid() == %d &&
                w.get_title() == %s && w.get_maximized() != 0)""" % (process.pid, json.dumps(GAME_TITLE)))
            check(7, "the Shell maximises GameWindow", bool(maximised) and wait_for(is_max, 3) is True, "")
            time.sleep(0.5)
            do(menu_item(app, "New Game"), "press", "click", "activate")
            normal = wait_for(lambda: not is_max() and
                              (shell_window(process.pid, GAME_TITLE) or {}).get("width") == NARROW, 3)
            check(7, "maximised, New Game gives back the normal window, at the game's width", normal is True,
                  f"maximised {is_max()}, frame width {(shell_window(process.pid, GAME_TITLE) or {}).get('width')}, "
                  f"set_window_geometry width {sent_width(GAME_TITLE)}, expected {NARROW}")
        else:
            info(7, "maximise: no pointer on this seat; the X11 sessions and gnome-shell check it")
    finally:
        stop(process)
    report()


if __name__ == "__main__":
    main()
