#!/usr/bin/python3
"""The game at the scales players' screens have, photographed and checked.

Run by run.sh, which gives it a home, XDG folders and a session bus of the
run's own. For each window manager (openbox with no desktop named, mutter
as GNOME's X11 window manager with XDG_CURRENT_DESKTOP=GNOME) and each row
of SCALES it starts an X server of the row's screen size with that window
manager, and the game at the row's scale (QT_SCALE_FACTOR, or Xft.dpi as
GNOME's text scaling and Large Text set it), under mutter with GTK's
platform theme (qt6-gtk-platformtheme), under openbox with Qt's own. Driven by keys through the X
server, as a keyboard would, it photographs the screen:

- the play view, wide, in room 3 (ways north, south, east and west) and
  room 5 (north and south): the compass frame has ink along each of its
  four sides, and a gap exactly where each way out is, as wide as its
  marker, and none elsewhere;
- the Options window and each information window: from the window
  system, every frame (title bar included) lies inside the screen; a
  window shortened to fit scrolls with Page Down, and Return (Alt+F4 for
  the Options window) closes it.

Prints one line per window manager and row, "ok" or "FAIL" with what was
wrong, and exits 1 when any failed. MURKFALL_SCALE_KEEP=DIR keeps every
picture there.
"""

import argparse
import concurrent.futures
import os
import re
import signal
import struct
import subprocess
import sys
import tempfile
import time

WORK = os.environ["MURKFALL_SCALE_WORK"]
GAME = os.environ["MURKFALL_SCALE_GAME"]
KEEP = os.environ.get("MURKFALL_SCALE_KEEP", "")

# Scale, how it is set, screen. Xft.dpi 106 is 1.10, 120 GNOME's Large
# Text (1.25), 192 is 2; the smaller screens are the laptops where a tall
# window has to be shortened.
SCALES = [
    (1.0, "", "1920x1080"),
    (1.1, "Xft.dpi 106", "1920x1080"),
    (1.25, "Xft.dpi 120", "1920x1080"),
    (1.25, "QT_SCALE_FACTOR", "1366x768"),
    (1.33, "QT_SCALE_FACTOR", "1920x1080"),
    (1.5, "QT_SCALE_FACTOR", "1280x720"),
    (1.75, "QT_SCALE_FACTOR", "1920x1080"),
    (2.0, "Xft.dpi 192", "1920x1080"),
    (2.0, "QT_SCALE_FACTOR", "1366x768"),
    (2.0, "QT_SCALE_FACTOR", "1280x720"),
]
WINDOW_MANAGERS = ["openbox", "mutter"]
# Rows photographed at once, each on an X server of its own.
PARALLEL = 6

GAME_TITLE = "Murkfall v1.2 (blow-for-blow conversion of original)"
OPTIONS_TITLE = "Murkfall Special Features"
# Title, the keys that open it, its client area in twips.
INFO_WINDOWS = [
    ("Instructions", ["alt+i"], (6240, 5475)),
    ("About MURKFALL", ["alt+a", "m"], (6360, 5955)),
    ("About Quenvale Software", ["alt+a", "q"], (7305, 4470)),
    # The two lists share O in the About menu: O goes to the first, O
    # again to the second.
    ("Other Games by the Author", ["alt+a", "o", "Return"], (6990, 4980)),
    ("Other games by Quenvale Software", ["alt+a", "o", "o", "Return"], (6840, 6165)),
]

# The compass in GameWindow's client area, in pixels at 100 % (15 twips
# each): the frame at 7440, 480 twips, 1455 x 1335; each marker 495 twips
# square, lying across the middle of its side. For each side: where its
# marker begins along it, from the frame's corner.
FRAME_SIZE = (97, 89)
MARKER = 33
GAP_STARTS = {"N": 32, "S": 32, "W": 24, "E": 24}  # (7920 - 7440, 840 - 480) / 15
GREY = (128, 128, 128)  # the frame's colour, &H00808080&

failures = []


def run(*args, check=False):
    return subprocess.run(args, capture_output=True, text=True, timeout=20, check=check).stdout


