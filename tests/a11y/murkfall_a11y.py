#!/usr/bin/python3
"""Plays Murkfall by ear: the game as a blind player meets it, with Orca
reading it out, and for each event a check that Orca said what the screen
newly shows, once, whole, in order, and nothing of what was there before.

The game is started by run.sh with a known settings file: bomb clock on,
fixed start in room 3, grammar converter on, no random losing comments, the
wide window, companion and visit tracking on, no way out. The player's part
is played on the keyboard (keys into the focused window, sent as the
session's desktop takes them: player_keys.py); AT-SPI serves only to wait
for states and to read the screen: the texts of the labels in
view, before and after each event, which is what a sighted player would
newly see. What Orca said comes from the speech server's log
(speech_log_module.py), with each utterance's end: said whole or cut off.
One step, a check box set through the screen reader's Toggle action, uses
AT-SPI as a screen reader's command would.

    run.sh BUILD murkfall_a11y.py --table   # and print each event's texts
"""

import argparse
import json
import os
import re
import sys
import time

import pyatspi
from gi.repository import GLib

import keyboard_paths
import player_keys
from keyboard_paths import children, descendants, game_application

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
INSTRUCTED_COMMANDS = ["GO WEST", "GO EAST", "GO SOUTH", "GO NORTH", "GO UP", "GO DOWN"]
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


class Game:
    """The running game as the accessibility bus shows it."""

    def __init__(self, pid):
        self.pid = pid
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
        # Built with Qt 6.8 or later, the game announces its news, and Orca
        # says nothing before it; older Qt shows a notification, which Orca
        # names as such.
        self.toolkit = f"{self.app.get_toolkit_name()} {self.app.get_toolkit_version()}"
        version = tuple(int(part) for part in re.findall(r"\d+", self.app.get_toolkit_version())[:2])
        self.announces = version >= (6, 8)
        self.orca_words = ORCA_WORDS if self.announces else ORCA_WORDS | {NOTIFICATION}

    def _find_app(self):
        return game_application(self.pid)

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


# ---- What Orca says.

# Words Orca adds of its own around what it reads: the name and role of the
# control the focus lands on, the echo of the keys the test presses, and,
# where the game tells its news through notifications (Qt before 6.8: see
# Game.announces), the role word "notification". Whatever else it says must
# be a text of the screen.
# The OK button is read with its prompt ("Hit OK:", "Press Enter:").
ORCA_WORDS = set("push button ok default command text frame alert hit press enter".split())
NOTIFICATION = "notification"
KEY_ECHO = set("return left alt control ctrl shift tab up down escape f n x i o".split())


def words(text):
    """A text as a listener hears it: its words, without case or punctuation.
    Orca says an ellipsis as "dot dot dot", which is punctuation too."""
    return [w for w in re.findall(r"[a-z0-9]+", text.lower().replace("'", "")) if w != "dot"]


def find_run(haystack, needle, start=0):
    for i in range(start, len(haystack) - len(needle) + 1):
        if haystack[i : i + len(needle)] == needle:
            return i
    return -1


def orca_version():
    """Orca's version, as run.sh read it from `orca --version`."""
    return tuple(int(part) for part in re.findall(r"\d+", os.environ.get("MURKFALL_ORCA_VERSION", "0")))


class Speech:
    """The speech server's log (speech_log_module.py): each utterance Orca
    sent, and whether it was said whole or cut off."""

    def __init__(self, path):
        self.path = path

    def records(self):
        with open(self.path, encoding="utf-8") as log:
            return [json.loads(line) for line in log if line.strip()]

    def mark(self):
        return len(self.records())

    def since(self, mark):
        return self.records()[mark:]

    def await_quiet(self, mark, settle=1.2, timeout=40.0, utterances=1):
        """Waits until at least `utterances` were sent since `mark`, every one
        of them has ended, and nothing new came for `settle` seconds."""
        end = time.monotonic() + timeout
        while True:
            pump(0.1)
            records = self.since(mark)
            spoken = [r for r in records if r["event"] == "speak"]
            open_ids = {r["id"] for r in spoken} - {r["id"] for r in records if r["event"] in ("end", "stop")}
            last = records[-1]["t"] if records else 0.0
            if len(spoken) >= utterances and not open_ids and time.monotonic() - last >= settle:
                return records
            if time.monotonic() > end:
                raise Failure(f"Orca did not fall quiet: {[r.get('text', r['event']) for r in records][-6:]}")


def utterances(records):
    return [r for r in records if r["event"] == "speak"]


def cut_off(records):
    stopped = {r["id"] for r in records if r["event"] == "stop"}
    return [r["text"] for r in utterances(records) if r["id"] in stopped]


# ---- The keyboard, as the player uses it: keys go to the focused window,
# the way the session's desktop takes them (player_keys.py).


def keys(*names):
    player_keys.get().keys(*names)


def typed(text):
    player_keys.get().typed(text)


# ---- The screen, read over AT-SPI, apart from anything that announces.

PROMPTS = {"Hit OK:", "Press Enter:", ">>>>>>>"}


def on_screen(game):
    """The texts of GameWindow's labels in view, top to bottom and left to
    right, leaving out the prompts beside the command box and the compass."""
    shown = []
    for acc in children(game.client):
        if acc.getRole() != pyatspi.ROLE_LABEL or not has_state(acc, pyatspi.STATE_SHOWING):
            continue
        if acc.name in PROMPTS or acc.name in MARKERS or not acc.name.strip():
            continue
        box = acc.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        shown.append((box.y, box.x, acc.name))
    return [name for _, _, name in sorted(shown)]


def companion_line(game):
    """The companion's remark in view, by the label's role to a reader."""
    for acc in children(game.client):
        if acc.getRole() == pyatspi.ROLE_LABEL and has_state(acc, pyatspi.STATE_SHOWING):
            if acc.description == "companion" and acc.name.strip():
                return acc.name
    return None


