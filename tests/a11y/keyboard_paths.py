"""Where the keyboard is after every way through the menus and the windows,
checked from outside the game: the object with the keyboard focus and the
active window as AT-SPI reports them, and the window with the X input
focus. The keys go through the X server (xdotool), at a person's pace or as
one burst, as a macro, an on-screen keyboard or a braille keyboard's chord
sends them.

Used by the Orca run (murkfall_a11y.py) and by the desktop sessions
(tests/desktop/x11_session.py), which play the same paths with and without
a screen reader. `play(pid, check)` plays them from a game in play and
leaves one in play, `winning(pid, check)` New Game while the game is won;
`check(what, good, seen)` hears each verdict.
"""

import re
import subprocess
import time

import pyatspi

GAME_TITLE = re.compile(r"^Murkfall v")
OPTIONS_TITLE = "Murkfall Special Features"
# The roles' names as AT-SPI 2.46 and 2.56 give them.
BUTTON = ("push button", "button")
TEXT = ("text", "entry")
FILLER = ("filler",)

# The player's places in GameWindow, by what AT-SPI shows of them; the
# story spot is named with the story on screen (None: any name but none).
PLACES = {
    "the command box": (TEXT, "Command"),
    "the OK button": (BUTTON, "OK"),
    "the story spot": (FILLER, None),
}


def run(*args):
    return subprocess.run(args, capture_output=True, text=True, timeout=10).stdout


def _state(acc, state):
    try:
        return acc.getState().contains(state)
    except Exception:  # an object that went away has no states
        return False


def children(acc):
    try:
        return [acc.getChildAtIndex(i) for i in range(acc.childCount)]
    except Exception:
        return []


def descendants(acc):
    for child in children(acc):
        if child is None:
            continue
        yield child
        yield from descendants(child)


def game_application(pid):
    """The game's application on the accessibility bus: the one of its
    process with a window (GTK's bridge, where it comes in with GTK's
    platform theme, makes another, empty one), or None."""
    for app in children(pyatspi.Registry.getDesktop(0)):
        try:
            if app is not None and app.get_process_id() == pid and any(
                    c.getRole() == pyatspi.ROLE_FRAME for c in children(app)):
                return app
        except Exception:
            continue
    return None


class Keyboard:
    """Keys into the window with the X input focus."""

    def __init__(self, burst):
        self.burst = burst

    def chord(self, letter, modifier="alt"):
        if self.burst:
            run("xdotool", "key", "--delay", "0", f"{modifier}+{letter}")
        else:
            # A person's pace: the modifier down, the key, the modifier up.
            run("xdotool", "keydown", modifier)
            time.sleep(0.06)
            run("xdotool", "key", letter)
            time.sleep(0.06)
            run("xdotool", "keyup", modifier)

    def key(self, *names):
        run("xdotool", "key", "--delay", "0" if self.burst else "80", *names)

    def type(self, text):
        run("xdotool", "type", "--delay", "0" if self.burst else "40", text)


class Game:
    """The running game on the accessibility bus, found by its process."""

    def __init__(self, pid):
        self.pid = pid
        self.app = self._wait(self._find, 20)

    @staticmethod
    def _wait(condition, seconds):
        end = time.monotonic() + seconds
        while True:
            value = condition()
            if value or time.monotonic() > end:
                return value
            time.sleep(0.05)

    def _find(self):
        return game_application(self.pid)

    def windows(self):
        return [w for w in children(self.app) if w is not None]

    def active_window(self):
        return next((w.name for w in self.windows() if _state(w, pyatspi.STATE_ACTIVE)), None)

    def shown(self, title):
        return any(w.name == title and _state(w, pyatspi.STATE_SHOWING) for w in self.windows())

    def focused(self):
        """The object with the keyboard focus. Qt leaves the focused state on
        a tab and the tab control's stack when the focus goes on into the
        page, so a control in a window wins over them."""
        found = []
        for window in self.windows():
            if not _state(window, pyatspi.STATE_SHOWING):
                continue
            found += [a for a in descendants(window) if _state(a, pyatspi.STATE_FOCUSED) and _state(a, pyatspi.STATE_SHOWING)]
        containers = ("filler", "page tab", "page tab list")
        controls = [a for a in found if a.getRoleName() not in containers or (a.getRoleName() in FILLER and a.name)]
        return (controls or found or [None])[0]

    def where(self):
        """(the focused object's role, its name, the active window, the X focus window's name)."""
        focused = self.focused()
        role, name = (focused.getRoleName(), focused.name) if focused is not None else (None, None)
        x_focus = run("xdotool", "getwindowfocus", "getwindowname").strip()
        return role, name, self.active_window(), x_focus

    def label(self):
        role, name, active, x_focus = self.where()
        return f"focus {role} {name!r}, active window {active!r}, X focus {x_focus!r}"


def expect(game, check, what, place=None, window=None, seconds=4.0):
    """The focus on `place` of GameWindow (one of PLACES), or on the OK
    button of the window titled `window`; that window active for AT-SPI and
    holding the X focus."""
    roles, name = PLACES[place] if place else (BUTTON, "OK")

    def there():
        role, focused, active, x_focus = game.where()
        in_window = GAME_TITLE.match(active or "") if place else active == window
        x_window = GAME_TITLE.match(x_focus) if place else x_focus == window
        named = focused == name if name is not None else bool(focused)
        return role in roles and named and in_window and x_window

    good = bool(Game._wait(there, seconds))
    check(what, good, game.label())
    return good


