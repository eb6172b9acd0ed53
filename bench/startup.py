#!/usr/bin/env python3
"""Start-up time and resident memory of the game beside the baseline window.

Each round starts the game and the baseline once each under one Xvfb
server, in alternating order, through bench-map-watch: the time from the
exec to the map of the top-level window, and VmRSS once the window has
been shown and painted. Prints every round with its ratios, the medians,
and /usr/bin/time -v figures for one run of each.

    bench/startup.py [BUILD_DIR] [--rounds N] [--settle MS]
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb  # noqa: E402


def programs(build):
    build = os.path.abspath(build)
    game = os.path.join(build, "murkfall")
    baseline = os.path.join(build, "bench", "bench-baseline-window")
    watch = os.path.join(build, "bench", "bench-map-watch")
    for path in (game, baseline, watch):
        if not os.access(path, os.X_OK):
            raise SystemExit(f"startup: {path} is missing; run `make bench` first")
    return {"game": game, "baseline": baseline}, watch


def measure(watch, program, env, settle):
    """One start: (map ms, VmRSS KiB, peak RSS KiB)."""
    with tempfile.TemporaryDirectory(prefix="murkfall-startup-") as cwd:
        out = subprocess.run([watch, "--settle", str(settle), "--", program], env=env, cwd=cwd,
                             capture_output=True, text=True, timeout=60)
    if out.returncode != 0:
        raise RuntimeError(f"{program}: {out.stderr.strip()}")
    fields = dict(part.split("=") for part in out.stdout.split())
    return float(fields["map_ms"]), int(fields["rss_kib"]), int(fields["maxrss_kib"])


def time_v(program, env):
    """The interesting lines of /usr/bin/time -v for one run of `program`,
    stopped two seconds after the start."""
    with tempfile.TemporaryDirectory(prefix="murkfall-time-") as cwd:
        out = subprocess.run(["/usr/bin/time", "-v", "timeout", "-s", "TERM", "2", program], env=env, cwd=cwd,
                             capture_output=True, text=True, timeout=60)
    keep = ("Maximum resident set size", "User time", "System time", "Minor (reclaiming a frame) page faults",
            "Voluntary context switches")
    return [line.strip() for line in out.stderr.splitlines() if line.strip().startswith(keep)]


def run(build, rounds=15, settle=500, display=None, log=print):
    progs, watch = programs(build)
    results = {"game": [], "baseline": []}

    def body(display):
        env = xvfb.environment(display)
        for name, program in progs.items():  # warm the page cache; not counted
            measure(watch, program, env, settle)
        log(f"{'round':>5} {'game ms':>9} {'base ms':>9} {'ratio':>6}   {'game MiB':>9} {'base MiB':>9} {'ratio':>6}")
        for r in range(rounds):
            order = ["game", "baseline"] if r % 2 == 0 else ["baseline", "game"]
            got = {name: measure(watch, progs[name], env, settle) for name in order}
            for name in got:
                results[name].append(got[name])
            g, b = got["game"], got["baseline"]
            log(f"{r + 1:>5} {g[0]:9.1f} {b[0]:9.1f} {g[0] / b[0]:6.2f}   "
                f"{g[1] / 1024:9.1f} {b[1] / 1024:9.1f} {g[1] / b[1]:6.2f}")
        return {name: time_v(program, env) for name, program in progs.items()}

    if display is None:
        with xvfb.server() as own:
            timings = body(own)
    else:
        timings = body(display)

    def median(name, i):
        return statistics.median(v[i] for v in results[name])

    summary = {
        "map_ms": {"game": median("game", 0), "baseline": median("baseline", 0)},
        "rss_kib": {"game": median("game", 1), "baseline": median("baseline", 1)},
        "maxrss_kib": {"game": median("game", 2), "baseline": median("baseline", 2)},
        "map_ratio_of_rounds": statistics.median(g[0] / b[0] for g, b in zip(results["game"], results["baseline"])),
        "rss_ratio_of_rounds": statistics.median(g[1] / b[1] for g, b in zip(results["game"], results["baseline"])),
        "rounds": rounds,
        "time_v": timings,
    }
    m, s = summary["map_ms"], summary["rss_kib"]
    log(f"median  {m['game']:9.1f} {m['baseline']:9.1f} {m['game'] / m['baseline']:6.2f}   "
        f"{s['game'] / 1024:9.1f} {s['baseline'] / 1024:9.1f} {s['game'] / s['baseline']:6.2f}")
    log(f"median of per-round ratios: map {summary['map_ratio_of_rounds']:.2f}, "
        f"RSS {summary['rss_ratio_of_rounds']:.2f}")
    for name, lines in timings.items():
        log(f"/usr/bin/time -v {name}: " + "; ".join(lines))
    return summary


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", nargs="?", default="build-bench")
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--settle", type=int, default=500, help="ms from the map to the memory reading")
    args = parser.parse_args()
    run(args.build, args.rounds, args.settle)


if __name__ == "__main__":
    main()