class Event:
    """One event as the test met it: what the screen newly showed and what
    Orca said, for the closing table."""

    table = []

    def __init__(self, what, shown, records, before_news=None):
        self.what = what
        self.shown = shown
        self.spoken = [r["text"] for r in utterances(records)]
        self.before_news = before_news  # None: no news of the game's own
        Event.table.append(self)


class Player:
    def __init__(self, game, speech):
        self.game = game
        self.speech = speech
        self.passed = 0
        self.skipped = 0

    def ok(self, message):
        self.passed += 1
        print("  ok", message)

    def skip(self, message):
        self.skipped += 1
        print("  skipped", message)

    def focus_on(self, acc, what):
        wait_for(f"the focus on {what}", lambda: self.game.focused_object() == acc)

    # The core of every check: what Orca said after one event against what
    # the screen newly showed.

    def heard(self, what, records, expected, old=(), extra_words=()):
        """Each text of `expected` was said once, whole, in this order, none
        cut off; no text of `old` was said; Orca said nothing else but its
        own words around them."""
        # The echo of a key is cut off by the next key, as it should be;
        # no text of the screen may be.
        orca_words = self.game.orca_words
        for text in cut_off(records):
            check(
                all(w in KEY_ECHO or w in orca_words or w in extra_words for w in words(text)),
                f"{what}: cut off: {short(text, 60)!r}",
            )
        said = [w for r in utterances(records) for w in words(r["text"])]
        left = list(said)
        at = 0
        before_news = None
        for text in expected:
            run = words(text)
            found = find_run(left, run, at)
            check(found >= 0, f"{what}: Orca did not say {short(text, 60)!r}; it said {short(' '.join(said), 200)!r}")
            if before_news is None:
                before_news = self.words_before(records, run)
            check(find_run(left, run, found + 1) < 0, f"{what}: Orca said {short(text, 40)!r} twice")
            left[found : found + len(run)] = ["\0"] * len(run)
            at = found + len(run)
        for text in old:
            if len(words(text)) >= 3:
                check(find_run(left, words(text)) < 0, f"{what}: Orca said again what was on screen: {short(text, 60)!r}")
        rest = [w for w in left if w != "\0" and w not in orca_words | KEY_ECHO and w not in extra_words]
        check(not rest, f"{what}: Orca also said {' '.join(rest)!r}")
        return before_news

    @staticmethod
    def words_before(records, run):
        """What Orca said in the utterance of the first text of the news,
        and in the one before when the text starts its own: the words
        before the news."""
        said = utterances(records)
        for i, record in enumerate(said):
            at = find_run(words(record["text"]), run)
            if at > 0:
                return " ".join(words(record["text"])[:at])
            if at == 0:
                previous = words(said[i - 1]["text"]) if i > 0 else []
                return " ".join(previous) if previous and set(previous) <= ORCA_WORDS | {NOTIFICATION} else ""
        return ""

    def event(self, what, act, expected_extra=(), settle=1.2, utterances=1, allowed=()):
        """Runs `act`, waits for Orca to finish, and checks what it said
        against what came into view. Returns (new texts, records)."""
        before = on_screen(self.game)
        mark = self.speech.mark()
        act()
        records = self.speech.await_quiet(mark, settle=settle, utterances=utterances)
        after = on_screen(self.game)
        new = [t for t in after if t not in before]
        expected = new + [t for t in expected_extra if t not in new]
        expected.sort(key=after.index)
        title = words(self.game.window.name)
        # The companion remarks after every turn, and its remark may be the
        # one it made before: the screen cannot show that anew, so the same
        # words may be said again, once, and need not be.
        again = companion_line(self.game)
        old = [t for t in before if t in after and t not in expected and t != again]
        allowed = set(title) | set(allowed)
        if again and again in before and again not in expected:
            allowed |= set(words(again))
        before_news = self.heard(what, records, expected, old, extra_words=allowed)
        Event(what, expected, records, before_news)
        return expected, records

    # Menus, by keyboard. Without a window manager the first Alt+letter of a
    # run may close the menu at once: wait for it to show, and try again.

    def open_menu(self, letter, name):
        item = self.game.find(pyatspi.ROLE_MENU_ITEM, name, within=self.game.menu_bar)
        for _ in range(5):
            keys("alt+" + letter)
            try:
                return wait_for(
                    f"the {name} menu",
                    lambda: next((c for c in children(item) if has_state(c, pyatspi.STATE_SHOWING)), None),
                    timeout=1.5,
                )
            except Failure:
                keys("Escape")
                pump(0.3)
        raise Failure(f"the {name} menu does not open")

    # The events.

    def new_game(self):
        g = self.game

        def act():
            # The menu may close again before the key reaches it: then the
            # OK button does not come, and the choice is made again.
            for _ in range(5):
                self.open_menu("f", "File")
                keys("n")
                try:
                    wait_for("New Game", lambda: has_state(g.ok, pyatspi.STATE_SHOWING), timeout=2.0)
                    return
                except Failure:
                    keys("Escape")
                    pump(0.3)
            raise Failure("File, New Game does not start a game")

        # Orca reads the menu and its item as the player goes through them.
        menu = set(words("File menu New Game"))
        shown, _ = self.event("New Game", act, utterances=2, allowed=menu)
        check(shown == INTRO, f"New Game showed {shown}")
        self.focus_on(g.ok, "the OK button")
        self.ok("New Game: both intro paragraphs said once, the focus on OK")

    def start_view(self):
        g = self.game
        shown, _ = self.event("Enter at the intro", lambda: keys("Return"), utterances=2)
        self.focus_on(g.text_box, "the command box")
        check(len(shown) == 2 and shown[1] == START_EXITS, f"start view showed {shown}")
        self.ok(f"start view: {short(shown[0], 40)!r} and its exits line said once")
        return shown[0]

    def turn(self, command, exits=None, remark=None):
        """Types a command and Enter. `exits`: the exits line of the room it
        leads to (a room shown anew is read whole, its exits line too);
        `remark`: what the companion must say, also when it said so before."""
        g = self.game
        room_before = self.room()
        typed(command)
        wait_for("the command in the box", lambda: g.text_box.queryText().getText(0, -1) == command)
        pump(0.8)  # the echo of the typing dies down
        extra = [t for t in (exits, remark) if t]
        shown, records = self.event(command, lambda: keys("Return"), expected_extra=extra)
        check(g.text_box.queryText().getText(0, -1) == "", f"{command}: the command box was not emptied")
        self.focus_on(g.text_box, "the command box")
        room = self.room()
        if exits:
            check(room != room_before, f"{command}: no move")
            check(exits in shown, f"{command}: the exits line {exits!r} is not in view")
        check(not any(command in t for t in shown), f"{command}: the command was read back")
        self.ok(f"{command}: " + (" / ".join(short(t, 30) for t in shown) or "nothing new, nothing said"))

    def room(self):
        texts = on_screen(self.game)
        return texts[0] if texts else None

    def room_in_view(self):
        """What the command box is read with: the room's description and
        exits line, the first two texts in play, and the companion's remark
        in view."""
        remark = companion_line(self.game)
        return on_screen(self.game)[:2] + ([remark] if remark else [])

    def where_am_i(self):
        """Orca's Where Am I (KP_Enter) reads the command box with the room
        in view, and nothing else of the screen."""
        g = self.game
        room = self.room_in_view()
        mark = self.speech.mark()
        keys("KP_Enter")
        records = self.speech.await_quiet(mark)
        self.heard("Where Am I", records, room, old=[t for t in on_screen(g) if t not in room])
        Event("Where Am I (KP_Enter)", room, records)
        self.ok(f"Where Am I: {short(room[0], 30)!r}, {room[1]!r}" + (" and the remark" if len(room) > 2 else ""))

    def ending(self, command, expected, what):
        g = self.game
        typed(command)
        wait_for("the command in the box", lambda: g.text_box.queryText().getText(0, -1) == command)
        pump(0.8)
        shown, _ = self.event(what, lambda: keys("Return"), utterances=2)
        check(shown == expected, f"{what}: the screen showed {shown}")
        check(not has_state(g.text_box, pyatspi.STATE_SHOWING), f"{what}: the command box is still shown")
        self.ok(f"{what}: " + " / ".join(short(t, 25) for t in expected) + ", each said once")

    def winning(self):
        g = self.game
        typed("qzvx")
        wait_for("the command in the box", lambda: g.text_box.queryText().getText(0, -1) == "qzvx")
        pump(0.8)
        mark = self.speech.mark()
        keys("Return")
        # Four paragraphs and THE END over 12.6 seconds, each said as it appears.
        records = self.speech.await_quiet(mark, settle=5.0, timeout=90, utterances=len(WIN) + 1)
        shown = on_screen(g)
        check(shown == WIN, f"winning: the screen shows {shown}")
        before_news = self.heard("winning", records, WIN)
        starts = []
        for text in WIN:
            said = next(r for r in utterances(records) if find_run(words(r["text"]), words(text)) >= 0)
            starts.append(said["t"])
        check(starts == sorted(starts), "winning: not said in the order of the screen")
        gaps = [round(b - a, 1) for a, b in zip(starts, starts[1:])]
        Event("the winning sequence", WIN, records, before_news)
        self.ok(f"winning sequence: five texts said whole, none cut off, {gaps} s apart")

    def instructions(self):
        g = self.game
        mark = self.speech.mark()
        keys("alt+i")
        dialog = wait_for(
            "the Instructions window",
            lambda: next(
                (c for c in children(g.app) if c.name == "Instructions" and has_state(c, pyatspi.STATE_SHOWING)), None
            ),
        )
        records = self.speech.await_quiet(mark, utterances=2)
        # What a reader is given to read: labels read together carry all
        # their texts in the first one's name, and the others are not shown
        # to it. Among them the title, "Commands:" and every command, which
        # Orca 48 would leave out as labels of their own (too few words).
        readable = []
        for acc in descendants(dialog):
            if acc.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC) and acc.name:
                if has_state(acc, pyatspi.STATE_SHOWING):
                    box = acc.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
                    readable.append((box.y, box.x, acc.name))
        texts = [name for _, _, name in sorted(readable)]
        given = words(" ".join(texts))
        for text in ["INSTRUCTIONS", "Commands:"] + list(INSTRUCTED_COMMANDS):
            check(find_run(given, words(text)) >= 0, f"Instructions: {text!r} is not to be read: {texts}")
        # Orca names the window first ("alert Instructions"); its title is
        # the same word as its first label, which is then read with the
        # rest. Orca 48 may start naming it again, cut off by the next
        # telling: the name said whole counts, once.
        named = [r for r in utterances(records) if words(r["text"]) in (["alert", "instructions"], ["instructions"])]
        whole = [r for r in named if r["id"] not in {c["id"] for c in records if c["event"] == "stop"}]
        check(len(whole) == 1, f"Instructions: the window was named whole {len(whole)} times")
        records = [r for r in records if r not in named]
        self.heard("Instructions", records, texts)
        Event("Instructions opened", texts, records)
        self.ok("Instructions: every text said in reading order, the six commands included")

        # Enter presses its default button; the focus comes back to the box.
        mark = self.speech.mark()
        keys("Return")
        wait_for("the Instructions window to close", lambda: not has_state(dialog, pyatspi.STATE_SHOWING))
        self.focus_on(g.text_box, "the command box")
        records = self.speech.await_quiet(mark)
        # Coming back, the reader reads the window and the command box, which
        # it reads with the room in view; nothing else of the screen.
        room_texts = self.room_in_view()
        room = set(w for t in room_texts for w in words(t))
        old = [t for t in on_screen(g) if t not in room_texts]
        self.heard("back from Instructions", records, [], old=old, extra_words=set(words(g.window.name)) | room)
        Event("back from Instructions", [], records)
        self.ok("back from Instructions: the window and the command box named, at most the room again")

    def options_window(self):
        return wait_for(
            "the Options window",
            lambda: next(
                (c for c in children(self.game.app) if c.name == OPTIONS_TITLE and has_state(c, pyatspi.STATE_SHOWING)),
                None,
            ),
        )

    def options(self):
        g = self.game
        mark = self.speech.mark()
        keys("alt+o")
        window = self.options_window()
        self.speech.await_quiet(mark)
        boxes = [a for a in descendants(window) if a.getRole() == pyatspi.ROLE_CHECK_BOX]
        check(len(boxes) == 12, f"Options: {len(boxes)} check boxes")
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
        heard = {}
        for page in range(2):
            for _ in range(12):
                mark = self.speech.mark()
                keys("Tab")
                records = self.speech.await_quiet(mark, settle=0.6)
                focused = wait_for("the focus in the Options window", g.focused_object)
                if focused.getRole() != pyatspi.ROLE_CHECK_BOX:
                    if heard and focused.getRole() == pyatspi.ROLE_PUSH_BUTTON:
                        break
                    continue
                said = " ".join(r["text"] for r in utterances(records))
                state = "not checked"
                if has_state(focused, pyatspi.STATE_INDETERMINATE):
                    state = "partially checked"
                elif has_state(focused, pyatspi.STATE_CHECKED):
                    state = "checked"
                check(
                    find_run(words(said), words(focused.name + " check box " + state)) >= 0,
                    f"Options: for {focused.name!r} ({state}) Orca said {said!r}",
                )
                heard[focused.name] = state
                Event(f"Options: Tab to {focused.name!r}", [f"{focused.name}: {state}"], records)
            if page == 0:
                keys("ctrl+Tab")
                pump(0.5)
        enabled = [b.name for b in boxes if has_state(b, pyatspi.STATE_SENSITIVE)]
        check(sorted(heard) == sorted(enabled), f"Options: heard {sorted(heard)}, enabled {sorted(enabled)}")
        self.ok(f"Options: each of the {len(heard)} boxes that take the focus read with its caption and state")

        # A box changed through the screen reader's Toggle action is what OK
        # saves: the next opening, which reads the settings file, shows it.
        # The box is one of the tab in view, the second, where the walk ended.
        toggled = "Randomize Available Room Exits"
        box = next(b for b in boxes if b.name == toggled)
        was = has_state(box, pyatspi.STATE_CHECKED)
        do_action(box, "Toggle")
        wait_for("the toggled box", lambda: has_state(box, pyatspi.STATE_CHECKED) != was)
        do_action(g.find(pyatspi.ROLE_PUSH_BUTTON, "OK", within=window), "Press", "click")
        wait_for("the Options window to close", lambda: not has_state(window, pyatspi.STATE_SHOWING))
        self.focus_on(g.text_box, "the command box")
        keys("alt+o")
        window = self.options_window()
        box = next(a for a in descendants(window) if a.getRole() == pyatspi.ROLE_CHECK_BOX and a.name == toggled)
        check(has_state(box, pyatspi.STATE_CHECKED) != was, "Options: OK did not save the toggled box")
        do_action(g.find(pyatspi.ROLE_PUSH_BUTTON, "OK", within=window), "Press", "click")
        wait_for("the Options window to close", lambda: not has_state(window, pyatspi.STATE_SHOWING))
        self.focus_on(g.text_box, "the command box")
        pump(1.0)
        self.ok("Options: a box toggled through the screen reader is what OK saved")

    def recall(self, key, expected):
        g = self.game
        shown_before = on_screen(g)
        mark = self.speech.mark()
        keys(key)
        wait_for(f"{key} to bring back {expected!r}", lambda: g.text_box.queryText().getText(0, -1) == expected)
        records = self.speech.await_quiet(mark)
        # Once, on Orca 43 and 48 alike (accessibility/reader_events.h).
        self.heard(f"{key} in the command box", records, [expected], old=shown_before)
        Event(f"{key} in the command box", [expected], records)
        self.ok(f"{key}: {expected!r} heard whole, once")

    def names(self):
        g = self.game
        check(g.text_box.name == "Command", f"the text box is called {g.text_box.name!r}")
        check(g.ok.name == "OK", f"the OK button is called {g.ok.name!r}")
        check(has_state(g.ok, pyatspi.STATE_IS_DEFAULT), "the OK button is not the default button")
        names = [acc.name for acc in descendants(g.client)]
        for marker in MARKERS:
            check(marker in names, f"no compass marker named {marker!r}")
        self.ok("names: the command box, the default OK button, the six compass markers")


