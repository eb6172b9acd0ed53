#!/usr/bin/python3
"""Takes a picture of every window of Murkfall in each of its looks, for
checking by eye that nothing is clipped or overlaps at a given scale:

    QT_SCALE_FACTOR=2 tests/a11y/run.sh build tests/a11y/screenshots.py --out DIR

GameWindow in the intro, in play (wide, with the compass), on a losing
screen and on the winning screen; the Options window on both tabs; the
five information windows. It drives the game through the accessibility bus
as murkfall_a11y.py does, and photographs each window with ImageMagick.
"""

import argparse
import os
import subprocess
import sys

import pyatspi

from murkfall_a11y import Failure, Game, children, do_action, has_state, pump, wait_for

INFO_WINDOWS = [
    ("Instructions", None, "Instructions"),
    ("About", "About Murkfall", "About MURKFALL"),
    ("About", "About Quenvale Software", "About Quenvale Software"),
    ("About", "Other Games by Orlenby", "Other Games by the Author"),
    ("About", "Other Games by Quenvale Software", "Other games by Quenvale Software"),
]


class Camera:
    def __init__(self, game, out):
        self.game = game
        self.out = out
        os.makedirs(out, exist_ok=True)

    def shoot(self, title, name):
        pump(1.0)  # let the window draw
        path = os.path.join(self.out, name + ".png")
        x, y, width, height = self.geometry(title)
        # From the screen, as the player sees it (a window's own picture
        # would leave out nothing, but also show nothing of what covers it).
        subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "+repage", path], check=True)
        print("  ", path)

    def geometry(self, title):
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.game.pid), "."],
                             capture_output=True, text=True).stdout.split()
        for window in ids:
            named = subprocess.run(["xdotool", "getwindowname", window], capture_output=True, text=True).stdout
            if named.strip() != title:
                continue
            info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True).stdout
            field = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
            return tuple(int(field[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
        raise Failure(f"no window {title!r} to photograph")

    def window(self, title):
        return wait_for(
            f"the window {title!r}",
            lambda: next((c for c in children(self.game.app) if c.name == title and has_state(c, pyatspi.STATE_SHOWING)), None),
        )


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--out", required=True, help="folder for the pictures")
    args = parser.parse_args()
    g = Game(args.pid)
    camera = Camera(g, args.out)
    main_title = g.window.name
    def play(*commands):
        for command in commands:
            g.type(command)
            g.press_ok()
            pump(0.3)

    try:
        g.choose("File", "New Game")
        camera.shoot(main_title, "1-intro")
        g.press_ok()
        wait_for("the start view", lambda: has_state(g.text_box, pyatspi.STATE_SHOWING))
        camera.shoot(main_title, "2-play-start")
        play("go south", "go east", "go south")  # room 22, the longest description
        camera.shoot(main_title, "2-play-room22")
        play("go south", "go south")  # room 26, with a long remark of the companion
        camera.shoot(main_title, "2-play-room26")

        for menu, item, title in INFO_WINDOWS:
            if item is None:
                g.choose_command(menu)
            else:
                g.choose(menu, item)
            dialog = camera.window(title)
            camera.shoot(title, "4-info-" + title.replace(" ", "_"))
            do_action(g.find(pyatspi.ROLE_PUSH_BUTTON, "OK", within=dialog), "Press", "click")
            wait_for(f"{title} to close", lambda: not has_state(dialog, pyatspi.STATE_SHOWING))

        g.choose_command("Options")
        options = camera.window("Murkfall Special Features")
        camera.shoot("Murkfall Special Features", "5-options-standard")
        tabs = pyatspi.findAllDescendants(options, lambda a: a.getRole() == pyatspi.ROLE_PAGE_TAB)
        do_action(next(t for t in tabs if t.name == "Experimental Features"), "Press", "click")
        camera.shoot("Murkfall Special Features", "5-options-experimental")
        do_action(g.find(pyatspi.ROLE_PUSH_BUTTON, "OK", within=options), "Press", "click")
        wait_for("Options to close", lambda: not has_state(options, pyatspi.STATE_SHOWING))

        play("go down", "go south")  # the cave-in, the longest ending text
        camera.shoot(main_title, "3-ending-cave-in")

        g.choose("File", "New Game")
        g.press_ok()
        wait_for("the start view", lambda: has_state(g.text_box, pyatspi.STATE_SHOWING))
        play("go east", "go up", "go east", "go east", "go north", "go east", "go east", "go east")
        camera.shoot(main_title, "3-ending-fall")  # the longest losing comment

        g.choose("File", "New Game")
        g.press_ok()
        wait_for("the start view", lambda: has_state(g.text_box, pyatspi.STATE_SHOWING))
        g.type("qzvx")
        g.press_ok()
        pump(13.5)  # the whole winning sequence
        camera.shoot(main_title, "3-winning")
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
