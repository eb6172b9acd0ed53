"""The settings file the window benchmarks give the game: murkfall.nfo in
the game's working directory, written by bench-settings (bench_settings.cpp)
from the switch table: the Options window's design values, except that the
bomb clock is off (a long run of moves must not end the game) and the start
is fixed in room 3; record 6 (Use Graphical Tracker) as asked."""

import os
import subprocess


def write(build, folder, tracker):
    subprocess.run([os.path.join(build, "bench", "bench-settings"), "--tracker", "on" if tracker else "off",
                    folder], check=True)