# ---- The information windows a sighted player reads as words and rows.

# What a sighted player reads in each window, top to bottom: the two titles
# spelt in coloured letters as their words, each game of the Quenvale list
# as its row.
OTHER_GAMES = {
    "Other Games by the Author": [
        "OTHER PROGRAMS BY ORLENBY:",
        "CINDERHOLT - a 34-room adventure, written with Duskwright.",
        "QUOX",
        "- steer a hungry box through twenty mazes of dots.",
        "ZIB",
        "- a bouncing-ball game with 30 levels and an editor.",
        "MOONWICK - a star atlas for the night sky over your town.",
    ],
    "Other games by Quenvale Software": [
        "GAMES BY QUENVALE SOFTWARE",
        "List of September 1996",
        "FINISHED GAMES:",
        "Cinderholt, 34 rooms, Orlenby & Duskwright.",
        "The Tollbridge Affair, 42 rooms, Marrowby.",
        "Gullwick Station, 25 rooms, Kettleburn.",
        "Wendle's Lighthouse, 30 rooms, Kettleburn & Orlenby.",
        "Hobbleknock Hill, 19 rooms, Duskwright.",
        "GAMES UNDER CONSTRUCTION:",
        "Frostvein, 80 rooms, Orlenby.",
        "Quillmoor Abbey, 64 rooms, Duskwright & Marrowby.",
        "Lanternfoot, 45 rooms, Kettleburn.",
        "The sizes of the games under construction are our plans and may still change. All our games are freeware: "
        "copy them for your friends!",
    ],
}


