#!/usr/bin/python3
"""Enter to the first words of the new room, as Orca speaks them, beside
Orca's own speech at its quickest: the focus moving between two push
buttons (bench-reader-floor), by Tab and by Return.

    bench/speech_latency.py [BUILD_DIR] [--game-build DIR] [--turns N] [--rounds N] [--rate CPS]

Runs tests/a11y/run.sh (a private X server with openbox, or the window
manager MURKFALL_A11Y_WM names, the buses, a speech server whose voice only
logs each utterance, and Orca) with the game of --game-build (default
BUILD_DIR, default build-bench) and this script as its client. The client
plays New Game and the start view, then, round by round, N turns of the
game ("go north", "go south": rooms 3 and 5 in turn) and N presses each of
Tab and Return in the floor's window, taking turns so that a busy moment of
the machine hits both. For every press, from the moment xdotool is started
(the same for both): to the start of the key's echo, to its end (Orca says
"return" or "tab" first, whole, and everything waits for it), and to the
start of the answer (the room, or the button the focus came to). The voice
speaks RATE characters a second (60, as the Orca test's does, unless told).

Prints one line per kind with medians and worst cases, and one line
"RESULT {json}".
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
ECHOES = {"return", "tab"}


def outer(args):
    build = os.path.abspath(args.build)
    floor = os.path.join(build, "bench", "bench-reader-floor")
    if not os.access(floor, os.X_OK):
        raise SystemExit(f"speech_latency: {floor} is missing; run `make bench` first")
    game_build = os.path.abspath(args.game_build or build)
    env = dict(os.environ, MURKFALL_SPEECH_RATE=str(args.rate))
    return subprocess.run([os.path.join(ROOT, "tests", "a11y", "run.sh"), game_build, os.path.abspath(__file__),
                           "--floor", floor, "--turns", str(args.turns), "--rounds", str(args.rounds)],
                          env=env).returncode


def inner(args):
    sys.path.insert(0, os.path.join(ROOT, "tests", "a11y"))
    import murkfall_a11y as a11y

    game = a11y.Game(args.pid)
    speech = a11y.Speech(os.environ["MURKFALL_SPEECH_LOG"])
    player = a11y.Player(game, speech)
    player.new_game()
    player.start_view()

    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    floor = subprocess.Popen([args.floor], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        game_window = window_of(args.pid, "Murkfall")
        floor_window = window_of(floor.pid, "Reader floor")
        samples = {"game Enter": [], "floor Tab": [], "floor Return": []}
        turn = 0
        for _ in range(args.rounds):
            activate(game_window, speech)
            for _ in range(args.turns):
                if turn and turn % 20 == 0:  # the bomb clock back to 0, unmeasured; it says nothing
                    type_and_settle("zx", speech)
                    subprocess.run(["xdotool", "key", "Return"], check=True)
                    speech.await_quiet(speech.mark(), settle=0.6, utterances=0)
                type_and_settle("go north" if turn % 2 == 0 else "go south", speech)
                samples["game Enter"].append(press("Return", speech))
                turn += 1
            activate(floor_window, speech)
            for key, kind in (("Tab", "floor Tab"), ("Return", "floor Return")):
                for _ in range(args.turns):
                    samples[kind].append(press(key, speech))
        report(samples, args)
    finally:
        floor.terminate()
        floor.wait()
    return 0


def window_of(pid, name):
    out = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid), "--name", name],
                         capture_output=True, text=True, timeout=20).stdout.split()
    if not out:
        raise SystemExit(f"speech_latency: no window {name!r}")
    return out[0]


def activate(window, speech):
    subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True)
    speech.await_quiet(speech.mark(), settle=1.0, utterances=0)


def type_and_settle(text, speech):
    subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)
    speech.await_quiet(speech.mark(), settle=0.6, utterances=0)


def press(key, speech):
    """From the press to the echo's start and end and to the answer's
    start, in ms."""
    mark = speech.mark()
    pressed = time.monotonic()
    subprocess.run(["xdotool", "key", key], check=True)
    deadline = time.monotonic() + 10
    while True:
        time.sleep(0.01)
        records = speech.since(mark)
        spoken = [r for r in records if r["event"] == "speak"]
        echo = next((r for r in spoken if r["text"].strip().lower() in ECHOES), None)
        answer = next((r for r in spoken if r["text"].strip().lower() not in ECHOES), None)
        echo_end = None
        if echo is not None:
            echo_end = next((r["t"] for r in records if r["event"] in ("end", "stop") and r["id"] == echo["id"]), None)
        if answer is not None and (echo is None or echo_end is not None):
            break
        if time.monotonic() > deadline:
            raise SystemExit(f"speech_latency: no answer to {key} in {window_name()!r}: "
                             f"{[r.get('text', r['event']) for r in records]}")
    # Let the answer go on, unheard; the next key cuts it short.
    time.sleep(0.8)
    ms = lambda t: round((t - pressed) * 1000, 2) if t is not None else None
    return {"echo": ms(echo["t"]) if echo else None, "echo_end": ms(echo_end), "answer": ms(answer["t"])}


def window_name():
    return subprocess.run(["xdotool", "getwindowfocus", "getwindowname"], capture_output=True, text=True).stdout.strip()


def summary(values):
    values = [v for v in values if v is not None]
    if not values:
        return {"median": None, "worst": None, "n": 0}
    return {"median": round(statistics.median(values), 1), "worst": round(max(values), 1), "n": len(values)}


def report(samples, args):
    result = {"rate_cps": int(os.environ.get("MURKFALL_SPEECH_RATE", "60")), "orca": os.environ.get(
        "MURKFALL_ORCA_VERSION", "?"), "turns": args.turns, "rounds": args.rounds}
    print(f"Orca {result['orca']}, voice at {result['rate_cps']} characters a second")
    print("kind          n   press->answer median worst | press->echo end median worst | echo end->answer median worst")
    for kind, rows in samples.items():
        answer = summary([r["answer"] for r in rows])
        echo_end = summary([r["echo_end"] for r in rows])
        after = summary([r["answer"] - r["echo_end"] for r in rows if r["echo_end"] is not None])
        result[kind] = {"answer": answer, "echo_end": echo_end, "after_echo": after}
        print(f"{kind:12s} {answer['n']:3d}   {answer['median']:8} {answer['worst']:8} | "
              f"{echo_end['median']:8} {echo_end['worst']:8} | {after['median']:8} {after['worst']:8}")
    print("RESULT " + json.dumps(result), flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build", nargs="?", default=os.path.join(ROOT, "build-bench"))
    parser.add_argument("--game-build", help="the build whose game is timed (default: BUILD_DIR)")
    parser.add_argument("--turns", type=int, default=20)
    parser.add_argument("--rounds", type=int, default=2)
    parser.add_argument("--rate", type=int, default=60, help="the voice's characters a second")
    parser.add_argument("--pid", type=int, help=argparse.SUPPRESS)  # given by run.sh: the client
    parser.add_argument("--floor", help=argparse.SUPPRESS)
    args = parser.parse_args()
    return inner(args) if args.pid else outer(args)


if __name__ == "__main__":
    sys.exit(main())
