#!/usr/bin/python3
"""Plays Murkfall on a braille display: every text a sighted player sees
must reach the cells, by what the display shows after the event, by
panning through that line (the display's own keys), or by a step or two of
Orca's flat review from where the focus is (the display's line up and
down). run.sh starts brltty's virtual driver with MURKFALL_BRAILLE_CELLS
cells; braille_display.py reads back every line it shows, with its time.

    MURKFALL_BRAILLE_CELLS=40 run.sh BUILD braille_a11y.py [--table]

One table drives it (EVENTS): each event, what the display must show right
after it, and what panning and review must reach. The keys go to the game
as the player presses them (xdotool); AT-SPI only waits for states.
"""

import argparse
import os
import sys
import time

import pyatspi

import murkfall_a11y as a11y
from braille_display import BrailleDisplay
from murkfall_a11y import BED, INTRO, WIN, Failure, check, has_state, keys, typed, wait_for, words

KEY_PACE = 0.3  # seconds of stillness after a display key
# Orca's flat review by line, the keypad's 7 and 9 (sent with NumLock off).
REVIEW_KEYS = {"LNUP": "KP_Home", "LNDN": "KP_Prior"}
OPPOSITE = {"LNUP": "LNDN", "LNDN": "LNUP"}
PAN_LIMIT = 30  # panels per line at most


def contains(haystack, needle):
    return a11y.find_run(words(haystack), words(needle)) >= 0


class Braille:
    def __init__(self, display):
        self.display = display
        self.empty_met = 0  # review lines that first showed nothing

    def after(self, act, settle=1.0, timeout=8.0):
        """Runs `act`; returns every line the cells showed meanwhile, with
        how long each stayed, and what they show at the end."""
        mark = self.display.mark()
        act()
        self.display.await_still(mark, settle=settle, timeout=timeout)
        shown = self.display.since(mark)
        spells = []
        for i, (t, text) in enumerate(shown):
            until = shown[i + 1][0] if i + 1 < len(shown) else time.monotonic()
            spells.append((text, until - t))
        return spells, self.display.now()

    def key(self, command):
        mark = self.display.mark()
        self.display.press(command)
        self.display.await_still(mark, settle=KEY_PACE, timeout=KEY_PACE * 4)
        return self.display.now()

    def pan_through(self):
        """What panning right reaches from the panel now shown, panel by
        panel, until the line ends (nothing new comes); the cells showed
        each panel in turn. Flat review goes on to the next line at a
        line's end: that is where panning stops."""
        panels = [self.display.now()]
        for _ in range(PAN_LIMIT):
            # Orca ends a line of its flat review with "$l".
            if panels[-1].endswith("$l"):
                break
            mark = self.display.mark()
            self.display.press("FWINRT")
            self.display.await_still(mark, settle=KEY_PACE, timeout=KEY_PACE * 3)
            if self.display.mark() == mark:
                break
            panels.append(self.display.now())
        return panels

    def review(self, command, steps):
        """`steps` lines of flat review (LNUP or LNDN), each read whole by
        panning; the lines as the cells showed them."""
        lines = [self.line_after(command) for _ in range(steps)]
        keys("KP_Subtract")  # leaves flat review
        pump_display(self)
        return lines

    def line_after(self, command):
        """One review step, a line up or down: Orca's flat review keys (the
        keypad's 7 and 9, which go to a line's start; the display's own
        LNUP and LNDN go to the character above or below, which Orca 43
        shows from where it lies); a long line is read by panning through
        it with the display's keys, and panned back."""
        first = self.step(REVIEW_KEYS[command])
        if not first.strip():
            # Orca shows a line shorter than the display from the cell the
            # line before was left at, panned: past its end, nothing. A
            # reader goes on a line and back, which shows it from its start.
            self.empty_met += 1
            self.step(REVIEW_KEYS[command])
            first = self.step(REVIEW_KEYS[OPPOSITE[command]])
        panels = [first]
        # Orca ends a review line with "$l": one shown without it goes on.
        if first.strip() and not first.endswith("$l"):
            panels = self.pan_through()
            self.pan_back_to(first, len(panels))
        return panels

    def step(self, key):
        mark = self.display.mark()
        keys(key)
        self.display.await_still(mark, settle=KEY_PACE, timeout=KEY_PACE * 4)
        return self.display.now()

    def pan_back_to(self, first, panned):
        """Pans left until the line's first panel shows again: Orca shows a
        short line after this one from the cell this one was left at."""
        for _ in range(2 * panned):
            if self.display.now() == first:
                return
            self.key("FWINLT")