def other_games_windows(p):
    """Each of the two lists of other games, opened from the About menu, is
    read as a sighted player reads it: the titles as words, not letters, and
    every row whole, a name that an earlier row had too included."""
    g = p.game
    for downs, (title, texts) in enumerate(OTHER_GAMES.items()):
        # As a player goes through a menu: each item heard before the next
        # key. (Orca 48 says the echo of a key that came quicker after the
        # window opened, cutting the window's reading short.)
        mark = p.speech.mark()
        p.open_menu("a", "About")
        p.speech.await_quiet(mark, settle=0.8)
        for _ in range(downs):
            mark = p.speech.mark()
            keys("Down")
            p.speech.await_quiet(mark, settle=0.8)
        mark = p.speech.mark()
        keys("Return")
        window = wait_for(
            title,
            lambda: next((c for c in children(g.app) if c.name == title and has_state(c, pyatspi.STATE_SHOWING)), None),
        )
        records = p.speech.await_quiet(mark, utterances=3)
        # Orca names the window first ("alert" and its title), whose words
        # the list's heading may share.
        # Orca 48 may start naming it twice, cutting itself off: the name
        # said whole counts, once.
        stopped = {r["id"] for r in records if r["event"] == "stop"}
        named = [r for r in utterances(records) if words(r["text"]) == ["alert"] + words(title)]
        title_said = [r for r in named if r["id"] not in stopped]
        check(len(title_said) == 1, f"{title}: the window was not named whole once: {[r['text'] for r in named]}")
        records = records[records.index(named[-1]) + 1 :]
        # Then the texts, in one utterance: exactly the window's texts as a
        # sighted player reads them, in order, each once. (The Quenvale
        # list's last paragraph repeats a heading's words, so the texts are
        # compared as a whole.)
        expected = [w for t in texts for w in words(t)]
        read = [r for r in utterances(records) if find_run(words(r["text"]), words(texts[0])) >= 0]
        check(len(read) == 1, f"{title}: the texts were not read once: {[short(r['text'], 60) for r in read]}")
        check(words(read[0]["text"]) == expected, f"{title}: Orca read {read[0]['text']!r}")
        check(read[0]["id"] not in {r["id"] for r in records if r["event"] == "stop"}, f"{title}: cut off")
        for letters in ("Q U O X", "Q U X", "Z I B"):
            check(
                find_run([w for r in utterances(records) for w in words(r["text"])], words(letters)) < 0,
                f"{title}: Orca spelt {letters!r}",
            )
        Event(f"{title} opened", texts, records)
        p.ok(f"{title}: read as words and rows, each once")
        do_action(g.find(pyatspi.ROLE_PUSH_BUTTON, "OK", within=window), "Press", "click")
        wait_for(f"{title} to close", lambda: not has_state(window, pyatspi.STATE_SHOWING))
        p.focus_on(g.text_box, "the command box")
        p.speech.await_quiet(p.speech.mark(), settle=0.8, utterances=0)


