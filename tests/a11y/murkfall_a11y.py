#!/usr/bin/python3
"""Plays Murkfall through AT-SPI, the way a screen reader meets it, and
checks what the game tells the reader.

The game is started by run.sh with a known settings file: bomb clock on,
fixed start in room 3, grammar converter on, no random losing comments, the
wide window, companion and visit tracking on, no way out. Everything here is
done through accessible actions and interfaces only: the menus by their
"ShowMenu" and "Press" actions, the command typed through the text box's
EditableText interface, the OK button by its press action.

What a reader speaks after each event is the accessible description of the
focused object, announced by a description-changed event. So after every
step the client collects those events and checks that exactly one of them
carries text, on the focused object, and that its text is what the step
brought into view.
"""

import argparse
import sys
import time

import pyatspi
from gi.repository import GLib

SETTLE = 0.6  # seconds of quiet after an announcement, to catch a second one
TIMEOUT = 10.0

INTRO = [
    "You are in a huge room, deep inside some cave. Somebody left you a lantern.  You also have a rope, "
    "extra batteries, and a thick rod, made of oak. Your object: GET OUT.",
    "You don't know how you got here, or where you are. But you know that somebody has it in for you, "
    "stranding you in a huge cave like this. You also hear a time bomb ticking, echoing...",
]
START_EXITS = "DIRECTIONS: NORTH, SOUTH, EAST, WEST, DOWN."
BED = "Maybe you should have stayed in bed this morning..."
DALLY = "Like to dally, don't you? Don't you know there's a BOMB here?!?!"
WIN = [
    "As you walk, you suddenly see a way out of the cave. Picking up your speed, you run out of the exit.",
    "As you run out of the entrance, you suddenly notice a bunch of movie cameras all around you, centered "
    "around the cave exit. Reporters instantly gather all around you and ask a barrage of questions as they "
    "snap pictures of you.",
    '"How did you make it out of the cave, sir?" "What do you eat for breakfast, sir?" '
    '"Do you like oranges?" "What\'s your advice for future adventurers?"',
    "While answering their questions, a huge crowd of people suddenly shows up and, carrying you on their "
    "shounders, sweeps you off into the sunset.",
    "THE END",
]
MARKERS = ["north exit", "south exit", "east exit", "west exit", "way up", "way down"]


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def pump(seconds=0.0):
    """Lets the bus deliver what it has, for at least `seconds`."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


def wait_for(what, condition, timeout=TIMEOUT):
    end = time.monotonic() + timeout
    while True:
        pump()
        result = condition()
        if result:
            return result
        if time.monotonic() > end:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.02)


def has_state(acc, state):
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


def action_names(acc):
    try:
        action = acc.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def do_action(acc, *names):
    """Runs the first of the named actions that the object offers."""
    action = acc.queryAction()
    offered = [action.getName(i) for i in range(action.nActions)]
    for name in names:
        if name in offered:
            check(action.doAction(offered.index(name)), f"{acc.name!r}: {name} failed")
            return
    raise Failure(f"{acc.getRoleName()} {acc.name!r} offers {offered}, none of {list(names)}")


def describe(acc):
    try:
        return f"{acc.getRoleName()} {acc.name!r}"
    except Exception:
        return "a vanished object"


def short(text, width=70):
    return text if len(text) <= width else text[: width - 3] + "..."


class Announcement:
    def __init__(self, source, text):
        self.source = source
        self.text = text

    def parts(self):
        # A repeated announcement is told apart from the one before by blanks
        # at its end; they are not part of what is said.
        return self.text.rstrip().split("\n")


class Game:
    """The running game as the accessibility bus shows it."""

    def __init__(self, pid):
        self.pid = pid
        self.events = []  # (kind, source, text) in arrival order
        pyatspi.Registry.registerEventListener(
            self._record,
            "object:property-change:accessible-description",
            "object:state-changed:focused",
        )
        self.app = wait_for("the game on the accessibility bus", self._find_app, timeout=30)
        self.window = wait_for(
            "the game window",
            lambda: next((c for c in children(self.app) if c.getRole() == pyatspi.ROLE_FRAME), None),
        )
        self.menu_bar = self.find(pyatspi.ROLE_MENU_BAR)
        self.client = next(c for c in children(self.window) if c.getRole() != pyatspi.ROLE_MENU_BAR)
        self.text_box = self.find(pyatspi.ROLE_TEXT, within=self.client)
        self.ok = self.find(pyatspi.ROLE_PUSH_BUTTON, within=self.client)
        wait_for("the game window to be active", lambda: has_state(self.window, pyatspi.STATE_ACTIVE))

    def _find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            try:
                if app is not None and app.get_process_id() == self.pid:
                    return app
            except Exception:
                continue
        return None

    def _record(self, event):
        source = event.source
        if event.type.startswith("object:state-changed:focused"):
            self.events.append(("focus", source, bool(event.detail1)))
            return
        try:
            text = source.description
        except Exception:
            text = ""
        self.events.append(("description", source, text))

    # Finding things.

    def find(self, role, name=None, within=None):
        for acc in descendants(within or self.window):
            if acc.getRole() == role and (name is None or acc.name == name):
                return acc
        raise Failure(f"no {pyatspi.Role(role)} {name or ''} in {(within or self.window).name!r}")

    def labels(self, showing=True):
        return [
            acc.name
            for acc in children(self.client)
            if acc.getRole() == pyatspi.ROLE_LABEL and (not showing or has_state(acc, pyatspi.STATE_SHOWING))
        ]

    def focused_object(self):
        """The object with the keyboard focus, in any of the game's windows."""
        # A hidden window may go on reporting the focus it had.
        return next(
            (
                acc
                for acc in descendants(self.app)
                if has_state(acc, pyatspi.STATE_FOCUSED) and has_state(acc, pyatspi.STATE_SHOWING)
            ),
            None,
        )

    # Acting.

    def choose(self, menu, item):
        """Opens a menu of the menu bar and chooses one of its items."""
        bar_item = self.find(pyatspi.ROLE_MENU_ITEM, menu, within=self.menu_bar)
        do_action(bar_item, "ShowMenu", "Press", "click")
        popup = wait_for(
            f"the {menu} menu",
            lambda: next((c for c in children(bar_item) if has_state(c, pyatspi.STATE_SHOWING)), None),
        )
        do_action(self.find(pyatspi.ROLE_MENU_ITEM, item, within=popup), "Press", "click")
        wait_for(f"the {menu} menu to close", lambda: not has_state(popup, pyatspi.STATE_SHOWING))

    def choose_menu_item_and_leave(self, menu, item):
        """Chooses an item that ends the program, so the menu closes with it."""
        bar_item = self.find(pyatspi.ROLE_MENU_ITEM, menu, within=self.menu_bar)
        do_action(bar_item, "ShowMenu", "Press", "click")
        popup = wait_for(
            f"the {menu} menu",
            lambda: next((c for c in children(bar_item) if has_state(c, pyatspi.STATE_SHOWING)), None),
        )
        exit_item = self.find(pyatspi.ROLE_MENU_ITEM, item, within=popup)
        try:
            do_action(exit_item, "Press", "click")
        except Exception:  # the program may end before it answers
            pass

    def choose_command(self, name):
        """A command of the menu bar itself (Instructions, Options)."""
        do_action(self.find(pyatspi.ROLE_MENU_ITEM, name, within=self.menu_bar), "Press", "click")

    def type(self, command):
        check(has_state(self.text_box, pyatspi.STATE_SHOWING), "the text box is not shown")
        check(self.text_box.queryEditableText().setTextContents(command), "the text box refused the text")
        text = self.text_box.queryText()
        check(text.getText(0, -1) == command, f"the text box holds {text.getText(0, -1)!r}, not {command!r}")

    def press_ok(self):
        check(has_state(self.ok, pyatspi.STATE_SHOWING), "the OK button is not shown")
        do_action(self.ok, "Press", "click")

    # What was said.

    def mark(self):
        pump()
        return len(self.events)

    def spoken_since(self, mark):
        return [Announcement(s, t) for kind, s, t in self.events[mark:] if kind == "description" and t.strip()]

    def await_announcements(self, mark, count=1, timeout=TIMEOUT):
        wait_for(f"{count} announcement(s)", lambda: len(self.spoken_since(mark)) >= count, timeout)
        pump(SETTLE)
        return self.spoken_since(mark)

    def announcement(self, mark, what):
        """The one announcement that the event since `mark` made."""
        spoken = self.await_announcements(mark)
        check(
            len(spoken) == 1,
            f"{what}: {len(spoken)} announcements: " + " | ".join(short(a.text, 50) for a in spoken),
        )
        said = spoken[0]
        focused = self.focused_object()
        check(focused is not None, f"{what}: nothing has the focus")
        check(said.source == focused, f"{what}: announced on {said.source.name!r}, focus is on {focused.name!r}")
        return said

    def expect_silence(self, mark, what):
        pump(SETTLE)
        spoken = self.spoken_since(mark)
        check(not spoken, f"{what}: announced " + " | ".join(short(a.text, 50) for a in spoken))


