"""The game's windows under a real X11 window manager, checked from outside.

Run by run.sh, which has started Xvfb, the window manager, a session bus and
an accessibility bus. Keys go through the X server (XTEST, as a keyboard's
would), clicks too; what the windows are and where they stand is read from
the server: WM_TRANSIENT_FOR, _NET_WM_STATE, _NET_FRAME_EXTENTS,
_NET_CLIENT_LIST_STACKING, the input focus, the window icon. AT-SPI only
moves the focus to a given widget and reads a check box's state.

Prints one line per check, "ok" or "FAIL", and exits 1 when any failed.
"""

import os
import re
import subprocess
import sys
import time

from desktop_common import (GAME, GAME_DIR, GAME_TITLE, NARROW, OPTIONS_TITLE, SESSION, WIDE, WORK, atspi_app,
                            check, report, stop, stored_switch, wait_for, write_settings)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "a11y"))
import keyboard_paths  # noqa: E402  (the paths the Orca run plays too)


def run(*args):
    return subprocess.run(args, capture_output=True, text=True, timeout=10).stdout


def key(*keys):
    run("xdotool", "key", "--delay", "60", *keys)
    time.sleep(0.15)


# The game's process, once started: its windows are looked up among those
# it made, not by title alone (mutter 48 frames each window in a window of
# its frames client, mutter-x11-frames, which carries the same title).
game_pid = None


def window_type(window):
    return atoms(window, "_NET_WM_WINDOW_TYPE")


def window_named(title, seconds=5.0, kind=None):
    """The game's visible window of that title, and of that
    _NET_WM_WINDOW_TYPE (NORMAL for GameWindow, DIALOG for the windows over
    it) when given."""
    def find():
        ids = run("xdotool", "search", "--all", "--onlyvisible", "--pid", str(game_pid), "--name",
                  "^" + re.escape(title) + "$").split()
        for window in map(int, ids):
            if kind is None or f"_NET_WM_WINDOW_TYPE_{kind}" in window_type(window):
                return window
        return None

    return wait_for(find, seconds)


def prop(window, name):
    return run("xprop", "-id", str(window), name)


def atoms(window, name):
    text = prop(window, name)
    return set(re.findall(r"_NET_[A-Z_]+", text.split("=", 1)[1])) if "=" in text else set()