# ---- An ending heard again.


def where_am_i_on_the_ending(p, expected, what):
    """After an ending, Where Am I (KP_Enter) reads what the ending shows,
    whole, once, as long as it stays on the screen."""
    g = p.game
    shown = on_screen(g)
    check(shown == expected, f"{what}: the screen shows {shown}")
    mark = p.speech.mark()
    keys("KP_Enter")
    records = p.speech.await_quiet(mark)
    p.heard(f"Where Am I on {what}", records, expected)
    Event(f"Where Am I on {what}", expected, records)
    p.ok(f"Where Am I on {what}: " + " / ".join(short(t, 20) for t in expected))


# ---- A window opened over an ending, heard once.


def a_window_over_the_ending(p, ending, what):
    """A window opened from the menus over an ending is named once, and
    nothing of GameWindow is read behind it (Orca 48 takes the new window
    first, and would then read the focus moves the menus left queued:
    GameWindow, "Story" grayed, the ending, the window again). Closed, the
    story spot is read once. The window's own text is cut short by the
    Return that closes it."""
    g = p.game
    title = "About MURKFALL"
    mark = p.speech.mark()
    p.open_menu("a", "About")
    keys("m")
    window = wait_for(title, lambda: next(
        (c for c in children(g.app) if c.name == title and has_state(c, pyatspi.STATE_SHOWING)), None))
    pump(2.5)  # the naming and the start of the text
    records = p.speech.since(mark)
    said = [w for r in utterances(records) for w in words(r["text"])]
    named = [i for i in range(len(said)) if said[i:i + 3] == ["alert", "about", "murkfall"]]
    # Orca 48 now and then takes the new window's focus before its
    # activation, and then says the focused button alone (1 run in 4 on
    # Debian 13): nothing twice, but the title unsaid.
    unnamed_by_orca48 = not named and g.announces
    if unnamed_by_orca48:
        p.skip(f"{title} over {what}: Orca 48 said only {' '.join(said)!r}, not the window's name")
    else:
        check(len(named) == 1, f"{what}: {title} named {len(named)} times: {' '.join(said)!r}")
    check("story" not in said, f"{what}: the story spot was read behind {title}: {' '.join(said)!r}")
    for text in ending:
        check(find_run(said, words(text)) < 0, f"{what}: {short(text, 40)!r} read behind {title}")
    Event(f"{title} over {what}", [title], records)
    mark = p.speech.mark()
    keys("Return")
    wait_for(f"{title} to close", lambda: not has_state(window, pyatspi.STATE_SHOWING))
    records = p.speech.await_quiet(mark)
    said = [w for r in utterances(records) for w in words(r["text"])]
    for text in ending:
        first = find_run(said, words(text))
        check(first < 0 or find_run(said, words(text), first + 1) < 0,
              f"{what}: back from {title}, {short(text, 40)!r} read twice")
    Event(f"back from {title} to {what}", [], records)
    named_once = "" if unnamed_by_orca48 else "named once, "
    p.ok(f"{title} over {what}: {named_once}nothing of the ending behind it; the ending read once on the return")