class Checks:
    def __init__(self, game):
        self.game = game
        self.passed = 0

    def ok(self, message):
        self.passed += 1
        print("  ok", message)

    def focus_on(self, acc, what):
        wait_for(f"the focus on {what}", lambda: self.game.focused_object() == acc)

    # The names a reader gives the controls.

    def names(self):
        g = self.game
        check(g.text_box.name == "Command", f"the text box is called {g.text_box.name!r}")
        check(g.ok.name == "OK", f"the OK button is called {g.ok.name!r}")
        names = [acc.name for acc in descendants(g.client)]
        for marker in MARKERS:
            check(marker in names, f"no compass marker named {marker!r}")
        for menu, items in [("File", ["New Game", "Exit"]), ("About", ["About Murkfall", "About Quenvale Software"])]:
            bar_item = g.find(pyatspi.ROLE_MENU_ITEM, menu, within=g.menu_bar)
            for item in items:
                g.find(pyatspi.ROLE_MENU_ITEM, item, within=bar_item)
        for name in ["Instructions", "Options"]:
            g.find(pyatspi.ROLE_MENU_ITEM, name, within=g.menu_bar)
        self.ok("names: the text box, the OK button, the six compass markers, the menus")

    # One step of play: what it must announce.

    def new_game(self):
        g = self.game
        mark = g.mark()
        g.choose("File", "New Game")
        said = g.announcement(mark, "New Game")
        check(said.parts() == INTRO, f"New Game announced {said.parts()}")
        check(said.source == g.ok, "New Game: the announcement is not on the OK button")
        self.ok("New Game: the intro, on the focused OK button")

    def start_view(self):
        g = self.game
        mark = g.mark()
        g.press_ok()
        said = g.announcement(mark, "start view")
        self.focus_on(g.text_box, "the text box")
        parts = said.parts()
        check(len(parts) == 2 and parts[1] == START_EXITS, f"start view announced {parts}")
        check(parts[0] in g.labels(), "start view: the description is no label in view")
        self.ok(f"start view: {short(parts[0], 40)!r} and the exits line, on the focused text box")
        return parts[0]

    def move(self, command, exits, remarks=None, previous=None):
        """A move into a room with the given exits line. `remarks` is the set
        of things the companion may say there (None: a room where it may
        only remind of the bomb)."""
        g = self.game
        mark = g.mark()
        g.type(command)
        g.press_ok()
        said = g.announcement(mark, command)
        self.focus_on(g.text_box, "the text box")
        check(g.text_box.queryText().getText(0, -1) == "", "the text box was not emptied")
        parts = said.parts()
        check(len(parts) in (2, 3), f"{command}: announced {parts}")
        description = parts[0]
        check(parts[1] == exits, f"{command}: exits {parts[1]!r}, expected {exits!r}")
        shown = g.labels()
        check(description in shown, f"{command}: the description is no label in view")
        check(description != previous, f"{command}: the old room again")
        check(not any(command in p for p in parts), f"{command}: the command was echoed")
        allowed = remarks if remarks is not None else {DALLY}
        if len(parts) == 3:
            check(parts[2] in allowed, f"{command}: the companion said {parts[2]!r}")
            check(parts[2] in shown, f"{command}: the companion's remark is no label in view")
        else:
            check(not (set(shown) & allowed), f"{command}: the companion's remark was not announced")
            check(remarks is None or "" in remarks, f"{command}: the companion said nothing")
        self.ok(f"{command}: {short(description, 30)!r}, {exits!r}" + (f", {short(parts[2], 30)!r}" if len(parts) == 3 else ""))
        return description

    def remark(self, command, expected):
        """A turn that does not move, where only the companion speaks."""
        g = self.game
        mark = g.mark()
        g.type(command)
        g.press_ok()
        said = g.announcement(mark, command)
        check(said.parts() == [expected], f"{command}: announced {said.parts()}")
        check(expected in g.labels(), f"{command}: the remark is no label in view")
        self.focus_on(g.text_box, "the text box")
        self.ok(f"{command}: only the companion, {short(expected, 40)!r}")

    def ending(self, command, expected, what):
        g = self.game
        mark = g.mark()
        g.type(command)
        g.press_ok()
        said = g.announcement(mark, what)
        check(said.parts() == expected, f"{what}: announced {said.parts()}")
        focused = g.focused_object()
        check(focused != g.text_box and focused != g.ok, f"{what}: the focus is on a hidden control")
        check(not has_state(g.text_box, pyatspi.STATE_SHOWING), f"{what}: the text box is still shown")
        shown = g.labels()
        for text in expected:
            check(text in shown, f"{what}: {short(text, 40)!r} is no label in view")
        self.ok(f"{what}: " + " / ".join(short(t, 25) for t in expected))

    def winning(self):
        g = self.game
        mark = g.mark()
        g.type("qzvx")
        g.press_ok()
        # Four paragraphs and THE END over 12.6 seconds.
        spoken = g.await_announcements(mark, count=len(WIN), timeout=20)
        texts = [a.parts() for a in spoken]
        check(texts == [[t] for t in WIN], "winning sequence announced " + " | ".join(short(a.text, 30) for a in spoken))
        focused = g.focused_object()
        check(focused is not None and all(a.source == focused for a in spoken), "winning sequence: not on the focus")
        shown = g.labels()
        for text in WIN:
            check(text in shown, f"winning: {short(text, 40)!r} is no label in view")
        self.ok("winning sequence: each paragraph once as it appeared, first to THE END")

    def info_window(self):
        g = self.game
        mark = g.mark()
        g.choose_command("Instructions")
        dialog = wait_for(
            "the Instructions window",
            lambda: next(
                (c for c in children(g.app) if c.name == "Instructions" and has_state(c, pyatspi.STATE_SHOWING)), None
            ),
        )
        shown = [acc.name for acc in descendants(dialog) if acc.getRole() == pyatspi.ROLE_LABEL]
        check("INSTRUCTIONS" in shown and "GO WEST" in shown, f"Instructions: labels {shown[:3]}...")
        button = g.find(pyatspi.ROLE_PUSH_BUTTON, "OK", within=dialog)
        do_action(button, "Press", "click")
        wait_for("the Instructions window to close", lambda: not has_state(dialog, pyatspi.STATE_SHOWING))
        self.focus_on(g.text_box, "the text box")
        g.expect_silence(mark, "Instructions opened and closed")
        self.ok("Instructions: labels read, closed by its OK button, focus back in the text box, nothing announced")

    def options_window(self):
        g = self.game
        mark = g.mark()
        g.choose_command("Options")
        window = wait_for(
            "the Options window",
            lambda: next(
                (
                    c
                    for c in children(g.app)
                    if c.name == "Murkfall Special Features" and has_state(c, pyatspi.STATE_SHOWING)
                ),
                None,
            ),
        )
        check(window.getRole() in (pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG), f"Options: a {window.getRoleName()}")
        boxes = [acc.name for acc in descendants(window) if acc.getRole() == pyatspi.ROLE_CHECK_BOX]
        check(len(boxes) == 12, f"Options: {len(boxes)} check boxes")
        for name in ["Use Timer", "Activate the Companion", "Activate Advanced  Room Acts"]:
            check(name in boxes, f"Options: no check box {name!r}")
        # Each box of the first tab where it was laid out, in pixels at 96
        # DPI (15 twips a pixel) from the tab control's corner: the whole
        # box, which takes the click.
        tab_control = next(acc for acc in descendants(window) if acc.getRole() == pyatspi.ROLE_PAGE_TAB_LIST)
        corner = tab_control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        designed = {
            "Use Timer": (40, 48, 97, 17),
            "Use RandomPosition": (40, 72, 129, 17),
            "Use Grammar Converter": (40, 96, 145, 17),
            "Activate Timer": (208, 48, 97, 17),
            "Use Losing Comments": (208, 72, 129, 17),
            "Use Graphical Tracker": (208, 96, 121, 25),
        }
        for acc in descendants(window):
            if acc.getRole() != pyatspi.ROLE_CHECK_BOX or acc.name not in designed:
                continue
            box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            placed = (box.x - corner.x, box.y - corner.y, box.width, box.height)
            check(placed == designed[acc.name], f"Options: {acc.name!r} reported at {placed}, laid out at {designed[acc.name]}")
        focused = wait_for("the focus in the Options window", g.focused_object)
        check(focused in list(descendants(window)), f"Options: the focus is on {describe(focused)}")
        do_action(g.find(pyatspi.ROLE_PUSH_BUTTON, "OK", within=window), "Press", "click")
        wait_for("the Options window to close", lambda: not has_state(window, pyatspi.STATE_SHOWING))
        self.focus_on(g.text_box, "the text box")
        g.expect_silence(mark, "Options opened and closed")
        self.ok("Options: a window with twelve named check boxes, the focus inside, closed by OK, focus back in the text box")


