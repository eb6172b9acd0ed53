#!/usr/bin/env python3
"""Start-up time and resident memory of the game beside the baseline window.

Each round starts the baseline and the game twice, once with the graphical
tracker off and once on (record 6 of the settings file in its working
directory), under one Xvfb server, in an order that turns round by round,
through bench-map-watch: the time from the exec to the map of the top-level
window and to its first damage (the first frame on the screen), and VmRSS
once the window has been shown and painted. Prints every round, the
medians with their ratios to the baseline, and /usr/bin/time -v figures
for one run of each.

    bench/startup.py [BUILD_DIR] [--rounds N] [--settle MS] [--game PROGRAM]

--game starts another build of the game beside this build's baseline.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import settings  # noqa: E402
import xvfb  # noqa: E402

SUBJECTS = ("baseline", "game, tracker off", "game, tracker on")


def programs(build, game=None):
    build = os.path.abspath(build)
    game = game or os.path.join(build, "murkfall")
    baseline = os.path.join(build, "bench", "bench-baseline-window")
    watch = os.path.join(build, "bench", "bench-map-watch")
    for path in (game, baseline, watch, os.path.join(build, "bench", "bench-settings")):
        if not os.access(path, os.X_OK):
            raise SystemExit(f"startup: {path} is missing; run `make bench` first")
    return {"baseline": (baseline, False), "game, tracker off": (game, False), "game, tracker on": (game, True)}, watch


def measure(build, watch, subject, env, settle):
    """One start: map ms, first damage ms, VmRSS KiB, peak RSS KiB."""
    program, tracker = subject
    with tempfile.TemporaryDirectory(prefix="murkfall-startup-") as cwd:
        settings.write(build, cwd, tracker)
        out = subprocess.run([watch, "--settle", str(settle), "--", program], env=env, cwd=cwd,
                             capture_output=True, text=True, timeout=60)
    if out.returncode != 0:
        raise RuntimeError(f"{program}: {out.stderr.strip()}")
    fields = dict(part.split("=") for part in out.stdout.split())
    return {"map": float(fields["map_ms"]), "damage": float(fields["damage_ms"]), "rss": int(fields["rss_kib"]),
            "maxrss": int(fields["maxrss_kib"])}


def time_v(build, subject, env):
    """The interesting lines of /usr/bin/time -v for one run, stopped two
    seconds after the start."""
    program, tracker = subject
    with tempfile.TemporaryDirectory(prefix="murkfall-time-") as cwd:
        settings.write(build, cwd, tracker)
        out = subprocess.run(["/usr/bin/time", "-v", "timeout", "-s", "TERM", "2", program], env=env, cwd=cwd,
                             capture_output=True, text=True, timeout=60)
    keep = ("Maximum resident set size", "User time", "System time", "Minor (reclaiming a frame) page faults",
            "Voluntary context switches")
    return [line.strip() for line in out.stderr.splitlines() if line.strip().startswith(keep)]


def run(build, rounds=20, settle=500, display=None, game=None, log=print):
    build = os.path.abspath(build)
    progs, watch = programs(build, game)
    results = {name: [] for name in SUBJECTS}

    def body(display):
        env = xvfb.environment(display)
        for name in SUBJECTS:  # warm the page cache; not counted
            measure(build, watch, progs[name], env, settle)
        log(f"{'round':>5}  {'map ms: base':>12} {'off':>6} {'on':>6}   {'first frame: base':>17} {'off':>6} "
            f"{'on':>6}   {'MiB: base':>9} {'off':>5} {'on':>5}")
        for r in range(rounds):
            order = SUBJECTS[r % 3:] + SUBJECTS[:r % 3]
            got = {name: measure(build, watch, progs[name], env, settle) for name in order}
            for name in SUBJECTS:
                results[name].append(got[name])
            row = [got[name] for name in SUBJECTS]
            log(f"{r + 1:>5}  {row[0]['map']:12.1f} {row[1]['map']:6.1f} {row[2]['map']:6.1f}   "
                f"{row[0]['damage']:17.1f} {row[1]['damage']:6.1f} {row[2]['damage']:6.1f}   "
                f"{row[0]['rss'] / 1024:9.1f} {row[1]['rss'] / 1024:5.1f} {row[2]['rss'] / 1024:5.1f}")
        return {name: time_v(build, progs[name], env) for name in ("baseline", "game, tracker off")}

    if display is None:
        with xvfb.server() as own:
            timings = body(own)
    else:
        timings = body(display)

    def median(name, key):
        return statistics.median(v[key] for v in results[name])

    summary = {"rounds": rounds, "time_v": timings, "subjects": {}}
    for name in SUBJECTS:
        summary["subjects"][name] = {key: median(name, key) for key in ("map", "damage", "rss", "maxrss")}
    base = summary["subjects"]["baseline"]
    log(f"median  {base['map']:12.1f} {median(SUBJECTS[1], 'map'):6.1f} {median(SUBJECTS[2], 'map'):6.1f}   "
        f"{base['damage']:17.1f} {median(SUBJECTS[1], 'damage'):6.1f} {median(SUBJECTS[2], 'damage'):6.1f}   "
        f"{base['rss'] / 1024:9.1f} {median(SUBJECTS[1], 'rss') / 1024:5.1f} {median(SUBJECTS[2], 'rss') / 1024:5.1f}")
    for name in SUBJECTS[1:]:
        game = summary["subjects"][name]
        per_round = statistics.median(g["map"] / b["map"] for g, b in zip(results[name], results["baseline"]))
        game["per_round_map_ratio"] = per_round
        log(f"{name}: to the map {game['map'] / base['map']:.2f}x, to the first frame "
            f"{game['damage'] / base['damage']:.2f}x, memory {game['rss'] / base['rss']:.2f}x the baseline "
            f"(median of per-round map ratios {per_round:.2f})")
    for name, lines in timings.items():
        log(f"/usr/bin/time -v {name}: " + "; ".join(lines))
    return summary


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", nargs="?", default="build-bench")
    parser.add_argument("--rounds", type=int, default=20)
    parser.add_argument("--settle", type=int, default=500, help="ms from the map to the memory reading")
    parser.add_argument("--game", help="the game program to start (default: BUILD_DIR/murkfall)")
    args = parser.parse_args()
    run(args.build, args.rounds, args.settle, game=args.game and os.path.abspath(args.game))


if __name__ == "__main__":
    main()