# The information windows with the keys that open them from the menu bar
# and how each is closed: Enter, or Space on the focused OK button. They
# have no close box (mutter refuses them Alt+F4; openbox closes them all
# the same).
INFO_WINDOWS = [
    ("Instructions", ["alt+i"], "Return"),
    ("Other Games by the Author", ["alt+a", "o", "Return"], "space"),
    ("Other games by Quenvale Software", ["alt+a", "o", "o", "Return"], "Return"),
    ("About MURKFALL", ["alt+a", "m"], "space"),
    ("About Quenvale Software", ["alt+a", "q"], "Return"),
]


def _new_game(game, keyboard, check, what):
    """File, New Game: the intro, the keyboard on its OK button."""
    keyboard.chord("f")
    time.sleep(0.4)
    keyboard.key("n")
    expect(game, check, what, place="the OK button")


def _press(keyboard, step):
    if step.startswith("alt+") and len(step) == 5:
        keyboard.chord(step[-1])
    else:
        keyboard.key(step)


def play(pid, check, burst=False, window_manager=True):
    """Every way through the menus after an Esc, every window closed each
    way, New Game from every phase; from a game in play, leaving one in
    play. With `burst` the chords go as single bursts."""
    game = Game(pid)
    keyboard = Keyboard(burst)
    pace = "as a burst" if burst else "at a person's pace"

    def escaped():
        """Into the File menu and out again with Esc: the menu bar keeps
        the keyboard, its File item picked out."""
        keyboard.chord("f")
        time.sleep(0.4)
        keyboard.key("Escape")
        time.sleep(0.3)

    # New Game after Esc, and the menus left with Esc.
    escaped()
    _new_game(game, keyboard, check, f"Alt+F, Esc, Alt+F, N ({pace}): New Game")
    keyboard.key("Return")
    expect(game, check, "then Enter: the start view", place="the command box")
    escaped()
    keyboard.key("Escape")
    expect(game, check, f"Alt+F, Esc, Esc ({pace})", place="the command box")
    escaped()
    keyboard.chord("f")
    time.sleep(0.4)
    keyboard.key("Escape")
    time.sleep(0.3)
    keyboard.key("Escape")
    expect(game, check, f"Alt+F, Esc, Alt+F, Esc, Esc ({pace})", place="the command box")

    # Each information window, opened after an Esc in a menu, and closed.
    for title, opening, closing in INFO_WINDOWS:
        escaped()
        for step in opening:
            _press(keyboard, step)
            time.sleep(0.3)
        if expect(game, check, f"Alt+F, Esc, {', '.join(opening)} ({pace}): {title}", window=title):
            keyboard.key(closing)
            expect(game, check, f"{title} closed by {closing}", place="the command box")
        else:
            keyboard.key("Escape", "Escape")

    # The Options window, opened after an Esc, closed by OK's key, Enter
    # on OK, Esc and its close box (Alt+F4, the window manager's; a bare X
    # server has none).
    closings = ["alt+o", "Tab-Return", "Escape"] + (["alt+F4"] if window_manager else [])
    for closing in closings:
        escaped()
        keyboard.chord("o")
        opened = Game._wait(lambda: game.shown(OPTIONS_TITLE) and game.active_window() == OPTIONS_TITLE, 4)
        check(f"Alt+F, Esc, Alt+O ({pace}): the Options window active", bool(opened), game.label())
        if not opened:
            continue
        if closing == "Tab-Return":
            for _ in range(16):
                role, name, _, _ = game.where()
                if role in BUTTON and name == "OK":
                    break
                keyboard.key("Tab")
                time.sleep(0.15)
            keyboard.key("Return")
        else:
            _press(keyboard, closing)
        expect(game, check, f"the Options window closed by {closing}", place="the command box")

    # New Game from every phase: play, the intro, an ending.
    for phase in ("play", "the intro", "an ending"):
        if phase == "an ending":
            keyboard.key("Return")
            time.sleep(0.3)
            keyboard.type("wubq")
            keyboard.key("Return")
            expect(game, check, "the bomb ending: the story spot", place="the story spot")
        _new_game(game, keyboard, check, f"New Game from {phase} ({pace})")
    keyboard.key("Return")
    expect(game, check, "and into play", place="the command box")


def winning(pid, check, burst=False, from_the_screen=False):
    """New Game during the winning sequence; from play, or first from the
    winning screen. The winning word stays in the hidden command box, and
    the next game's first OK press takes it again; it leaves the game's
    intro."""
    game = Game(pid)
    keyboard = Keyboard(burst)
    pace = "as a burst" if burst else "at a person's pace"

    def new_game(phase):
        _new_game(game, keyboard, check, f"New Game from {phase} ({pace})")

    if from_the_screen:
        new_game("the winning screen")
        keyboard.key("Return")
    else:
        keyboard.type("qzvx")
        keyboard.key("Return")
    time.sleep(3.0)
    expect(game, check, "the winning word: the story spot", place="the story spot")
    new_game("the winning sequence under way")
