"""The keyboard of the a11y clients: keys go where a player's keys go, to the
window with the focus, by way of what the session's desktop listens to.

    player_keys.get().keys("alt+f", "n")   # chords as xdotool names them
    player_keys.get().typed("go south")
    player_keys.get().holding("Insert", "KP_Begin")

run.sh says which way in MURKFALL_A11Y_KEYS:

  xtest           (the default) through the X server's XTEST extension
                  (xdotool), as a keyboard's keys come in on X11; Orca sees
                  them there as the X server hands them on.
  remote-desktop  as the compositor's own virtual keyboard, through GNOME's
                  remote desktop interface (org.gnome.Mutter.RemoteDesktop on
                  the session bus: CreateSession, Start, then
                  NotifyKeyboardKeysym for every press and release). Under
                  GNOME on Wayland these keys go the way a real keyboard's
                  go: the compositor hands them to the focused window and to
                  Orca, which listens through the compositor
                  (org.freedesktop.a11y.KeyboardMonitor).

Key names are X keysym names ("Return", "KP_Enter", "a"), a chord joined by
"+" with the modifiers first ("alt+f", "ctrl+Tab"); alt, ctrl, shift and
super stand for the left-hand keys.
"""

import os
import subprocess
import time

# Between two chords (and two typed characters), as `xdotool --delay 40`.
CHORD_DELAY = 0.04


class XTestKeyboard:
    """Keys through the X server, as xdotool sends them."""

    def keys(self, *names):
        subprocess.run(["xdotool", "key", "--delay", str(int(CHORD_DELAY * 1000)), *names], check=True)

    def typed(self, text):
        subprocess.run(["xdotool", "type", "--delay", str(int(CHORD_DELAY * 1000)), text], check=True)

    def holding(self, held, key):
        subprocess.run(["xdotool", "keydown", held, "key", key, "keyup", held], check=True)


class RemoteDesktopKeyboard:
    """Keys as the compositor's virtual keyboard (GNOME on Wayland)."""

    BUS_NAME = "org.gnome.Mutter.RemoteDesktop"
    SESSION = "org.gnome.Mutter.RemoteDesktop.Session"
    MODIFIERS = {"alt": "Alt_L", "ctrl": "Control_L", "control": "Control_L", "shift": "Shift_L", "super": "Super_L"}
    # Between the events of one chord: a menu chord whose press and release
    # come in one burst may open a menu and close it again; spread out like
    # this it opens every time.
    EVENT_DELAY = 0.015

    def __init__(self):
        import gi

        gi.require_version("Gdk", "3.0")
        from gi.repository import Gdk, Gio, GLib

        self.Gdk, self.Gio, self.GLib = Gdk, Gio, GLib
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        (self.session,) = self._call("/org/gnome/Mutter/RemoteDesktop", "org.gnome.Mutter.RemoteDesktop",
                                     "CreateSession", None, "(o)")
        self._call(self.session, self.SESSION, "Start")
        # The compositor makes the virtual keyboard with its first event,
        # and the modifiers of that first chord are lost: a modifier alone,
        # pressed and released, comes first.
        self._send([("Shift_L", True), ("Shift_L", False)])
        time.sleep(0.2)

    def _call(self, path, interface, method, args=None, reply=None):
        result = self.bus.call_sync(self.BUS_NAME, path, interface, method, args,
                                    self.GLib.VariantType(reply) if reply else None,
                                    self.Gio.DBusCallFlags.NONE, 5000, None)
        return result.unpack() if result is not None else None

    def _keysym(self, name):
        value = self.Gdk.keyval_from_name(self.MODIFIERS.get(name.lower(), name))
        if value in (0, 0xFFFFFF):
            raise ValueError(f"no keysym called {name!r}")
        return value

    def _send(self, events):
        for name, pressed in events:
            self._call(self.session, self.SESSION, "NotifyKeyboardKeysym",
                       self.GLib.Variant("(ub)", (self._keysym(name), pressed)))
            time.sleep(self.EVENT_DELAY)

    def keys(self, *names):
        for chord in names:
            parts = chord.split("+")
            self._send([(p, True) for p in parts] + [(p, False) for p in reversed(parts)])
            time.sleep(CHORD_DELAY)

    def typed(self, text):
        for c in text:
            name = self.Gdk.keyval_name(self.Gdk.unicode_to_keyval(ord(c)))
            self._send([(name, True), (name, False)])
            time.sleep(CHORD_DELAY)

    def holding(self, held, key):
        self._send([(held, True), (key, True), (key, False), (held, False)])


WAYS = {"xtest": XTestKeyboard, "remote-desktop": RemoteDesktopKeyboard}
_keyboard = None


def get():
    """The session's keyboard, made at the first key."""
    global _keyboard
    if _keyboard is None:
        way = os.environ.get("MURKFALL_A11Y_KEYS", "xtest")
        if way not in WAYS:
            raise SystemExit(f"a11y: MURKFALL_A11Y_KEYS must be one of {sorted(WAYS)}, not {way!r}")
        _keyboard = WAYS[way]()
    return _keyboard