def window_ids(text):
    return [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", text)]


def transient_for(window):
    ids = window_ids(prop(window, "WM_TRANSIENT_FOR"))
    return ids[0] if ids else None


def stacking():
    return window_ids(run("xprop", "-root", "_NET_CLIENT_LIST_STACKING"))


def focus():
    out = run("xdotool", "getwindowfocus").strip()
    return int(out) if out.isdigit() else None


def client_rect(window):
    info = run("xwininfo", "-id", str(window))
    get = lambda label: int(re.search(label + r":\s+(-?\d+)", info).group(1))
    return (get("Absolute upper-left X"), get("Absolute upper-left Y"), get("Width"), get("Height"))


def extents(window):
    numbers = re.findall(r"\d+", prop(window, "_NET_FRAME_EXTENTS").split("=", 1)[-1])
    return tuple(int(n) for n in numbers) if len(numbers) == 4 else None  # left, right, top, bottom


def frame_rect(window):
    x, y, w, h = client_rect(window)
    left, right, top, bottom = extents(window) or (0, 0, 0, 0)
    return (x - left, y - top, w + left + right, h + top + bottom)


def work_area():
    numbers = [int(n) for n in re.findall(r"\d+", run("xprop", "-root", "_NET_WORKAREA").split("=", 1)[-1])]
    return tuple(numbers[:4]) if len(numbers) >= 4 else (0, 0, 1280, 1024)


def off_centre(window):
    """How far the frame's centre lies from the work area's, in pixels (x, y)."""
    x, y, w, h = frame_rect(window)
    ax, ay, aw, ah = work_area()
    return ((x + w / 2) - (ax + aw / 2), (y + h / 2) - (ay + ah / 2))


def centred(window):
    dx, dy = off_centre(window)
    return abs(dx) <= 1 and abs(dy) <= 1



# --- AT-SPI: only to put the focus on a widget and to read a box's state.

def atspi_find(root, role, name):
    import pyatspi

    return pyatspi.findDescendant(root, lambda a: a.getRole() == role and a.name == name)


def atspi_window(app, title):
    return wait_for(lambda: next((w for w in app if w is not None and w.name == title), None), 5)


def checked(accessible):
    import pyatspi

    return accessible.getState().contains(pyatspi.STATE_CHECKED)


def focused(accessible):
    import pyatspi

    return accessible.getState().contains(pyatspi.STATE_FOCUSED)


def tab_to(accessible):
    """Tabs until the widget has the focus, as a keyboard player does."""
    for _ in range(20):
        if focused(accessible):
            return True
        key("Tab")
    return focused(accessible)


def toggle(accessible):
    action = accessible.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() in ("toggle", "press", "click"):
            action.doAction(i)
            time.sleep(0.2)
            return


# --- The session.

def start_game():
    log = open(os.path.join(WORK, "game.log"), "ab")
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    # Qt's own options, as a user picks a platform and a session manager
    # restarts a program.
    args = [GAME, "-platform", "xcb", "-display", os.environ["DISPLAY"], "-session", "murkfall-desktop-test"]
    # For measuring a build that refuses them.
    if os.environ.get("MURKFALL_DESKTOP_NO_QT_OPTIONS"):
        args = [GAME]
    return subprocess.Popen(args, cwd=GAME_DIR, env=env, stdout=log, stderr=log), args


def outer_width(window):
    return frame_rect(window)[2]


def open_child(menu_keys, title):
    key(*menu_keys)
    return window_named(title, kind="DIALOG")


def click_on_game_beside(game, child):
    """A click on a part of GameWindow that the child does not cover."""
    gx, gy, gw, gh = frame_rect(game)
    cx, cy, cw, ch = frame_rect(child)
    x = gx + max(3, (cx - gx) // 2)
    y = cy + ch // 2
    run("xdotool", "mousemove", "--sync", str(x), str(y), "click", "1")
    time.sleep(0.3)


def attached_and_modal(game, child, label):
    check(1, f"{label} is transient for GameWindow", transient_for(child) == game,
          f"WM_TRANSIENT_FOR {transient_for(child)}, GameWindow {game}")
    check(2, f"{label} says it is modal", "_NET_WM_STATE_MODAL" in atoms(child, "_NET_WM_STATE"),
          " ".join(sorted(atoms(child, "_NET_WM_STATE"))) or "no state")
    check(4, f"{label} centred with its frame", wait_for(lambda: centred(child), 3),
          f"frame {frame_rect(child)}, extents {extents(child)}, off centre {off_centre(child)}")
    run("import", "-window", "root", os.path.join(WORK, label.replace(" ", "_") + ".png"))
    click_on_game_beside(game, child)
    run("import", "-window", "root", os.path.join(WORK, label.replace(" ", "_") + "-after-click.png"))
    order = stacking()
    above = game in order and child in order and order.index(child) > order.index(game)
    check(1, f"{label} stays above GameWindow after a click on GameWindow", above, f"stacking {order}")
    check(2, f"the keyboard goes back to {label} after the click", wait_for(lambda: focus() == child, 3) is True,
          f"focus {focus()}, {label} {child}")


# _MOTIF_WM_HINTS: flags, functions, decorations, ...; the function bits.
MWM_FLAG_FUNCTIONS, MWM_FUNC_ALL, MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE = 0x1, 0x1, 0x8, 0x10


def asks_no_min_max(window, label):
    """The program asks for a window that can be neither minimised nor
    maximised; what the window manager allows it is printed beside (openbox
    puts the buttons on every frame all the same)."""
    numbers = [int(n, 16) for n in re.findall(r"0x[0-9a-f]+", prop(window, "_MOTIF_WM_HINTS"))]
    flags, functions = (numbers + [0, 0])[:2]
    asked = bool(flags & MWM_FLAG_FUNCTIONS) and not functions & (MWM_FUNC_ALL | MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE)
    allowed = sorted(a.replace("_NET_WM_ACTION_", "") for a in atoms(window, "_NET_WM_ALLOWED_ACTIONS"))
    check(10, f"{label} asks for no minimise and no maximise", asked,
          f"_MOTIF_WM_HINTS functions {functions:#x}; the window manager allows {' '.join(allowed)}")


def main():
    global game_pid
    import pyatspi

    write_settings(tracker=1)
    process, args = start_game()
    game_pid = process.pid
    try:
        game = window_named(GAME_TITLE, 15, kind="NORMAL")
        check(9, "Qt's own options accepted", game is not None and process.poll() is None,
              " ".join(args[1:]) + (f": exit {process.poll()}" if process.poll() is not None else ": running"))
        if game is None:
            return
        wait_for(lambda: extents(game) is not None, 5)
        check(4, "GameWindow centred with its frame", wait_for(lambda: centred(game), 3),
              f"frame {frame_rect(game)}, extents {extents(game)}, off centre {off_centre(game)}")
        icon = prop(game, "_NET_WM_ICON")
        check(8, "GameWindow has an icon", "Icon (" in icon, (re.search(r"Icon \(\d+ x \d+\)", icon) or [
            "no _NET_WM_ICON"])[0])
        wm_class = prop(game, "WM_CLASS").split("=", 1)[-1].strip()
        check(8, "WM_CLASS names the program", '"murkfall"' in wm_class, wm_class)
        run("xdotool", "windowactivate", "--sync", str(game))
        app = atspi_app(process.pid)

        # New Game sets the wide width (the tracker is on).
        key("alt+f", "n")
        check(3, "New Game sets the outer width", wait_for(lambda: outer_width(game) == WIDE, 3), f"{outer_width(game)}, "
              f"expected {WIDE}")
        normal_height = client_rect(game)[3]

        # The Options window: attached, modal, the keyboard, centred.
        options = open_child(["alt+o"], OPTIONS_TITLE)
        check(1, "Options opens", options is not None, options)
        if options is None:
            return
        attached_and_modal(game, options, "Options")
        asks_no_min_max(options, "Options")
        first_place = frame_rect(options)[:2]

        # Enter on a focused check box changes nothing; on the focused OK it
        # presses OK. Space still toggles the box.
        window = atspi_window(app, OPTIONS_TITLE)
        use_timer = atspi_find(window, pyatspi.ROLE_CHECK_BOX, "Use Timer")
        tracker = atspi_find(window, pyatspi.ROLE_CHECK_BOX, "Use Graphical Tracker")
        ok = atspi_find(window, pyatspi.ROLE_PUSH_BUTTON, "OK")
        check(6, "Tab reaches the check box Use Timer", tab_to(use_timer), "")
        before = checked(use_timer)
        key("Return")
        check(6, "Enter on a focused check box toggles nothing", checked(use_timer) == before and
              window_named(OPTIONS_TITLE, 0.5) is not None, f"checked {before} -> {checked(use_timer)}")
        key("space")
        check(6, "Space on a focused check box toggles it", checked(use_timer) != before,
              f"checked {before} -> {checked(use_timer)}")
        key("space")
        toggle(tracker)  # tracker off: the narrow width
        check(6, "Tab reaches the OK button", tab_to(ok), "")
        key("Return")
        gone = wait_for(lambda: window_named(OPTIONS_TITLE, 0) is None, 3)
        check(6, "Enter on the focused OK presses it", gone and stored_switch(6) == 0,
              f"Options {'closed' if gone else 'still open'}, stored tracker {stored_switch(6)}")
        check(3, "the Options window's OK sets the outer width", wait_for(lambda: outer_width(game) == NARROW, 3),
              f"{outer_width(game)}, expected {NARROW}")
        check(2, "the keyboard comes back to GameWindow", wait_for(lambda: focus() == game, 3) is True,
              f"focus {focus()}, GameWindow {game}")

        # Reopened twice: it stands where it stood.
        places = []
        for _ in range(2):
            again = open_child(["alt+o"], OPTIONS_TITLE)
            time.sleep(0.5)
            places.append(frame_rect(again)[:2] if again else None)
            key("alt+o")
            wait_for(lambda: window_named(OPTIONS_TITLE, 0) is None, 3)
        check(5, "Options reopens where it was (no creep)", all(p == first_place for p in places),
              f"first {first_place}, then {places}")

        # The information windows: attached, modal, centred; Enter on the
        # focused button closes even one whose button is not the default.
        for keys, title in ((["alt+i"], "Instructions"), (["alt+a", "q"], "About Quenvale Software")):
            info = open_child(keys, title)
            check(1, f"{title} opens", info is not None, info)
            if info is None:
                continue
            attached_and_modal(game, info, title)
            asks_no_min_max(info, title)
            key("Return")
            check(6, f"Enter on {title}'s focused button closes it",
                  wait_for(lambda: window_named(title, 0) is None, 3), "")
            wait_for(lambda: focus() == game, 3)

        # Maximised, then New Game: a normal window at the game's width.
        x, y, w, h = frame_rect(game)
        before_maximising = (x, y)
        left, right, top, bottom = extents(game) or (0, 0, 0, 0)
        run("xdotool", "mousemove", "--sync", str(x + w // 2), str(y + max(2, top // 2)), "click", "--repeat", "2",
            "--delay", "80", "1")
        maximised = wait_for(lambda: "_NET_WM_STATE_MAXIMIZED_VERT" in atoms(game, "_NET_WM_STATE"), 3)
        check(7, "a double click on the title bar maximises GameWindow", maximised,
              " ".join(sorted(atoms(game, "_NET_WM_STATE"))))
        if maximised:
            time.sleep(0.3)
            run("xdotool", "windowactivate", "--sync", str(game))
            key("alt+f", "n")
            time.sleep(0.5)
            width = WIDE if stored_switch(6) else NARROW
            normal = wait_for(lambda: "_NET_WM_STATE_MAXIMIZED_VERT" not in atoms(game, "_NET_WM_STATE") and
                              outer_width(game) == width and client_rect(game)[3] == normal_height and
                              frame_rect(game)[:2] == before_maximising, 3)
            state = atoms(game, "_NET_WM_STATE") & {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"}
            check(7, "maximised, New Game gives back the normal window, at the game's width", normal,
                  f"frame {frame_rect(game)} (expected width {width}, place {before_maximising}), client height "
                  f"{client_rect(game)[3]} (was {normal_height}), {' '.join(sorted(state)) or 'not maximised'}")
        # Where the keyboard is after every way through the menus and the
        # windows, at a person's pace with no screen reader, under openbox
        # (the Orca run plays them with Orca, as bursts under openbox and at
        # a person's pace under mutter).
        if SESSION in ("mutter-x11", "openbox") and os.environ.get("MURKFALL_DESKTOP_THEME", "plain") != "gtk3":
            key("Return")
            verdict = lambda what, good, seen: check(11, what, good, seen)  # noqa: E731
            keyboard_paths.play(process.pid, verdict)
            keyboard_paths.winning(process.pid, verdict)
        run("import", "-window", "root", os.path.join(WORK, "screen.png"))
    finally:
        stop(process)
    report()


if __name__ == "__main__":
    main()