def end_flash(b):
    """A key ends the news shown on the cells before its time (Shift, which
    does nothing else); the focus's line comes back."""
    mark = b.display.mark()
    keys("shift")
    b.display.await_still(mark, settle=0.6, timeout=2.0)


def pump_display(b, seconds=0.6):
    mark = b.display.mark()
    b.display.await_still(mark, settle=seconds, timeout=seconds * 2)


WORD_WRAP = os.environ.get("MURKFALL_ORCA_WORD_WRAP") == "1"


def joined(panels):
    """The panels of one line as one text. With word wrap each panel ends at
    a word's end. Without it Orca 43 pans by less than the display's width,
    to the start of the word the panel cut, so a panel begins with the end
    of the one before: the overlap is taken once."""
    text = ""
    for panel in (p.replace("$l", "").rstrip() for p in panels):
        overlap = 0
        if not WORD_WRAP:
            overlap = next((k for k in range(min(len(text), len(panel)), 0, -1) if text.endswith(panel[:k])), 0)
        text += panel[overlap:] if overlap else (" " if text else "") + panel
    return text


class Row:
    """One event of the table, as it went."""

    table = []
    braille = None  # whose count of empty review lines the rows share

    def __init__(self, what):
        self.what = what
        self.spells = []
        self.pan = []
        self.review = []
        self.empty_start = Row.braille.empty_met if Row.braille else 0
        Row.table.append(self)


def expect_reached(what, texts, where, how):
    for text in texts:
        check(contains(where, text), f"{what}: {a11y.short(text, 50)!r} not reached {how}; reached {a11y.short(where, 300)!r}")


def expect_no_empty(what, lines):
    """No review line stays empty once read as a reader does (on a line and
    back); how many showed nothing at first is counted for the table."""
    empty = [panels for panels in lines if not any(p.strip() for p in panels)]
    check(not empty, f"{what}: review lines that show nothing: {lines}")


