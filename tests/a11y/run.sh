#!/usr/bin/env bash
# Plays Murkfall through the accessibility bus with Orca listening, as a
# blind player meets it: a private X server with a window manager
# (MURKFALL_A11Y_WM: openbox, mutter or none), or GNOME Shell on Wayland
# (MURKFALL_A11Y_WM=gnome-shell), a private session bus with the
# AT-SPI bus and its registry, a speech-dispatcher whose only voice writes
# down what it is asked to say (speech_log_module.py), Orca, and the game in
# a scratch directory with known settings. The client (murkfall_a11y.py)
# plays by keyboard and compares what Orca spoke with what the screen shows.
#
#   tests/a11y/run.sh [BUILD_DIR [CLIENT.py [ARGS...]]]
#
# BUILD_DIR defaults to build, the client to murkfall_a11y.py (the checks);
# screenshots.py takes pictures of every window instead. QT_SCALE_FACTOR,
# when set, reaches the game. The client finds the speech log in
# MURKFALL_SPEECH_LOG.
#
# Nothing of the developer's own session is touched: HOME, the XDG folders,
# the buses and the speech server are this run's own, GSettings keeps its
# values in memory, and Orca keeps its settings in this run's folder.
# Everything started here is stopped again on every way out.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
client="${2:-$here/murkfall_a11y.py}"
shift $(( $# < 2 ? $# : 2 ))
game="$build/murkfall"
python=/usr/bin/python3  # Debian's, which has pyatspi

[ -x "$game" ] || { echo "a11y: no game at $game; build first" >&2; exit 2; }
for tool in Xvfb xdotool dbus-daemon dbus-send /usr/libexec/at-spi-bus-launcher /usr/libexec/at-spi2-registryd \
  speech-dispatcher; do
  command -v "$tool" >/dev/null || { echo "a11y: $tool is missing (scripts/install-deps)" >&2; exit 2; }
done
"$python" -c 'import pyatspi' 2>/dev/null || { echo "a11y: $python lacks pyatspi (python3-pyatspi)" >&2; exit 2; }
command -v orca >/dev/null || { echo "a11y: Orca is missing (orca)" >&2; exit 2; }

session_name=a11y
session_logs=(murkfall.log orca.log speechd/speech-dispatcher.log)
session_keep="${MURKFALL_A11Y_KEEP:-}"
. "$here/../session.sh"

# The settings file: twelve records of 128 bytes, switch n as a
# little-endian 16-bit integer at the start of record n. Bomb clock on,
# fixed start in room 3, grammar converter on, no random losing comments,
# the wide window with its compass, companion and visit tracking on, no
# way out (so that every ending is the one the client asks for).
"$python" - "$work/murkfall.nfo" <<'PY'
import struct, sys
switches = {1: 1, 2: 0, 3: 1, 4: 0, 5: 0, 6: 1, 7: 1, 8: 1, 9: 0, 10: 0, 11: 0, 12: 0}
with open(sys.argv[1], "wb") as f:
    for record in range(1, 13):
        f.write(struct.pack("<h", switches[record]).ljust(128, b"\0"))
PY

# An X server on the first free display.
session_xvfb 2560x1600x24

session_bus
unset XDG_SESSION_TYPE WAYLAND_DISPLAY
# Neither Orca nor the speech server reads or writes the developer's
# settings, and GSettings keeps what Orca sets in memory.
session_home

# A window manager, as every player has one: it frames the windows, stacks
# them and hands them the keyboard focus. MURKFALL_A11Y_WM picks which:
# openbox (the default), mutter (GNOME's, as an X11 window manager, with
# GNOME as the desktop), none, or gnome-shell (below).
wm="${MURKFALL_A11Y_WM:-openbox}"
case "$wm" in
  openbox | mutter | none | gnome-shell) ;;
  *) echo "a11y: MURKFALL_A11Y_WM must be openbox, mutter, gnome-shell or none, not '$wm'" >&2; exit 2 ;;
esac
[ "$wm" = none ] || { command -v "$wm" >/dev/null || { echo "a11y: $wm is missing (scripts/install-deps)" >&2; exit 2; }; }
case "$wm" in
  openbox)
    openbox --sm-disable >"$work/wm.log" 2>&1 &
    pids+=($!) ;;
  mutter)
    export XDG_CURRENT_DESKTOP=GNOME
    mutter --x11 --replace --sm-disable >"$work/wm.log" 2>&1 &
    pids+=($!) ;;
esac
case "$wm" in openbox | mutter) await "the window manager ($wm)" wm_running ;; esac

session_accessibility_bus

