"""A braille display without hardware, on brltty's virtual driver: brltty
(started by run.sh with MURKFALL_BRAILLE_CELLS set) waits on a socket for
the display, which says how many cells it has; from then on brltty sends
every line it would show as `Visual "..."` (the characters; `Braille`
carries the dots), and the display sends its own keys back (FWINRT and
FWINLT pan, LNUP and LNDN go a line up or down), which brltty hands to
Orca. Each line shown is kept with the monotonic time it came."""

import re
import socket
import threading
import time

VISUAL = re.compile(r'^Visual "(.*)"\s*$')


def unquote(text):
    """The virtual driver's string: \\\\, \\" and \\Xhh."""
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            n = text[i + 1]
            if n in "Xx" and i + 3 < len(text):
                out.append(chr(int(text[i + 2 : i + 4], 16)))
                i += 4
                continue
            out.append(n)
            i += 2
            continue
        out.append(c)
        i += 1
    return "".join(out)


class BrailleDisplay:
    def __init__(self, path, cells, timeout=20.0):
        self.cells = cells
        end = time.monotonic() + timeout
        while True:
            try:
                self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                self.sock.connect(path)
                break
            except OSError:
                self.sock.close()
                if time.monotonic() > end:
                    raise
                time.sleep(0.1)
        self.lock = threading.Lock()
        self.shown = []  # (monotonic time, the cells' characters, right spaces dropped)
        self.sock.sendall(f"cells {cells}\n".encode())
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        buffer = b""
        while True:
            try:
                data = self.sock.recv(65536)
            except OSError:
                return
            if not data:
                return
            buffer += data
            while b"\n" in buffer:
                line, buffer = buffer.split(b"\n", 1)
                match = VISUAL.match(line.decode("utf-8", "replace"))
                if match:
                    with self.lock:
                        self.shown.append((time.monotonic(), unquote(match.group(1)).rstrip()))

    def press(self, command):
        """One of the display's keys, by brltty's command name."""
        self.sock.sendall(f"{command}\n".encode())

    def mark(self):
        with self.lock:
            return len(self.shown)

    def since(self, mark):
        with self.lock:
            return list(self.shown[mark:])

    def now(self):
        """What the cells show now ("" before anything came)."""
        with self.lock:
            return self.shown[-1][1] if self.shown else ""

    def await_still(self, mark, settle=0.8, timeout=10.0):
        """Waits until something came since `mark` (or `timeout` passed) and
        nothing new came for `settle` seconds; returns what the cells show."""
        end = time.monotonic() + timeout
        while True:
            time.sleep(0.05)
            with self.lock:
                fresh = self.shown[mark:]
                last = self.shown[-1][0] if self.shown else 0.0
            quiet = time.monotonic() - last >= settle
            if (fresh and quiet) or time.monotonic() > end:
                return self.now()