class BraillePlayer:
    def __init__(self, game, speech, display):
        self.game = game
        self.speech = speech
        self.b = Braille(display)
        Row.braille = self.b
        self.p = a11y.Player(game, speech)
        self.passed = 0
        self.failed = 0  # in a survey

    def ok(self, message):
        self.passed += 1
        print("  ok", message)

    # The events. Each returns after checking what the table asks of it.

    def event(self, what, act, flash=(), settle=1.2):
        """Runs the event; `flash`: the news whose first text the cells must
        have shown. Returns the row and what the cells show at the end."""
        row = Row(what)
        spells, now = self.b.after(act, settle=settle)
        row.spells = spells
        if flash:
            # The news is shown at once; what panning through it reaches
            # while it is shown.
            start = next((i for i, (text, _) in enumerate(spells) if contains(text, words_start(flash[0]))), None)
            check(start is not None, f"{what}: the cells never showed {a11y.short(flash[0], 40)!r}: {spells}")
        return row, now

    def pan_flash(self, row, texts):
        """Pans through the news while it is on the cells."""
        panels = self.b.pan_through()
        row.pan = panels
        expect_reached(row.what, texts, joined(panels), "by panning")

    def new_game(self):
        def act():
            self.p.open_menu("f", "File")
            keys("n")
            wait_for("New Game", lambda: has_state(self.game.ok, pyatspi.STATE_SHOWING))

        row, _ = self.event("New Game", act, flash=INTRO, settle=0.3)
        self.pan_flash(row, INTRO)
        self.ok("New Game: the intro on the cells, both paragraphs by panning")
        # After the news, the focus line: the button with its prompt.
        end_flash(self.b)
        check(contains(self.b.display.now(), "Hit OK"), f"the OK button's line: {self.b.display.now()!r}")
        lines = self.b.review("LNUP", 2)
        row.review = lines
        expect_no_empty("at the intro", lines)
        expect_reached("review at the intro", [INTRO[1]], " ".join(joined(l) for l in lines), "by review")
        self.ok("the intro: the OK button read with 'Hit OK:', the second paragraph one review line up")

    def start_view(self):
        row, now = self.event("OK at the intro", lambda: keys("Return"))
        check(contains(now, "Command"), f"OK at the intro: the cells show {now!r}")
        room, exits = a11y.on_screen(self.game)[:2]
        lines = self.b.review("LNUP", 1)
        expect_reached("one line up from the command box", [exits], joined(lines[0]), "by review")
        row.review = lines
        # The description: the review's top (the display's TOP_LEFT), then
        # one line down past the menu bar.
        self.b.key("TOP_LEFT")
        desc = self.b.line_after("LNDN")
        keys("KP_Subtract")
        pump_display(self.b)
        row.review.append(desc)
        expect_reached("the description", [room], joined(desc), "from the top of the review")
        self.ok("start view: the exits line one review line up, the description from the review's top")

    def move(self, command, exits):
        typed(command)
        pump_display(self.b, 0.8)
        row, _ = self.event(command, lambda: keys("Return"), settle=0.8)
        room = a11y.on_screen(self.game)[0]
        check(any(contains(text, words_start(room)) for text, _ in row.spells),
              f"{command}: the cells never showed the new room: {row.spells}")
        self.pan_flash(row, [room, exits])
        self.ok(f"{command}: the new room on the cells, its exits line by panning")

    def refused(self, command):
        typed(command)
        pump_display(self.b, 0.8)
        room = a11y.on_screen(self.game)[0]
        row, _ = self.event(command + " (refused)", lambda: keys("Return"), settle=1.5)
        # No move: the room is not shown again; the companion may remark
        # on the dallying, and that is all that comes.
        for text, _ in row.spells:
            check(contains(text, "Command") or contains(a11y.DALLY, text.replace("$l", "")),
                  f"{command}: the cells showed {text!r}")
        check(a11y.on_screen(self.game)[0] == room, f"{command}: the room changed")
        self.ok(f"{command}: no room shown again, only the companion's remark on dallying")

    def remark(self, command, remark):
        typed(command)
        pump_display(self.b, 0.8)
        row, _ = self.event(command, lambda: keys("Return"), flash=[remark])
        self.pan_flash(row, [remark])
        end_flash(self.b)
        lines = self.b.review("LNDN", 1)
        row.review = lines
        expect_reached("one line down from the command box", [remark], joined(lines[0]), "by review")
        self.ok(f"{command}: the remark on the cells, and one review line below the box")

    def ending(self, command, texts, what):
        typed(command)
        pump_display(self.b, 0.8)
        row, now = self.event(what, lambda: keys("Return"), flash=texts[:1])
        check(contains(now, words_start(texts[0])), f"{what}: the cells show {now!r}")
        panels = self.b.pan_through()
        row.pan = panels
        expect_reached(what, texts, joined(panels), "by panning")
        self.b.pan_back_to(panels[0], len(panels))
        self.ok(f"{what}: every text and THE END on the focus line, by panning")
        self.review_ending(row, texts)

    def review_ending(self, row, texts):
        self.b.key("TOP_LEFT")
        # Down the screen until the last text (THE END) has come, and the
        # line after it.
        lines = []
        for _ in range(len(texts) + 6):
            lines.append(self.b.line_after("LNDN"))
            if contains(joined(lines[-1]), texts[-1]) or len(lines) > 1 and lines[-1] == lines[-2]:
                break
        keys("KP_Subtract")
        pump_display(self.b)
        row.review = lines
        expect_no_empty(row.what, lines)
        expect_reached(row.what, texts, " ".join(joined(l) for l in lines), "by review")
        self.ok(f"{row.what}: each text a line of the review, in screen order")

    def winning(self):
        typed("qzvx")
        pump_display(self.b, 0.8)
        row = Row("the winning sequence")
        spells, _ = self.b.after(lambda: keys("Return"), settle=4.5, timeout=25.0)
        row.spells = spells
        for text in WIN:
            check(any(contains(s, words_start(text)) for s, _ in spells), f"winning: {a11y.short(text, 40)!r} never on the cells")
        check(all(s.strip() for s, _ in spells), f"winning: an empty display: {spells}")
        self.ok("winning: each paragraph and THE END came onto the cells")
        keys("KP_Enter")  # Where Am I shows the whole story on the line
        pump_display(self.b, 1.5)
        panels = self.b.pan_through()
        row.pan = panels
        expect_reached("winning, Where Am I", WIN, joined(panels), "by panning")
        self.ok("winning: Where Am I puts all of it on the line, read by panning")
        self.review_ending(row, WIN)

    def options(self):
        row, now = self.event("Options", lambda: keys("alt+o"), settle=1.5)
        check("<" in now and ">" in now or "check box" in now or "Features" in now, f"Options: {now!r}")
        _, now = self.b.after(lambda: keys("Tab"), settle=0.8)
        row.pan = [now]
        check("<" in now, f"Options, Tab: no check box state on the cells: {now!r}")
        ok_button = self.game.find(pyatspi.ROLE_PUSH_BUTTON, "OK", within=self.p.options_window())
        a11y.do_action(ok_button, "Press", "click")
        pump_display(self.b, 1.0)
        self.ok(f"Options: a box with its state on the cells ({now!r})")

    def info_window(self, opening, title, first_text, whole=True):
        """Opens the window: its title is on the cells; up the review from
        its button to its first text (`whole`), or one line, its last."""
        def act():
            if isinstance(opening, str):
                keys(opening)
                return
            # A menu of the bar, then its items' keys, one at a time.
            letter, menu, item_keys = opening
            self.p.open_menu(letter, menu)
            for key in item_keys:
                pump_display(self.b, 0.4)
                keys(key)

        row, now = self.event(title, act, settle=1.5)
        check(any(contains(s, title) for s, _ in row.spells), f"{title}: never named on the cells: {row.spells}")
        check(now.strip(), f"{title}: an empty display")
        # Up the review line by line until the window's first text.
        lines = []
        for _ in range(20 if whole else 1):
            lines.append(self.b.line_after("LNUP"))
            if contains(joined(lines[-1]), first_text):
                break
        keys("KP_Subtract")
        pump_display(self.b)
        row.review = lines
        expect_no_empty(title, lines)
        reviewed = " ".join(joined(l) for l in lines)
        expect_reached(title, [first_text], reviewed, "by review")
        keys("Return")
        pump_display(self.b, 1.0)
        self.ok(f"{title}: named on opening, " + ("its text up the review" if whole else "its last text above the button"))