# GNOME Shell, headless on Wayland, as Debian 13's own session has it: the
# game on Qt's Wayland platform, Orca hearing the keys from the compositor
# (gnome-shell 48 offers them through org.freedesktop.a11y.KeyboardMonitor;
# 43, Debian 12's, hands them on over the accessibility bus), and the
# client sending them as the compositor's virtual keyboard (player_keys.py). The X server above
# stays, where a real session has Xwayland: Orca 48 reads the keyboard map
# through one at start and writes it back at its end (xkbcomp $DISPLAY),
# and exits at start without DISPLAY. The Shell gets no DISPLAY, so that it
# keeps away from that server, and runs in unsafe mode, so that this script
# may ask it about its state (org.gnome.Shell.Eval).
shell_eval() {  # prints what the Shell's JavaScript gave (as JSON), fails if it threw
  local reply
  reply="$(dbus-send --session --print-reply=literal --dest=org.gnome.Shell /org/gnome/Shell org.gnome.Shell.Eval \
    "string:$1" 2>/dev/null)" || return 1
  case "$reply" in *"boolean true"*) ;; *) return 1 ;; esac
  printf '%s\n' "$reply" | sed -n '2,$p' | sed 's/^ *//'
}
shell_says() { [ "$(shell_eval "$1")" = "$2" ]; }  # shell_says JS RESULT
if [ "$wm" = gnome-shell ]; then
  # The Shell asks the system bus for logind's session.
  session_system_bus
  export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME
  # The input method of a GNOME login: gnome-session gives every program
  # QT_IM_MODULE=ibus and XMODIFIERS=@im=ibus where ibus-daemon is
  # installed (GNOME Shell recommends it, and starts it), so Qt talks to
  # IBus itself. Qt's other way, the Shell's text input protocol, makes
  # GNOME Shell 48 hand Orca every key twice while IBus runs (the README).
  if command -v ibus-daemon >/dev/null && [ -z "${QT_IM_MODULE:-}" ]; then
    export QT_IM_MODULE=ibus XMODIFIERS="${XMODIFIERS:-@im=ibus}"
  fi
  env -u DISPLAY gnome-shell --headless --wayland --no-x11 --virtual-monitor 1280x1024 \
    --wayland-display murkfall-wayland --unsafe-mode >"$work/wm.log" 2>&1 &
  pids+=($!)
  await "GNOME Shell's Wayland socket" test -S "$XDG_RUNTIME_DIR/murkfall-wayland"
  await "GNOME Shell on the bus" shell_says 'Main.layoutManager._startingUp' false
  # It starts in its overview, where a new window gets no focus.
  await "GNOME Shell out of its overview" shell_says 'Main.overview.hide(); Main.overview.visible' false
  export WAYLAND_DISPLAY=murkfall-wayland MURKFALL_A11Y_KEYS=remote-desktop
fi
# A screen reader is running, as the desktop would say once Orca is on.
for property in IsEnabled ScreenReaderEnabled; do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status "string:$property" variant:boolean:true >/dev/null
done

# The speech server, on a socket of this run, with one voice: the log.
speech="$work/speechd"
mkdir -p "$speech/config/modules" "$speech/logs"
export MURKFALL_SPEECH_LOG="$work/speech.log"
: >"$MURKFALL_SPEECH_LOG"
cat >"$speech/log-module.conf" <<CONF
LogFile $MURKFALL_SPEECH_LOG
CharactersPerSecond ${MURKFALL_SPEECH_RATE:-60}
CONF
cat >"$speech/config/speechd.conf" <<CONF
CommunicationMethod "unix_socket"
Timeout 0
LogLevel 3
LogDir "$speech/logs"
AddModule "murkfall-log" "$here/speech_log_module.py" "$speech/log-module.conf"
DefaultModule "murkfall-log"
CONF
export SPEECHD_ADDRESS="unix_socket:$XDG_RUNTIME_DIR/speechd.sock"
speech-dispatcher --run-single --communication-method unix_socket --socket-path "$XDG_RUNTIME_DIR/speechd.sock" \
  --config-dir "$speech/config" --log-dir "$speech/logs" --timeout 0 >"$speech/speech-dispatcher.log" 2>&1 &
pids+=($!)
await "the speech server" test -S "$XDG_RUNTIME_DIR/speechd.sock"

