#!/usr/bin/env python3
"""The Options window's OK with the save of the switches: from the release
of a click on OK to the server's unmap of the window (bench-save, through
the X server, under one private Xvfb), 100 saves after 5 to warm up, the
settings file in a folder inside BUILD_DIR, so on the disk the build lies
on. With --beside another build of the game (say, one without the synced
save) is watched in the same run, the two taking turns. Then the save in
the core alone, synced and with its syncs left out (bench-save-cost, its
scratch folder on the same disk).

    bench/save.py [BUILD_DIR] [--saves N] [--beside PROGRAM]
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import settings  # noqa: E402
import xvfb  # noqa: E402


def disk_of(path):
    out = subprocess.run(["df", "--output=source,fstype", path], capture_output=True, text=True)
    lines = out.stdout.split("\n")
    return " ".join(lines[1].split()) if len(lines) > 1 else "unknown"


def run(build, saves=100, beside=None, log=print):
    build = os.path.abspath(build)
    programs = [os.path.join(build, "murkfall")] + ([os.path.abspath(beside)] if beside else [])
    log(f"settings files on {disk_of(build)}, in {build}")
    with tempfile.TemporaryDirectory(prefix="murkfall-save-", dir=build) as scratch:
        args = []
        for i, program in enumerate(programs):
            folder = os.path.join(scratch, str(i))
            os.mkdir(folder)
            settings.write(build, folder, tracker=True)
            args += [folder, program]
        with xvfb.server() as display:
            out = subprocess.run([os.path.join(build, "bench", "bench-save"), "--saves", str(saves), "--"] + args,
                                 env=xvfb.environment(display), capture_output=True, text=True, timeout=900)
    if out.returncode != 0:
        raise RuntimeError(f"bench-save failed: {out.stderr}")
    result = None
    for line in out.stdout.splitlines():
        if line.startswith("RESULT "):
            result = json.loads(line[len("RESULT "):])
        else:
            log(line)
    cost = subprocess.run([os.path.join(build, "bench", "bench-save-cost"), "--benchmark_repetitions=5",
                           "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
                          env=dict(os.environ, TMPDIR=build), capture_output=True, text=True, check=True)
    for row in json.loads(cost.stdout)["benchmarks"]:
        if row.get("aggregate_name") == "median":
            log(f"core {row['run_name'].removeprefix('BM_'):<18} {row['real_time']:8.1f} us a save "
                f"(median of 5 repetitions), {row.get('failed', 0):.0f} failed")
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", nargs="?", default="build-bench")
    parser.add_argument("--saves", type=int, default=100)
    parser.add_argument("--beside", help="another build of the game to watch in the same run")
    args = parser.parse_args()
    run(args.build, args.saves, args.beside)


if __name__ == "__main__":
    main()