def words_start(text):
    """The first few words of a text, as the first panel shows them."""
    return " ".join(text.split()[:4])


# The About menu's windows: how each opens, its title, and the start of
# its last text, the line above its button.
ABOUT_WINDOWS = [
    (("a", "About", ["m"]), "About MURKFALL", "Converted in August 1996"),
    (("a", "About", ["q"]), "About Quenvale Software", "Short and gentle, for first-time players."),
    (("a", "About", ["Return"]), "Other Games by the Author", "MOONWICK - a star atlas"),
    (("a", "About", ["Down", "Return"]), "Other games by Quenvale Software", "The sizes of the games"),
]

CAVE_IN = [
    "As you begin to walk south, you suddenly inhale a few dust particles. As you begin to violently sneeze, you "
    "accidently run into one of the supporting roof beams, which then gives way and buries you under 20 tons of "
    "rock...",
    BED,
    "THE END",
]
BOMB = ["The last thing you see is a wall of flame coming towards you... TIME BOMB!!!!!!!!", BED, "THE END"]


def play(game, speech, display, survey=False):
    bp = BraillePlayer(game, speech, display)
    if survey:
        bp.survey()
    print(f"a braille display of {display.cells} cells")
    bp.new_game()
    bp.start_view()
    bp.move("go south", "DIRECTIONS: NORTH, SOUTH, EAST, WEST.")
    bp.refused("xyzzy")
    for command in ("go east", "go south", "go south", "go south", "go down"):
        typed(command)
        keys("Return")
        pump_display(bp.b, 1.0)
    bp.remark("advice", a11y.ADVICE)
    bp.ending("go south", CAVE_IN, "the cave-in")
    bp.info_window("alt+i", "Instructions", "INSTRUCTIONS")
    # The About windows are built as the Instructions are: each is named
    # and read a line up from its button; the Instructions all the way.
    for opening, title, last in ABOUT_WINDOWS:
        bp.info_window(opening, title, last, whole=False)
    bp.new_game_quiet()
    bp.options()
    bp.ending("wubq", BOMB, "the bomb")
    bp.new_game_quiet()
    bp.winning()
    return bp.passed, bp.failed


