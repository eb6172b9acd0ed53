#!/usr/bin/env bash
# Photographs Murkfall at the scales players' screens have, from 100 % to
# 200 % (QT_SCALE_FACTOR, and Xft.dpi as GNOME's Large Text sets it), on
# 1920 x 1080, 1366 x 768 and 1280 x 720 screens, under openbox (Qt's own
# theme) and under mutter as GNOME's X11 window manager (GTK's platform
# theme, as an ordinary install of Qt brings), and checks the pictures and the
# window system: the compass whole with its gaps where the exits are, every
# window inside the screen (scale_check.py has the table and the checks).
#
#   tests/scale/run.sh [BUILD_DIR [--wm openbox|mutter] [--scale S]...]
#
# Each X server, window manager and game is this run's own, with a home, XDG
# folders and a session bus of its own; everything is stopped on every way
# out. MURKFALL_SCALE_KEEP=DIR keeps the pictures (PNG) there.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
shift $(( $# < 1 ? $# : 1 ))
game="$build/murkfall"
python=/usr/bin/python3

[ -x "$game" ] || { echo "scale: no game at $game; build first" >&2; exit 2; }
for tool in Xvfb openbox mutter xdotool xprop xwininfo import convert dbus-daemon dbus-send \
  /usr/libexec/at-spi-bus-launcher /usr/libexec/at-spi2-registryd; do
  command -v "$tool" >/dev/null || { echo "scale: $tool is missing (scripts/install-deps)" >&2; exit 2; }
done
[ -e "$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null)/platformthemes/libqgtk3.so" ] ||
  { echo "scale: GTK's platform theme is missing (qt6-gtk-platformtheme)" >&2; exit 2; }

session_name=scale
session_logs=()
session_keep=""
. "$here/../session.sh"

session_home
unset XDG_SESSION_TYPE WAYLAND_DISPLAY DISPLAY XDG_CURRENT_DESKTOP QT_QPA_PLATFORM
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
# mutter wants a session bus; Qt asks it for the accessibility bus at
# start, which a bus started on demand answers for one game at a time: six
# starting together on a fresh Debian 13 waited more than a minute.
session_bus
session_accessibility_bus

export MURKFALL_SCALE_WORK="$work" MURKFALL_SCALE_GAME="$game"
"$python" "$here/scale_check.py" "$@" &
pids+=($!)
wait $!
