"""The settings file the window benchmarks give the game: murkfall.nfo in
the game's working directory, twelve records of 128 bytes, record n holding
switch n as a little-endian 16-bit integer in its first two bytes.

The switches are the Options window's design values, except that the bomb
clock is off (a long run of moves must not end the game) and the start is
fixed in room 3; record 6 (Use Graphical Tracker) as asked."""

import os
import struct

RECORD = 128
TRACKER = 6  # record number of Use Graphical Tracker


def write(folder, tracker):
    switches = [0, 0, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0]
    switches[TRACKER - 1] = 1 if tracker else 0
    with open(os.path.join(folder, "murkfall.nfo"), "wb") as out:
        for value in switches:
            out.write(struct.pack("<h", value).ljust(RECORD, b"\0"))
