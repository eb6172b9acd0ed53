"""A private Xvfb server for the window benchmarks: started on a free
display number (Xvfb picks it and tells us through -displayfd), stopped
when the block ends."""

import contextlib
import os
import subprocess


@contextlib.contextmanager
def server(size="1280x1024x24"):
    read_end, write_end = os.pipe()
    proc = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", size, "-nolisten", "tcp", "-noreset"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    try:
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        yield ":" + number
    finally:
        proc.terminate()
        proc.wait()


def environment(display=None):
    """The environment for a Qt program on the given X display, or on the
    offscreen platform when there is none."""
    env = dict(os.environ)
    if display is None:
        env["QT_QPA_PLATFORM"] = "offscreen"
        env.pop("DISPLAY", None)
    else:
        env["QT_QPA_PLATFORM"] = "xcb"
        env["DISPLAY"] = display
    return env
