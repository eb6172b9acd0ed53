#!/usr/bin/env bash
# Plays Murkfall's windows on a real window manager and checks from outside
# what a player on that desktop meets: windows over GameWindow that stay
# attached and modal, the keyboard where the player must answer, windows
# centred with their frames, widths that stick, Enter, maximise and New
# Game, the icon and app id, Qt's own options, the decorations.
#
#   tests/desktop/run.sh SESSION [BUILD_DIR]
#
# SESSION is one of
#   mutter-x11      mutter 43 as GNOME's X11 window manager on Xvfb
#                   (XDG_CURRENT_DESKTOP=GNOME, so Qt takes GNOME's hints)
#   xfwm4           Xfce's window manager on Xvfb (XDG_CURRENT_DESKTOP=XFCE)
#   openbox         openbox on Xvfb (no desktop named)
#   mutter-wayland  mutter as a headless Wayland compositor; the game on
#                   Qt's Wayland platform, driven over AT-SPI, since the
#                   compositor's seat has no keyboard or pointer
#
# Each run has its own scratch folder, X server or Wayland socket, session
# bus and accessibility bus; nothing of the developer's session is touched,
# and everything started here is stopped on every way out. The checks are
# in x11_session.py and wayland_session.py; each prints one line per point.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
session="${1:?usage: run.sh SESSION [BUILD_DIR]}"
build="$(cd "${2:-$root/build}" && pwd)"
game="$build/murkfall"
python=/usr/bin/python3  # Debian's, which has pyatspi

[ -x "$game" ] || { echo "desktop: no game at $game; build first" >&2; exit 2; }
case "$session" in
  mutter-x11 | mutter-wayland) wm=mutter ;;
  xfwm4 | openbox) wm="$session" ;;
  *) echo "desktop: unknown session '$session'" >&2; exit 2 ;;
esac
for tool in "$wm" Xvfb xdotool xprop xwininfo import dbus-daemon dbus-send /usr/libexec/at-spi-bus-launcher \
  /usr/libexec/at-spi2-registryd; do
  command -v "$tool" >/dev/null || { echo "desktop: $tool is missing (scripts/install-deps)" >&2; exit 2; }
done
"$python" -c 'import pyatspi' 2>/dev/null || { echo "desktop: $python lacks pyatspi (python3-pyatspi)" >&2; exit 2; }

session_name=desktop
session_logs=(wm.log game.log)
session_keep="${MURKFALL_DESKTOP_KEEP:-}"
. "$here/../session.sh"

session_home
mkdir -p "$work/game"
unset XDG_SESSION_TYPE WAYLAND_DISPLAY DISPLAY XDG_CURRENT_DESKTOP QT_QPA_PLATFORM
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
# A session bus of our own, which mutter and the accessibility bus need.
session_bus
session_accessibility_bus

export MURKFALL_DESKTOP_WORK="$work" MURKFALL_DESKTOP_GAME="$game" MURKFALL_DESKTOP_SESSION="$session"

if [ "$session" = mutter-wayland ]; then
  # No Xwayland and a socket in this run's runtime folder.
  mutter --wayland --headless --no-x11 --virtual-monitor 1280x1024 --wayland-display murkfall-wayland \
    >"$work/wm.log" 2>&1 &
  pids+=($!)
  await "mutter's Wayland socket" test -S "$XDG_RUNTIME_DIR/murkfall-wayland"
  export WAYLAND_DISPLAY=murkfall-wayland XDG_CURRENT_DESKTOP=GNOME
  "$python" "$here/wayland_session.py"
  exit
fi

# An X server on the first free display, the size of a common laptop's
# screen, and the window manager on it.
session_xvfb 1280x1024x24
case "$session" in
  mutter-x11)
    export XDG_CURRENT_DESKTOP=GNOME
    mutter --x11 --replace >"$work/wm.log" 2>&1 &
    ;;
  xfwm4)
    export XDG_CURRENT_DESKTOP=XFCE
    xfwm4 --replace --compositor=off >"$work/wm.log" 2>&1 &
    ;;
  openbox)
    openbox --replace >"$work/wm.log" 2>&1 &
    ;;
esac
pids+=($!)
await "the window manager" wm_running
"$python" "$here/x11_session.py"
