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

work="$(mktemp -d "${TMPDIR:-/tmp}/murkfall-desktop.XXXXXX")"
pids=()  # in start order; stopped in reverse

cleanup() {
  local status=$?
  trap - EXIT INT TERM HUP
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill -TERM "${pids[i]}" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  if [ "$status" -ne 0 ]; then
    for log in wm.log game.log; do
      [ -s "$work/$log" ] || continue
      echo "--- $log (the end):" >&2
      tail -n 30 "$work/$log" >&2
    done
  fi
  if [ -n "${MURKFALL_DESKTOP_KEEP:-}" ]; then
    mkdir -p "$MURKFALL_DESKTOP_KEEP"
    cp -r "$work/." "$MURKFALL_DESKTOP_KEEP/" 2>/dev/null || true
    echo "desktop: the run's files are kept in $MURKFALL_DESKTOP_KEEP" >&2
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# Waits up to ten seconds for a condition given as a command.
await() {
  local what="$1"; shift
  for _ in $(seq 100); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  echo "desktop: timed out waiting for $what" >&2
  return 1
}
nonempty() { [ -s "$1" ]; }
has_owner() {  # has_owner BUS_ADDRESS NAME
  dbus-send --bus="$1" --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$2" 2>/dev/null | grep -q true
}
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/runtime"
export GSETTINGS_BACKEND=memory
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$work/game"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset AT_SPI_BUS_ADDRESS XDG_SESSION_TYPE WAYLAND_DISPLAY DISPLAY XDG_CURRENT_DESKTOP QT_QPA_PLATFORM
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR

# A session bus of our own, which mutter and the accessibility bus need.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/session-bus" >"$work/dbus.log" 2>&1 &
pids+=($!)
await "the session bus" nonempty "$work/session-bus"
export DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$work/session-bus")"

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus-launcher.log" 2>&1 &
pids+=($!)
await "the accessibility bus launcher" has_owner "$DBUS_SESSION_BUS_ADDRESS" org.a11y.Bus
a11y_bus="$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress | tr -d ' ')"
[ -n "$a11y_bus" ] || { echo "desktop: the launcher gave no bus address" >&2; exit 1; }
/usr/libexec/at-spi2-registryd >"$work/registryd.log" 2>&1 &
pids+=($!)
await "the registry" has_owner "$a11y_bus" org.a11y.atspi.Registry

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
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
await "the X server" nonempty "$work/display"
export DISPLAY=":$(head -n1 "$work/display")"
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