# ---- The Options window's pages and the boxes that cannot be changed.

EXPERIMENTAL = [
    "Activate the Companion",
    "Activate Tracking (for companion)",
    "Activate Exit Finder",
    "Activate Simple Room Acts",
    "Activate Advanced  Room Acts",
    "Randomize Available Room Exits",
]
UNCHANGEABLE = EXPERIMENTAL[1:5]


def flat_review_lines(p, count):
    """What Orca's flat review says line by line from the top: the previous
    line (KP_Home, the keypad's 7) until the top, then the next (KP_Prior,
    the 9) `count` times."""
    for _ in range(6):
        keys("KP_Home")
    p.speech.await_quiet(p.speech.mark(), settle=0.8, utterances=0)
    lines = []
    mark = p.speech.mark()
    records = p.speech.await_quiet(mark, settle=0.3, utterances=0)
    for _ in range(count):
        mark = p.speech.mark()
        keys("KP_Prior")
        records = p.speech.await_quiet(mark, settle=0.8, utterances=0)
        lines.append(" ".join(r["text"] for r in utterances(records)))
    return lines


def options_pages_and_unchangeable_boxes(p):
    """Entering a page names it and nothing else of the window's make-up;
    Ctrl+Tab names the page it turns to; every box of a page, the four that
    cannot be changed included, is found in Orca's flat review, and those
    four are read as unavailable and do not change."""
    g = p.game
    pages = ["Standard Features", "Experimental Features"]

    def page_in_view(window):
        tab_list = next(a for a in descendants(window) if a.getRole() == pyatspi.ROLE_PAGE_TAB_LIST)
        return tab_list.name

    # The window opens on the tab it was left on, the focus on a box of its
    # page, or on the tab control; Tab goes on into the page.
    mark = p.speech.mark()
    keys("alt+o")
    window = p.options_window()
    p.speech.await_quiet(mark)
    focused = wait_for("the focus in the Options window", g.focused_object)
    if focused.getRole() != pyatspi.ROLE_CHECK_BOX:
        keys("Tab")
    # The page in view was named ("... panel"), and the stack that holds
    # the pages was not.
    def page_named(mark, what):
        records = p.speech.await_quiet(mark, settle=0.8)
        page = page_in_view(window)
        said = [w for r in utterances(records) for w in words(r["text"])]
        check(find_run(said, words(page + " panel")) >= 0, f"{what} {page!r}: Orca said {said}")
        check(find_run(said, ["layered", "pane"]) < 0, f"{what} {page!r}: Orca said 'layered pane'")
        Event(f"Options: {what} {page!r}", [page], records)
        return page

    page = page_named(mark, "into the page")
    for _ in range(2):
        mark = p.speech.mark()
        keys("ctrl+Tab")
        wait_for("the other page", lambda: page_in_view(window) != page)
        page = page_named(mark, "Ctrl+Tab to")
        if page == pages[1]:
            break
    p.ok("Options: coming into a page and Ctrl+Tab name the page, no layered pane")

    lines = flat_review_lines(p, 4)
    review = [w for line in lines for w in words(line)]
    for caption in EXPERIMENTAL:
        check(find_run(review, words(caption)) >= 0, f"flat review: {caption!r} not found in {lines}")
    Event("Options: flat review of the second page", EXPERIMENTAL, [{"event": "speak", "text": t} for t in lines])

    # The line with a box that cannot be changed at its start, read as an
    # object (Orca+KP_Begin): as unavailable.
    def starts_with_unchangeable(text):
        w = words(text)
        start = 2 if w[:2] == ["not", "checked"] else 1
        return any(w[start : start + len(words(c))] == words(c) for c in UNCHANGEABLE)

    line = next((i for i, text in enumerate(lines) if starts_with_unchangeable(text)), None)
    check(line is not None, f"flat review: no line starts with a box that cannot be changed: {lines}")
    for _ in range(6):
        keys("KP_Home")
    for _ in range(line + 1):
        keys("KP_Prior")
    p.speech.await_quiet(p.speech.mark(), settle=0.8, utterances=0)
    mark = p.speech.mark()
    player_keys.get().holding("Insert", "KP_Begin")
    records = p.speech.await_quiet(mark, settle=0.8)
    said = [w for r in utterances(records) for w in words(r["text"])]
    check(any(w in said for w in ("grayed", "unavailable", "dimmed")), f"Orca+KP_Begin on {lines[line]!r}: {said}")
    Event("Options: a box that cannot be changed, read as an object", [lines[line]], records)

    for caption in UNCHANGEABLE:
        box = next(a for a in descendants(window) if a.getRole() == pyatspi.ROLE_CHECK_BOX and a.name == caption)
        was = has_state(box, pyatspi.STATE_CHECKED)
        try:
            do_action(box, "Toggle")
        except Exception:  # a disabled box may refuse the action outright
            pass
        pump(0.3)
        check(has_state(box, pyatspi.STATE_CHECKED) == was, f"{caption!r} changed")
    p.ok(f"Options: all six boxes of the second page in flat review, the four unchangeable read as unavailable")

    do_action(g.find(pyatspi.ROLE_PUSH_BUTTON, "OK", within=window), "Press", "click")
    wait_for("the Options window to close", lambda: not has_state(window, pyatspi.STATE_SHOWING))
    p.focus_on(g.text_box, "the command box")
    p.speech.await_quiet(p.speech.mark(), settle=0.8, utterances=0)


