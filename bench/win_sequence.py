#!/usr/bin/env python3
"""The winning sequence as the player sees it, beside the control program.

Runs bench-win on the game and on bench-win-control under one Xvfb,
one run at a time, the two taking turns (which goes first alternates), each
in a scratch directory of its own. For every tick: the median time from
the Return press to the window's first damage, for the game and for the
control, and the game's lateness over the control.

    bench/win_sequence.py [BUILD_DIR] [--runs N] [--game PROGRAM]

--game times another build of the game beside this build's control.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import settings  # noqa: E402
import xvfb  # noqa: E402

TICKS = ("lblWin1", "lblWin2", "lblWin3", "lblWin4", "lblTheEnd")


def one_run(build, kind, env, game=None):
    program = (game or os.path.join(build, "murkfall") if kind == "game"
               else os.path.join(build, "bench", "bench-win-control"))
    with tempfile.TemporaryDirectory(prefix="murkfall-win-") as cwd:
        settings.write(build, cwd, tracker=False)
        out = subprocess.run([os.path.join(build, "bench", "bench-win"), f"--{kind}", "--", program],
                             env=env, cwd=cwd, capture_output=True, text=True, timeout=120)
    if out.returncode != 0:
        raise RuntimeError(f"bench-win --{kind}: {out.stderr.strip()}")
    for line in out.stdout.splitlines():
        if line.startswith("RESULT "):
            return json.loads(line[len("RESULT "):])
    raise RuntimeError(f"bench-win --{kind} printed no result")


def run(build, runs=5, game=None, log=print):
    build = os.path.abspath(build)
    results = {"game": [], "control": []}
    with xvfb.server() as display:
        env = xvfb.environment(display)
        for r in range(runs):
            order = ("game", "control") if r % 2 == 0 else ("control", "game")
            for kind in order:
                results[kind].append(one_run(build, kind, env, game))
            g, c = results["game"][-1], results["control"][-1]
            log(f"run {r + 1}: game " + " ".join(f"{t['first'] - t['ideal']:+6.2f}" for t in g["ticks"])
                + "   control " + " ".join(f"{t['first'] - t['ideal']:+6.2f}" for t in c["ticks"]) + " ms")

    def late(kind, i):
        return [r["ticks"][i]["first"] - r["ticks"][i]["ideal"] for r in results[kind] if r["ticks"][i]["first"] >= 0]

    ticks = []
    log(f"{'tick':<10} {'ideal':>6}  {'game':>8} {'control':>8} {'game-ctl':>8}   {'game worst':>10}  {'pixels':>7}")
    for i, name in enumerate(TICKS):
        g, c = late("game", i), late("control", i)
        missing = runs - len(g)
        gm = statistics.median(g) if g else float("inf")
        cm = statistics.median(c) if c else float("inf")
        row = {"label": name, "ideal": results["game"][0]["ticks"][i]["ideal"], "game": gm, "control": cm,
               "difference": gm - cm, "game_worst": max(g, default=float("inf")), "missing": missing,
               "pixels": statistics.median(r["ticks"][i]["pixels"] for r in results["game"])}
        ticks.append(row)
        log(f"{name:<10} {row['ideal']:6.0f}  {gm:+8.3f} {cm:+8.3f} {gm - cm:+8.3f}   {row['game_worst']:+10.3f}"
            f"  {row['pixels']:7.0f}" + (f"  never shown in {missing} runs" if missing else ""))
    between = sum(r["between"] for r in results["game"])
    log(f"(ms after the ideal time, medians of {runs} runs each; damage between the ticks: game {between} "
        f"rectangles, control {sum(r['between'] for r in results['control'])})")
    return {"runs": runs, "ticks": ticks, "between": between}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", nargs="?", default="build-bench")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--game", help="the game program to time (default: BUILD_DIR/murkfall)")
    args = parser.parse_args()
    run(args.build, args.runs, args.game and os.path.abspath(args.game))


if __name__ == "__main__":
    main()
