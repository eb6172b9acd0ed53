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
#   weston          weston, headless, the same way
#   gnome-shell     GNOME Shell, headless on Wayland, the same way, as
#                   GNOME's own session has it: what the Shell makes of the
#                   game's windows is asked of the Shell itself
#                   (org.gnome.Shell.Introspect, and Eval in its unsafe mode)
#
# MURKFALL_DESKTOP_THEME=gtk3 has the game take GTK's platform theme
# (qt6-gtk-platformtheme), as Qt does of itself under GNOME and Xfce where
# that package is installed; =plain has it take Qt's own, as without it.
# Unset, Qt chooses.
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
  xfwm4 | openbox | weston | gnome-shell) wm="$session" ;;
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
unset XDG_SESSION_TYPE WAYLAND_DISPLAY DISPLAY XDG_CURRENT_DESKTOP QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
# A session bus of our own, which mutter and the accessibility bus need.
session_bus
session_accessibility_bus

# mutter as a window manager on its own, with its own defaults. Where GNOME
# Shell is installed, its settings override attaches modal dialogs to their
# parent whenever XDG_CURRENT_DESKTOP says GNOME (they then stand centred
# over the parent and cannot be moved); the gnome-shell session has that,
# this one mutter's default. The settings are a key file of this run's own.
mutter_alone() {
  mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
  printf '[org/gnome/mutter]\nattach-modal-dialogs=false\n' >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"
}

export MURKFALL_DESKTOP_WORK="$work" MURKFALL_DESKTOP_GAME="$game" MURKFALL_DESKTOP_SESSION="$session"

case "${MURKFALL_DESKTOP_THEME:-}" in
  '') ;;
  gtk3) export QT_QPA_PLATFORMTHEME=gtk3
    [ -e "$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null)/platformthemes/libqgtk3.so" ] ||
      { echo "desktop: GTK's platform theme is missing (qt6-gtk-platformtheme)" >&2; exit 2; } ;;
  # Qt's own theme for the desktop XDG_CURRENT_DESKTOP names (openbox names none).
  plain) [ "$session" = openbox ] || export QT_QPA_PLATFORMTHEME=gnome ;;
  *) echo "desktop: MURKFALL_DESKTOP_THEME must be gtk3 or plain" >&2; exit 2 ;;
esac

case "$session" in
  mutter-wayland | weston | gnome-shell)
    # No Xwayland, and a socket in this run's runtime folder.
    case "$session" in
      mutter-wayland)
        mutter --wayland --headless --no-x11 --virtual-monitor 1280x1024 --wayland-display murkfall-wayland \
          >"$work/wm.log" 2>&1 & ;;
      weston)
        weston --backend=headless-backend.so --width=1280 --height=1024 --socket=murkfall-wayland --no-config --idle-time=0 \
          >"$work/wm.log" 2>&1 & ;;
      gnome-shell)
        # The Shell asks the system bus for logind's session.
        session_system_bus
        # Its desktop entry and icon, where the Shell looks for them, so
        # that its window tracker can match the game's windows to them.
        mkdir -p "$XDG_DATA_HOME/applications" "$XDG_DATA_HOME/icons/hicolor/48x48/apps"
        sed "s|@MURKFALL_LAUNCHER@|$game|" "$root/packaging/io.murkfall.murkfall.desktop.in" \
          >"$XDG_DATA_HOME/applications/io.murkfall.murkfall.desktop"
        cp "$root/packaging/io.murkfall.murkfall-48.png" "$XDG_DATA_HOME/icons/hicolor/48x48/apps/io.murkfall.murkfall.png"
        XDG_CURRENT_DESKTOP=GNOME gnome-shell --headless --wayland --no-x11 --virtual-monitor 1280x1024 \
          --wayland-display murkfall-wayland --unsafe-mode >"$work/wm.log" 2>&1 & ;;
    esac
    pids+=($!)
    await "$session's Wayland socket" test -S "$XDG_RUNTIME_DIR/murkfall-wayland"
    export WAYLAND_DISPLAY=murkfall-wayland XDG_CURRENT_DESKTOP=GNOME
    "$python" "$here/wayland_session.py"
    exit ;;
esac

# An X server on the first free display, the size of a common laptop's
# screen, and the window manager on it.
session_xvfb 1280x1024x24
case "$session" in
  mutter-x11)
    export XDG_CURRENT_DESKTOP=GNOME
    mutter_alone
    GSETTINGS_BACKEND=keyfile mutter --x11 --replace >"$work/wm.log" 2>&1 &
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