def keyboard_verdict(p):
    def verdict(what, good, seen):
        check(good, f"{what}: {seen}")
        p.ok(f"{what}: {seen}")

    return verdict


def keys_as_bursts():
    """Keys go as bursts under openbox (or no window manager), at a person's
    pace under mutter: with Orca's bridge holding keys back, each is played
    on one of them on either release, and the desktop sessions play them at
    a person's pace without Orca."""
    return os.environ.get("MURKFALL_A11Y_WM", "openbox") != "mutter"


def keyboard_paths_with_orca(p):
    """Where the keyboard is after every way through the menus and windows
    (keyboard_paths.py), with Orca running, whose bridge holds keys back."""
    window_manager = os.environ.get("MURKFALL_A11Y_WM", "openbox") != "none"
    keyboard_paths.play(p.game.pid, keyboard_verdict(p), burst=keys_as_bursts(), window_manager=window_manager)
    p.speech.await_quiet(p.speech.mark(), settle=1.0, utterances=0)


OPTIONS_TITLE = "Murkfall Special Features"
ADVICE = "I'm not going to give anything away, but I'd watch myself -- and my nose -- down here if I were you."


def play(game, speech):
    p = Player(game, speech)
    p.names()

    print("game 1: down the mine shaft to the cave-in")
    p.new_game()
    p.start_view()
    p.turn("go south", "DIRECTIONS: NORTH, SOUTH, EAST, WEST.")
    p.turn("xyzzy")  # not a command: nothing moves
    p.turn("go east", "DIRECTIONS: WEST, SOUTH.")
    p.turn("walk south", "DIRECTIONS: NORTH, SOUTH, EAST.")
    p.turn("go south", "DIRECTIONS: NORTH, SOUTH.")
    p.turn("go south", "DIRECTIONS: NORTH, DOWN.")
    p.turn("go down", "DIRECTIONS: UP and WEST; SOUTH is uncertain.")
    p.where_am_i()
    p.turn("advice", remark=ADVICE)
    p.turn("advice", remark=ADVICE)  # the same words again are said again
    p.turn("fly away")
    p.turn("fly home")
    p.recall("Up", "fly home")
    p.recall("Up", "fly away")  # as long as the one before: the cursor stays where it was
    p.recall("Up", "advice")  # the two alike, one step
    p.recall("Up", "go down")
    p.recall("Down", "advice")
    keys("ctrl+a", "BackSpace")
    pump(1.0)
    cave_in = [
        "As you begin to walk south, you suddenly inhale a few dust particles. As you begin to violently "
        "sneeze, you accidently run into one of the supporting roof beams, which then gives way and buries "
        "you under 20 tons of rock...",
        BED,
        "THE END",
    ]
    p.ending("go south", cave_in, "the cave-in")
    where_am_i_on_the_ending(p, cave_in, "the cave-in")
    a_window_over_the_ending(p, cave_in, "the cave-in")

    print("game 2: through the dig site to the fall")
    p.new_game()
    p.start_view()
    for command, exits in [
        ("go east", "DIRECTIONS: UP, WEST."),
        ("go up", "DIRECTIONS: EAST, WEST, DOWN."),
        ("go east", "DIRECTIONS: EAST, WEST."),
        ("go east", "DIRECTIONS: NORTH, EAST, WEST."),
        ("go north", "DIRECTIONS: EAST, SOUTH."),
        ("go east", "DIRECTIONS: NORTH, EAST, WEST."),
        ("go east", "DIRECTIONS: NORTH, WEST, EAST."),
    ]:
        p.turn(command, exits)
    p.ending("go east", [
        "As you begin to walk east, the path beneath your feat crumbles away and sends you falling hundreds "
        "of feet down the mountain...",
        "As you hit the ground you hear a voice call out, 'Maybe you'll listen to me next time!'",
        "THE END",
    ], "the fall")

    print("game 3: past the signpost into the pit")
    p.new_game()
    p.start_view()
    p.turn("go north", "DIRECTIONS: NORTH, SOUTH.")
    p.turn("go north", "DIRECTIONS: EAST, WEST, SOUTH.")
    p.turn("go east", "DIRECTIONS: EAST, WEST, SOUTH.")  # the same exits line: a new room all the same
    p.turn("go east", "DIRECTIONS: WEST, SOUTH.")
    p.ending("go south", [
        "As you grope to the south, you suddenly find youself falling down a pit that you hadn't seen.........",
        BED,
        "THE END",
    ], "the pit")

    print("game 4: the Instructions, the Options window, then the bomb")
    p.new_game()
    p.start_view()
    p.instructions()
    other_games_windows(p)
    p.options()
    options_pages_and_unchangeable_boxes(p)
    keyboard_paths_with_orca(p)
    p.ending("wubq", ["The last thing you see is a wall of flame coming towards you... TIME BOMB!!!!!!!!", BED, "THE END"],
             "the bomb")

    print("game 5: the winning word")
    p.new_game()
    p.start_view()
    p.winning()
    where_am_i_on_the_ending(p, WIN, "the winning screen")
    keyboard_paths.winning(game.pid, keyboard_verdict(p), burst=keys_as_bursts(), from_the_screen=True)
    p.speech.await_quiet(p.speech.mark(), settle=1.0, utterances=0)

    print("the end: File, Exit")
    p.open_menu("f", "File")
    keys("x")
    wait_for("the game to end", lambda: not process_alive(game.pid))
    p.ok("File, Exit ends the program")
    return p.passed, p.skipped