def wait_for(condition, seconds=10.0):
    """The condition's first true value within the time, else its last."""
    end = time.monotonic() + seconds
    while True:
        value = condition()
        if value or time.monotonic() > end:
            return value
        time.sleep(0.05)


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def keys(*names):
    """Each key pressed and let go as a hand would, modifiers held a moment
    before and after the key they go with."""
    for name in names:
        *modifiers, key = name.split("+")
        for m in modifiers:
            run("xdotool", "keydown", m)
            time.sleep(0.02)
        run("xdotool", "key", key)
        for m in reversed(modifiers):
            time.sleep(0.02)
            run("xdotool", "keyup", m)
        time.sleep(0.12)


class Display:
    """An X server of the given size with a window manager on it."""

    def __init__(self, screen, wm, folder):
        self.size = tuple(int(n) for n in screen.split("x"))
        self.processes = []
        # A home of the row's own: openbox instances starting together in
        # one home (on a fresh Debian 13) left all but one managing nothing.
        home = os.path.join(folder, "home")
        os.environ.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                          XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                          XDG_CACHE_HOME=os.path.join(home, ".cache"), XDG_RUNTIME_DIR=os.path.join(folder, "runtime"))
        for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
            os.makedirs(os.environ[name])
        os.mkdir(os.environ["XDG_RUNTIME_DIR"], 0o700)
        display_file = os.path.join(folder, "display")
        with open(display_file, "w") as fd:
            self.processes.append(subprocess.Popen(
                ["Xvfb", "-displayfd", str(fd.fileno()), "-screen", "0", screen + "x24", "-nolisten", "tcp"],
                pass_fds=(fd.fileno(),), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        number = wait_for(lambda: open(display_file).read().strip())
        if not number:
            raise RuntimeError("the X server did not start")
        os.environ["DISPLAY"] = ":" + number
        os.environ.pop("XDG_CURRENT_DESKTOP", None)
        log = open(os.path.join(folder, "wm.log"), "a")
        if wm == "mutter":
            os.environ["XDG_CURRENT_DESKTOP"] = "GNOME"
            command = ["mutter", "--x11", "--replace", "--sm-disable"]
        else:
            command = ["openbox", "--sm-disable"]
        wm_process = subprocess.Popen(command, stdout=log, stderr=log)
        self.processes.append(wm_process)
        # A loaded machine (CI with other runs beside it) may take a while.
        if not wait_for(lambda: wm_process.poll() is not None or
                        "window id" in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"), 30):
            raise RuntimeError(f"{wm} did not start within 30 s")
        if wm_process.poll() is not None:
            raise RuntimeError(f"{wm} ended at start with status {wm_process.returncode}")

    def close(self):
        for process in reversed(self.processes):
            stop(process)


class Game:
    """The game in a folder of its own, the graphical tracker on."""

    def __init__(self, scale, via, folder):
        self.folder = folder
        switches = {1: 1, 2: 0, 3: 1, 4: 0, 5: 0, 6: 1, 7: 0, 8: 0, 9: 0, 10: 0, 11: 0, 12: 0}
        with open(os.path.join(self.folder, "murkfall.nfo"), "wb") as f:
            for record in range(1, 13):
                f.write(struct.pack("<h", switches[record]).ljust(128, b"\0"))
        env = dict(os.environ, QT_QPA_PLATFORM="xcb")
        for name in ("QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_QPA_PLATFORMTHEME"):
            env.pop(name, None)
        # Under GNOME the theme an ordinary install of Qt brings, GTK's,
        # whose menu bar puts the compass elsewhere than Qt's own does.
        if os.environ.get("XDG_CURRENT_DESKTOP") == "GNOME":
            env["QT_QPA_PLATFORMTHEME"] = "gtk3"
        dpi = "96"
        if via == "QT_SCALE_FACTOR":
            env["QT_SCALE_FACTOR"] = str(scale)
        elif via.startswith("Xft.dpi"):
            dpi = via.split()[1]
        # The X resources as a desktop sets them, which Qt reads at start.
        run("xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER", f"Xft.dpi:\t{dpi}\n",
            check=True)
        log = open(os.path.join(self.folder, "game.log"), "w")
        self.process = subprocess.Popen([GAME], cwd=self.folder, env=env, stdout=log, stderr=log)

    def window(self, title, seconds=10.0):
        """The shown window of that title, once the window manager has
        framed it and it has stopped moving."""
        pattern = "^" + re.escape(title) + "$"

        def find():
            ids = run("xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.process.pid), "--name",
                      pattern).split()
            return int(ids[0]) if ids else None

        # openbox 3.6 (Debian 13) that is still starting as the game maps
        # its window can leave the request unread until some other event
        # reaches it; a property changed on the root window is one.
        def find_or_nudge():
            found = find()
            if found is None:
                run("xprop", "-root", "-f", "_MURKFALL_SCALE_NUDGE", "32c", "-set", "_MURKFALL_SCALE_NUDGE", "1")
                time.sleep(0.25)
            return found

        window = wait_for(find_or_nudge, seconds)
        if window is None:
            alive = "running" if self.process.poll() is None else f"ended with status {self.process.returncode}"
            shown = run("xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.process.pid), "--name", ".")
            names = [run("xdotool", "getwindowname", w).strip() for w in shown.split()]
            raise Failure(f"no window {title!r} within {seconds:.0f} s (the game {alive}, its windows: {names})")
        wait_for(lambda: extents(window) is not None, 5)
        last, since = None, time.monotonic()
        while time.monotonic() - since < 0.3:
            now = client_rect(window)
            if now != last:
                last, since = now, time.monotonic()
            time.sleep(0.05)
        return window

    def gone(self, window):
        return wait_for(lambda: str(window) not in run("xdotool", "search", "--onlyvisible", "--pid",
                                                       str(self.process.pid), ".").split(), 5)

    def close(self):
        stop(self.process)


class Failure(Exception):
    pass


def client_rect(window):
    info = run("xwininfo", "-id", str(window))
    get = lambda label: int(re.search(label + r":\s+(-?\d+)", info).group(1))
    return (get("Absolute upper-left X"), get("Absolute upper-left Y"), get("Width"), get("Height"))


def extents(window):
    text = run("xprop", "-id", str(window), "_NET_FRAME_EXTENTS")
    numbers = re.findall(r"\d+", text.split("=", 1)[-1]) if "=" in text else []
    return tuple(int(n) for n in numbers) if len(numbers) == 4 else None  # left, right, top, bottom


def frame_rect(window):
    x, y, w, h = client_rect(window)
    left, right, top, bottom = extents(window) or (0, 0, 0, 0)
    return (x - left, y - top, w + left + right, h + top + bottom)


class Picture:
    """A part of the screen as the player sees it, pixel by pixel."""

    def __init__(self, rect, keep_as=None):
        x, y, w, h = rect
        data = subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-depth", "8", "ppm:-"],
                              capture_output=True, check=True, timeout=20).stdout
        fields = data.split(maxsplit=4)  # P6, width, height, maximum, pixels
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = fields[4][-self.width * self.height * 3:]
        if KEEP and keep_as:
            os.makedirs(KEEP, exist_ok=True)
            with open(os.path.join(KEEP, keep_as + ".ppm"), "wb") as f:
                f.write(data)
            subprocess.run(["convert", os.path.join(KEEP, keep_as + ".ppm"), os.path.join(KEEP, keep_as + ".png")])
            os.remove(os.path.join(KEEP, keep_as + ".ppm"))

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])

    def grey(self, x, y):
        return self.pixel(x, y) == GREY


def runs(flags):
    """The (start, end) of each run of true values, end exclusive."""
    out, start = [], None
    for i, flag in enumerate(list(flags) + [False]):
        if flag and start is None:
            start = i
        elif not flag and start is not None:
            out.append((start, i))
            start = None
    return out


def check_compass(picture, scale, exits):
    """What is wrong with the compass in a picture of the client area: each
    side inked, broken exactly where `exits` have their markers."""
    # Right of the room's text, which ends at 7035 twips (469 pixels).
    x0 = int(475 * scale)
    rows = [y for y in range(picture.height)
            if any(e - s >= 8 * scale for s, e in runs(picture.grey(x, y) for x in range(x0, picture.width)))]
    columns = [x for x in range(x0, picture.width)
               if any(e - s >= 8 * scale for s, e in runs(picture.grey(x, y) for y in range(picture.height)))]
    if len(rows) != 2 or len(columns) != 2:
        return [f"the frame has {len(rows)} horizontal and {len(columns)} vertical sides (rows {rows}, columns "
                f"{[c - x0 for c in columns]} right of {x0})"]
    top, bottom = rows
    left, right = columns
    problems = []
    width, height = right - left + 1, bottom - top + 1
    if abs(width - FRAME_SIZE[0] * scale) > 1.5 or abs(height - FRAME_SIZE[1] * scale) > 1.5:
        problems.append(f"the frame is {width} x {height} device pixels")
    sides = {
        "N": [picture.grey(x, top) for x in range(left, right + 1)],
        "S": [picture.grey(x, bottom) for x in range(left, right + 1)],
        "W": [picture.grey(left, y) for y in range(top, bottom + 1)],
        "E": [picture.grey(right, y) for y in range(top, bottom + 1)],
    }
    for side, ink in sides.items():
        inked = runs(ink)
        if side in exits:
            start = GAP_STARTS[side] * scale
            if (len(inked) != 2 or inked[0][0] != 0 or inked[1][1] != len(ink)
                    or abs(inked[0][1] - start) > 1.5 or abs(inked[1][0] - inked[0][1] - MARKER * scale) > 1.5):
                problems.append(f"{side} side: ink {inked} of {len(ink)}, a gap expected at "
                                f"{start:.1f}, {MARKER * scale:.1f} wide")
        elif inked != [(0, len(ink))]:
            problems.append(f"{side} side: ink {inked} of {len(ink)}, whole expected")
    return problems


def check_row(wm, display, scale, via, screen, folder):
    name = f"{wm}-{scale}-{via.replace(' ', '')}-{screen}"
    problems = []
    game = Game(scale, via, folder)
    # Qt scales by Xft.dpi / 96 exactly: 106 is 1.104.
    if via.startswith("Xft.dpi"):
        scale = int(via.split()[1]) / 96
    try:
        # The first start on a fresh machine builds the font caches.
        main = game.window(GAME_TITLE, seconds=60)
        keys("alt+f", "n")
        time.sleep(0.3)
        keys("Return")
        time.sleep(0.5)
        for room, exits, command in (("3", "NSEW", "go north"), ("5", "NS", None)):
            picture = Picture(client_rect(main), f"{name}-room{room}")
            problems += [f"room {room}: {p}" for p in check_compass(picture, scale, exits)]
            if command:
                run("xdotool", "type", "--delay", "20", command)
                keys("Return")
                time.sleep(0.5)
        problems += frame_problems(display, main, GAME_TITLE)

        keys("alt+o")
        options = game.window(OPTIONS_TITLE)
        Picture(client_rect(options), f"{name}-options")
        problems += frame_problems(display, options, OPTIONS_TITLE)
        keys("alt+F4")
        if not game.gone(options):
            problems.append("the Options window did not close")

        for title, opening, (width_twips, height_twips) in INFO_WINDOWS:
            keys(*opening)
            window = game.window(title)
            problems += frame_problems(display, window, title)
            _, _, w, h = client_rect(window)
            left, right, top, bottom = extents(window) or (0, 0, 0, 0)
            design = (round(width_twips / 15 * scale), round(height_twips / 15 * scale))
            # How far the design with its frame overruns the screen. A
            # fractional scale rounds a window's size either way, by where
            # it lies: within 2 device pixels of fitting, either is right.
            overrun = max(design[0] + left + right - display.size[0], design[1] + top + bottom - display.size[1])
            # Shortened, or widened by a scroll bar.
            shortened = h < design[1] - 2 or w > design[0] + 2
            before = Picture(client_rect(window), f"{name}-{title.replace(' ', '_')}")
            if KEEP:  # the whole screen too, title bar and all
                subprocess.run(["import", "-window", "root", os.path.join(KEEP, f"{name}-{title.replace(' ', '_')}"
                                                                          "-screen.png")], check=True)
            if overrun > 2 and not shortened:
                problems.append(f"{title}: {w} x {h}, too large for the screen with its frame, not shortened")
            elif overrun < -2 and (abs(w - design[0]) > 2 or abs(h - design[1]) > 2):
                problems.append(f"{title}: {w} x {h}, the design is {design[0]} x {design[1]}")
            if shortened:
                # Page Down brings the rest into view.
                keys("Next")
                time.sleep(0.3)
                after = Picture(client_rect(window), f"{name}-{title.replace(' ', '_')}-paged")
                if after.pixels == before.pixels:
                    problems.append(f"{title}: shortened to {w} x {h}, but Page Down scrolls nothing")
            keys("Return")
            if not game.gone(window):
                problems.append(f"{title}: Return did not close it")
    except Failure as failure:
        problems.append(str(failure))
    finally:
        game.close()
    return problems


def frame_problems(display, window, title):
    x, y, w, h = frame_rect(window)
    screen_w, screen_h = display.size
    if x < 0 or y < 0 or x + w > screen_w or y + h > screen_h:
        return [f"{title}: the frame {w} x {h} at {x}, {y} is not inside the {screen_w} x {screen_h} screen"]
    return []


def check_one(wm, index):
    """One row under one window manager, on an X server of its own: prints
    its verdict line, exits 1 if it failed."""
    scale, via, screen = SCALES[index]
    folder = tempfile.mkdtemp(dir=WORK, prefix=f"{wm}-{index}-")
    what = f"{wm} {scale} {via or 'unscaled'} {screen}"
    try:
        display = Display(screen, wm, folder)
        try:
            problems = check_row(wm, display, scale, via, screen, folder)
        finally:
            display.close()
    except RuntimeError as error:
        problems = [str(error)]
    if problems:
        print(f"FAIL {what}: " + "; ".join(problems), flush=True)
        for log in ("wm.log", "game.log"):
            path = os.path.join(folder, log)
            if os.path.getsize(path) if os.path.exists(path) else 0:
                print(f"--- {log} (the end):\n" + "".join(open(path).readlines()[-20:]), end="", flush=True)
        return 1
    print(f"ok   {what}: compass whole, gaps at the exits; every window inside the screen", flush=True)
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--wm", choices=WINDOW_MANAGERS, action="append", help="only this window manager")
    parser.add_argument("--scale", type=float, action="append", help="only the rows of this scale")
    parser.add_argument("--one", nargs=2, metavar=("WM", "ROW"), help=argparse.SUPPRESS)
    args = parser.parse_args()
    # Ended by run.sh: stop what was started here on the way out.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    if args.one:
        return check_one(args.one[0], int(args.one[1]))

    # Each row on an X server of its own, a few at a time.
    jobs = [(wm, i) for wm in (args.wm or WINDOW_MANAGERS) for i, row in enumerate(SCALES)
            if not args.scale or row[0] in args.scale]
    workers = []
    try:
        with concurrent.futures.ThreadPoolExecutor(PARALLEL) as pool:
            def one(job):
                worker = subprocess.Popen([sys.executable, __file__, "--one", job[0], str(job[1])],
                                          stdout=subprocess.PIPE, text=True)
                workers.append(worker)
                out = worker.communicate()[0]
                return worker.returncode, out
            results = list(pool.map(one, jobs))
    finally:
        for worker in workers:
            stop(worker)
    failed = 0
    for code, out in results:
        print(out, end="", flush=True)
        failed += code != 0
    if failed:
        print(f"scale: {failed} of {len(jobs)} failed", flush=True)
        return 1
    print(f"scale: all {len(jobs)} passed", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