def play(game):
    c = Checks(game)
    c.names()

    print("game 1: down the mine shaft to the cave-in")
    c.new_game()
    room = c.start_view()
    room = c.move("go south", "DIRECTIONS: NORTH, SOUTH, EAST, WEST.", previous=room)
    room = c.move("go east", "DIRECTIONS: WEST, SOUTH.", previous=room)
    room = c.move("walk south", "DIRECTIONS: NORTH, SOUTH, EAST.", previous=room)
    room = c.move("go south", "DIRECTIONS: NORTH, SOUTH.", previous=room)
    room = c.move(
        "go south",
        "DIRECTIONS: NORTH, DOWN.",
        {
            "Looks a long way down to me. Ugh, it gives me the shivers, just looking down that long hole. "
            "To even THINK of climbing down it..."
        },
        previous=room,
    )
    room = c.move(
        "go down",
        "DIRECTIONS: UP and WEST; SOUTH is uncertain.",
        {"You're really close to disaster, so be careful. One false sneeze can ruin everything."},
        previous=room,
    )
    advice = "I'm not going to give anything away, but I'd watch myself -- and my nose -- down here if I were you."
    c.remark("advice", advice)
    c.remark("advice", advice)  # the same words again must be said again
    c.ending(
        "go south",
        [
            "As you begin to walk south, you suddenly inhale a few dust particles. As you begin to violently "
            "sneeze, you accidently run into one of the supporting roof beams, which then gives way and buries "
            "you under 20 tons of rock...",
            BED,
            "THE END",
        ],
        "cave-in",
    )

    print("game 2: through the dig site to the fall")
    c.new_game()
    room = c.start_view()
    for command, exits in [
        ("go east", "DIRECTIONS: UP, WEST."),
        ("go up", "DIRECTIONS: EAST, WEST, DOWN."),
        ("go east", "DIRECTIONS: EAST, WEST."),
        ("go east", "DIRECTIONS: NORTH, EAST, WEST."),
        ("go north", "DIRECTIONS: EAST, SOUTH."),
        ("go east", "DIRECTIONS: NORTH, EAST, WEST."),
    ]:
        room = c.move(command, exits, previous=room)
    room = c.move(
        "go east",
        "DIRECTIONS: NORTH, WEST, EAST.",
        {
            "Hmmm. I wonder who dropped that note... it could mean something, unless (of course) it wasn't "
            "meant for here."
        },
        previous=room,
    )
    c.ending(
        "go east",
        [
            "As you begin to walk east, the path beneath your feat crumbles away and sends you falling hundreds "
            "of feet down the mountain...",
            "As you hit the ground you hear a voice call out, 'Maybe you'll listen to me next time!'",
            "THE END",
        ],
        "fall",
    )

    print("game 3: past the signpost into the pit")
    c.new_game()
    room = c.start_view()
    room = c.move("go north", "DIRECTIONS: NORTH, SOUTH.", previous=room)
    room = c.move("go north", "DIRECTIONS: EAST, WEST, SOUTH.", previous=room)
    # The same exits line as the room before: the room is new all the same.
    room = c.move(
        "go east",
        "DIRECTIONS: EAST, WEST, SOUTH.",
        {
            "Hey, what are you doing in here? Didn't you read the sign?",
            "Fools rush in where angels fear to tread...",
            "Always one to disregard warning signs, eh? Well, if you fall into a pit don't say I didn't warn you!",
        },
        previous=room,
    )
    room = c.move("go east", "DIRECTIONS: WEST, SOUTH.", previous=room)
    c.ending(
        "go south",
        [
            "As you grope to the south, you suddenly find youself falling down a pit that you hadn't seen.........",
            BED,
            "THE END",
        ],
        "pit",
    )

    print("game 4: an information window, the Options window, then the bomb")
    c.new_game()
    c.start_view()
    c.info_window()
    c.options_window()
    c.ending(
        "wubq",
        ["The last thing you see is a wall of flame coming towards you... TIME BOMB!!!!!!!!", BED, "THE END"],
        "bomb",
    )

    print("game 5: the winning word")
    c.new_game()
    c.start_view()
    c.winning()

    print("the end: File, Exit")
    game.choose_menu_item_and_leave("File", "Exit")
    wait_for("the game to end", lambda: not process_alive(game.pid))
    c.ok("File, Exit ends the program")
    return c.passed


def process_alive(pid):
    """Whether the process runs; a zombie, not yet reaped by run.sh, has ended."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--pid", type=int, required=True, help="the game's process id")
    args = parser.parse_args()
    game = Game(args.pid)
    try:
        passed = play(game)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        print("the last events:", file=sys.stderr)
        for kind, source, data in game.events[-12:]:
            print(f"  {kind} on {describe(source)}: {short(str(data), 60)!r}", file=sys.stderr)
        focused = [describe(a) for a in descendants(game.app) if has_state(a, pyatspi.STATE_FOCUSED)]
        print(f"in focus now: {', '.join(focused) or 'nothing'}", file=sys.stderr)
        return 1
    print(f"a11y: all {passed} checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