def short_game(game, speech):
    """One game of the checks above, for a second desktop: New Game, moves,
    Where Am I, the Instructions, the Options window, the win."""
    p = Player(game, speech)
    p.names()
    # The keyboard first, and whatever Orca says meanwhile of the desktop
    # around the game (GNOME Shell 43's own objects, as a new keyboard
    # comes) over before the first check.
    player_keys.get()
    speech.await_quiet(0, settle=1.5)
    print("a short game: moves, Where Am I, the Instructions and Options windows, the winning word")
    p.new_game()
    p.start_view()
    p.turn("go south", "DIRECTIONS: NORTH, SOUTH, EAST, WEST.")
    p.turn("xyzzy")  # not a command: nothing moves
    p.turn("go east", "DIRECTIONS: WEST, SOUTH.")
    p.where_am_i()
    p.instructions()
    p.options()
    # The keyboard's ways through the menus and windows go through the X
    # server: on a desktop whose keys do (not GNOME Shell on Wayland).
    x_keys = os.environ.get("MURKFALL_A11Y_KEYS", "xtest") == "xtest"
    if x_keys:
        keyboard_paths_with_orca(p)
    p.winning()
    where_am_i_on_the_ending(p, WIN, "the winning screen")
    if x_keys:
        keyboard_paths.winning(game.pid, keyboard_verdict(p), burst=keys_as_bursts(), from_the_screen=True)
        p.speech.await_quiet(p.speech.mark(), settle=1.0, utterances=0)
    return p.passed, p.skipped


# ---- The menus, with Orca told to speak access keys.

# Each menu of the bar: its access key from the window, its name, and its
# commands with the key that chooses each inside the open menu.
MENUS = [
    ("f", "File", [("New Game", "n"), ("Exit", "x")]),
    ("a", "About", [("Other Games by Orlenby", "o"), ("Other Games by Quenvale Software", "o"),
                    ("About Murkfall", "m"), ("About Quenvale Software", "q")]),
]


def menus_by_ear(game, speech):
    """Opening a menu says its name; each command is said with the key that
    chooses it in the open menu, the letter alone; leaving the menu says the
    bar's item with the key that opens it from the window. Played with Orca
    speaking access keys (run.sh with MURKFALL_ORCA_ACCESS_KEYS=1)."""
    p = Player(game, speech)

    def said(records, what):
        stopped = {r["id"] for r in records if r["event"] == "stop"}
        # Leaving out the echo of the keys pressed (Alt, Escape, Down).
        spoken = [r for r in utterances(records) if not set(words(r["text"])) <= {"left", "alt", "escape", "down"}]
        check(not [r for r in spoken if r["id"] in stopped], f"{what}: cut off: {[r['text'] for r in spoken]}")
        return [w for r in spoken for w in words(r["text"])]

    def after_name(heard, name, what):
        at = find_run(heard, words(name))
        check(at >= 0, f"{what}: Orca did not say {name!r}; it said {' '.join(heard)!r}")
        return heard[at + len(words(name)) :]

    for letter, menu, commands in MENUS:
        mark = speech.mark()
        p.open_menu(letter, menu)
        heard = said(speech.await_quiet(mark, utterances=2), f"the {menu} menu")
        check(find_run(heard, words(f"{menu} menu")) >= 0, f"the {menu} menu: its name was not said: {heard}")
        for step, (command, key) in enumerate(commands):
            if step:
                mark = speech.mark()
                keys("Down")
                heard = said(speech.await_quiet(mark), command)
            rest = after_name(heard, command, command)
            check(rest[:1] == [key], f"{command}: the key was not said as {key!r}: {' '.join(heard)!r}")
            check("alt" not in heard, f"{command}: Alt said with the key inside the open menu: {' '.join(heard)!r}")
        p.ok(f"the {menu} menu named on opening, each command said with its letter alone")
        mark = speech.mark()
        keys("Escape")
        heard = said(speech.await_quiet(mark), f"leaving the {menu} menu")
        rest = after_name(heard, menu, f"leaving the {menu} menu")
        # Orca 43 says the bar's key whole; Orca 48 says the letter of it.
        check(rest[:2] == ["alt", letter] or rest[:1] == [letter], f"the {menu} item: its key was {rest!r}")
        p.ok(f"the bar's {menu} said with the key that opens it from the window")
        keys("Escape")
        speech.await_quiet(speech.mark(), settle=0.8, utterances=0)
    return p.passed, p.skipped


def process_alive(pid):
    """Whether the process runs; a zombie, not yet reaped by run.sh, has ended."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


def print_table(game):
    print(f"Orca {os.environ.get('MURKFALL_ORCA_VERSION', '?')}, the game on {game.toolkit}; "
          f"news told by {'announcement' if game.announces else 'notification'}")
    print("event | newly on screen | said before the news | what Orca said")
    for e in Event.table:
        shown = " / ".join(short(t, 40) for t in e.shown) or "-"
        said = " / ".join(short(t, 60) for t in e.spoken) or "-"
        before = "-" if e.before_news is None else repr(e.before_news)
        print(f"{e.what} | {shown} | {before} | {said}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--pid", type=int, required=True, help="the game's process id")
    parser.add_argument("--table", action="store_true", help="print every event: what came into view, what Orca said")
    parser.add_argument("--menus", action="store_true", help="the menus only, with Orca speaking access keys")
    parser.add_argument("--short", action="store_true", help="one short game (moves, Where Am I, two windows, the win)")
    args = parser.parse_args()
    speech = Speech(os.environ["MURKFALL_SPEECH_LOG"])
    game = Game(args.pid)
    try:
        passed, skipped = (menus_by_ear if args.menus else short_game if args.short else play)(game, speech)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        print("Orca's last utterances:", file=sys.stderr)
        for r in speech.records()[-12:]:
            print(f"  {r['event']}: {short(r.get('text', ''), 70)!r}", file=sys.stderr)
        focused = [describe(a) for a in descendants(game.app) if has_state(a, pyatspi.STATE_FOCUSED)]
        print(f"in focus now: {', '.join(focused) or 'nothing'}", file=sys.stderr)
        if args.table:
            print_table(game)
        return 1
    if args.table:
        print_table(game)
    print(f"a11y: {passed} passed, 0 failed" + (f", {skipped} skipped" if skipped else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
