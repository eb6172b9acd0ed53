# What the test sessions share (tests/a11y/run.sh, tests/desktop/run.sh):
# a scratch folder of the run's own, the processes started in it, stopped in
# reverse order on every way out, bounded waits, the X server. Sourced, after
#
#   session_name=a11y                  # the word before every message
#   session_logs=(game.log wm.log)     # shown, the end of each, on failure
#   session_keep=$MURKFALL_..._KEEP    # where to keep the run's files, if set
#
# it sets $work and traps EXIT, INT, TERM and HUP; add each started
# process's pid to pids.

work="$(mktemp -d "${TMPDIR:-/tmp}/murkfall-$session_name.XXXXXX")"
pids=()  # in start order; stopped in reverse

session_cleanup() {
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
    for log in "${session_logs[@]}"; do
      [ -s "$work/$log" ] || continue
      echo "--- $log (the end):" >&2
      tail -n 40 "$work/$log" >&2
    done
  fi
  if [ -n "${session_keep:-}" ]; then
    mkdir -p "$session_keep"
    cp -r "$work/." "$session_keep/" 2>/dev/null || true
    echo "$session_name: the run's files are kept in $session_keep" >&2
  fi
  rm -rf "$work"
  exit "$status"
}
trap session_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# Waits up to ten seconds for a condition given as a command.
await() {
  local what="$1"; shift
  for _ in $(seq 100); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  echo "$session_name: timed out waiting for $what" >&2
  return 1
}
nonempty() { [ -s "$1" ]; }
has_owner() {  # has_owner BUS_ADDRESS NAME
  dbus-send --bus="$1" --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$2" 2>/dev/null | grep -q true
}
# Whether a window manager runs on $DISPLAY.
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# A home and XDG folders of the run's own, so that nothing started here
# reads or writes the developer's settings; GSettings keeps its values in
# memory.
session_home() {
  export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
  export XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/runtime"
  export GSETTINGS_BACKEND=memory
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# An X server of the run's own on the first free display (Xvfb picks it and
# tells it through -displayfd, as bench/xvfb.py has it too), a screen of
# the given size; sets DISPLAY.
session_xvfb() {  # session_xvfb WIDTHxHEIGHTxDEPTH
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  await "the X server" nonempty "$work/display"
  export DISPLAY=":$(head -n1 "$work/display")"
}

# A session bus of the run's own, so that nothing reaches the desktop's.
session_bus() {
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/session-bus" >"$work/dbus.log" 2>&1 &
  pids+=($!)
  await "the session bus" nonempty "$work/session-bus"
  export DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$work/session-bus")"
  unset AT_SPI_BUS_ADDRESS
}

# A stand-in for the machine's system bus, of the run's own and with nobody
# on it (a build machine may have none): GNOME Shell asks it for logind's
# session, and dies without one; with this one it carries on without a
# session. Sets DBUS_SYSTEM_BUS_ADDRESS.
session_system_bus() {
  sed "s|<listen>.*</listen>|<listen>unix:dir=$work</listen>|; /<user>/d; /<pidfile>/d; /servicedir/d; /servicehelper/d" \
    /usr/share/dbus-1/system.conf >"$work/system-bus.conf"
  dbus-daemon --config-file="$work/system-bus.conf" --nofork --nopidfile --print-address=3 \
    3>"$work/system-bus" >"$work/system-bus.log" 2>&1 &
  pids+=($!)
  await "a system bus" nonempty "$work/system-bus"
  export DBUS_SYSTEM_BUS_ADDRESS="$(head -n1 "$work/system-bus")"
}

# The accessibility bus, with its launcher on the session bus; then the
# registry on it, which every client and application asks first. Sets
# a11y_bus to its address.
session_accessibility_bus() {
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus-launcher.log" 2>&1 &
  pids+=($!)
  await "the accessibility bus launcher" has_owner "$DBUS_SESSION_BUS_ADDRESS" org.a11y.Bus
  a11y_bus="$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress |
    tr -d ' ')"
  [ -n "$a11y_bus" ] || { echo "$session_name: the launcher gave no bus address" >&2; exit 1; }
  /usr/libexec/at-spi2-registryd >"$work/registryd.log" 2>&1 &
  pids+=($!)
  await "the registry" has_owner "$a11y_bus" org.a11y.atspi.Registry
}