def new_game_quiet(self):
    self.p.open_menu("f", "File")
    keys("n")
    wait_for("New Game", lambda: has_state(self.game.ok, pyatspi.STATE_SHOWING))
    pump_display(self.b, 1.0)
    keys("Return")
    wait_for("the command box", lambda: has_state(self.game.text_box, pyatspi.STATE_SHOWING))
    pump_display(self.b, 1.0)


BraillePlayer.new_game_quiet = new_game_quiet


def survey(self):
    """Every event goes on after a failed check, which is noted in the
    table: for comparing two builds."""
    for name in ("new_game", "start_view", "move", "refused", "remark", "ending", "info_window", "options",
                 "winning", "review_ending"):
        method = getattr(self, name)

        def tolerant(*args, _method=method, _name=name, **kwargs):
            try:
                return _method(*args, **kwargs)
            except Failure as failure:
                self.failed += 1
                print(f"  FAILED {_name}: {failure}")
                if Row.table:
                    Row.table[-1].what += f" [failed: {a11y.short(str(failure), 80)}]"
                keys("KP_Subtract")
                pump_display(self.b)
                return None

        setattr(self, name, tolerant)


BraillePlayer.survey = survey


def print_table():
    print("event | on the cells (seconds) | by panning | by review (lines that showed nothing at first)")
    ends = [row.empty_start for row in Row.table[1:]] + [Row.braille.empty_met if Row.braille else 0]
    for row, end in zip(Row.table, ends):
        row.empty = end - row.empty_start
        spells = " / ".join(f"{a11y.short(t, 30)!r} {d:.2f}" for t, d in row.spells) or "-"
        pan = a11y.short(joined(row.pan), 60) if row.pan else "-"
        review = " | ".join(a11y.short(joined(l), 30) for l in row.review) or "-"
        print(f"{row.what} | {spells} | {pan} | {review} ({row.empty})")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--table", action="store_true", help="print what each event showed and what was reached")
    parser.add_argument("--survey", action="store_true", help="go on past a failed check (for the table)")
    args = parser.parse_args()
    display = BrailleDisplay(os.environ["MURKFALL_BRAILLE_SOCKET"], int(os.environ["MURKFALL_BRAILLE_CELLS"]))
    speech = a11y.Speech(os.environ["MURKFALL_SPEECH_LOG"])
    game = a11y.Game(args.pid)
    wait_for("Orca on the display", lambda: display.mark() > 0, timeout=20)
    try:
        passed, failed = play(game, speech, display, args.survey)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        print(f"the cells now: {display.now()!r}", file=sys.stderr)
        if args.table:
            print_table()
        return 1
    if args.table:
        print_table()
    print(f"braille: {passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