# A braille display of no hardware: brltty's virtual driver waits on a socket
# of this run for the display (the client connects as one, and finds the
# socket in MURKFALL_BRAILLE_SOCKET), and Orca finds brltty through BrlAPI
# on a local socket of a number no other brltty here uses, with no key.
session_braille() {
  command -v brltty >/dev/null || { echo "a11y: brltty is missing (scripts/install-deps)" >&2; exit 2; }
  local number
  for number in $(seq $((RANDOM % 500 + 100)) 1000); do
    [ -e "/var/lib/BrlAPI/$number" ] || [ -e "/run/brltty/BrlAPI/$number" ] || break
  done
  export MURKFALL_BRAILLE_SOCKET="$work/braille.sock" BRLAPI_HOST=":$number" BRLAPI_AUTH=none
  brltty -n -e -q -f /dev/null -b vr -d "server:$MURKFALL_BRAILLE_SOCKET" -x no -s no -W "$work" \
    -A "host=:$number,auth=none" >"$work/brltty.log" 2>&1 &
  pids+=($!)
  await "brltty" test -S "$MURKFALL_BRAILLE_SOCKET"
}

# Orca, started as a player starts it, with its documented options only:
# its settings in a folder of this run, and its debug log when
# MURKFALL_ORCA_DEBUG=1 (orca-debug.log, kept with MURKFALL_A11Y_KEEP).
# Orca looks for other Orcas of the same user by process name, and starts
# no second one; so it runs in a process namespace of its own (and, for a
# user other than root, a user namespace that maps that user to itself),
# where it sees no other Orca: neither the player's own nor that of another
# run of this test. It ends no other, since it is not told to replace one.
export MURKFALL_ORCA_VERSION="$(orca --version 2>/dev/null | grep -Eo '[0-9]+(\.[0-9]+)*' | head -n1)"
orca_args=(--user-prefs "$work/orca-prefs")
[ "${MURKFALL_ORCA_DEBUG:-}" = 1 ] && orca_args+=(--debug-file "$work/orca-debug.log")
mkdir -p "$work/orca-prefs"
# MURKFALL_ORCA_ACCESS_KEYS=1: Orca speaks each object's access key, as a
# player may set it to (Orca's "speak object mnemonics"); Orca fills in the
# rest of its settings with its defaults.
# MURKFALL_ORCA_WORD_WRAP=1: Orca wraps braille lines at word ends (its
# "word wrap" setting).
orca_settings=()
[ "${MURKFALL_ORCA_ACCESS_KEYS:-}" = 1 ] && orca_settings+=('"enableMnemonicSpeaking": true')
[ "${MURKFALL_ORCA_WORD_WRAP:-}" = 1 ] && orca_settings+=('"enableBrailleWordWrap": true')
if [ ${#orca_settings[@]} -gt 0 ]; then
  settings="$(IFS=,; echo "${orca_settings[*]}")"
  cat >"$work/orca-prefs/user-settings.conf" <<JSON
{"general": {$settings},
 "profiles": {"default": {"profile": ["Default", "default"], $settings}},
 "pronunciations": {}, "keybindings": {}}
JSON
fi
# MURKFALL_BRAILLE_CELLS=N: a braille display of N cells for Orca (braille_display.py).
[ -n "${MURKFALL_BRAILLE_CELLS:-}" ] && session_braille
# When Orca ends after the X server, as at the end of every run (all are
# told to stop at once), writing the map back fails, and orca.log ends in
# xkbcomp's 'Cannot open display': nothing went wrong at start.
own_processes=(unshare --pid --fork --mount-proc --kill-child=TERM)
[ "$(id -u)" -eq 0 ] || own_processes+=(--user --map-current-user)
"${own_processes[@]}" orca "${orca_args[@]}" >"$work/orca.log" 2>&1 &
pids+=($!)
# It greets with "Screen reader on" once it listens.
spoken() { grep -q '"event": "speak"' "$MURKFALL_SPEECH_LOG"; }
await "Orca" spoken

# The game, with Qt's accessibility bridge on whatever the desktop says.
platform=xcb
[ "$wm" = gnome-shell ] && platform=wayland
(cd "$work" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=$platform exec "$game") >"$work/murkfall.log" 2>&1 &
game_pid=$!
pids+=("$game_pid")

if [ "$wm" = gnome-shell ]; then
  # The Shell gives the new window the keyboard focus.
  await "the game window's focus" shell_says \
    "global.display.focus_window ? global.display.focus_window.get_pid() : 0" "$game_pid"
  "$python" "$client" --pid "$game_pid" "$@"
  exit
fi

# The window manager gives the new window the keyboard focus, as on a
# desktop; without one, do its part.
window="$(timeout 20 xdotool search --sync --onlyvisible --pid "$game_pid" --name Murkfall | head -n1)"
[ -n "$window" ] || { echo "a11y: the game window did not appear" >&2; exit 1; }
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; }
if [ "$wm" = none ]; then
  xdotool windowfocus --sync "$window"
elif ! (for _ in $(seq 30); do focused && exit 0; sleep 0.1; done; exit 1); then
  xdotool windowactivate --sync "$window"
fi

"$python" "$client" --pid "$game_pid" "$@"
