#!/bin/sh
# Runs the game as a terminal user would with each option and checks the
# answer: where it goes, what it says, the exit status, and that none of the
# options needs a display. The environment has no DISPLAY and asks for the
# X11 platform, so reaching the window system fails loudly.
#
# usage: check_command_line.sh GAME VERSION
set -eu

game=$1
version=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/murkfall-cli.XXXXXX")
trap 'rm -rf -- "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

out=$work/stdout
err=$work/stderr

# run ARGS... : runs the game from the scratch folder; leaves the exit status
# in $status and the two streams in $out and $err.
run() {
  status=0
  (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$game" "$@") >"$out" 2>"$err" || status=$?
}

# expect_help ARGS... : the usage text on standard output, nothing on error.
expect_help() {
  run "$@"
  [ "$status" -eq 0 ] || fail "murkfall $*: exit status $status, not 0: $(cat "$err")"
  [ "$(head -n 1 "$out")" = "Usage: murkfall [--help | --version] [QT-OPTION...]" ] ||
    fail "murkfall $*: no usage line on standard output: '$(head -n 1 "$out")'"
  for option in "-h, --help" "--version"; do
    grep -q -e "^ *$option " "$out" || fail "murkfall $*: the help does not list $option"
  done
  [ ! -s "$err" ] || fail "murkfall $*: wrote to standard error: $(cat "$err")"
}

# expect_version ARGS... : one line, the program and its version.
expect_version() {
  run "$@"
  [ "$status" -eq 0 ] || fail "murkfall $*: exit status $status, not 0: $(cat "$err")"
  [ "$(cat "$out")" = "murkfall $version" ] || fail "murkfall $*: version line is '$(cat "$out")'"
  [ "$(wc -l <"$out")" -eq 1 ] || fail "murkfall $*: the version is not one whole line"
  [ ! -s "$err" ] || fail "murkfall $*: wrote to standard error: $(cat "$err")"
}

# expect_refused WORD ARGS... : status 2, nothing on standard output, a
# message naming WORD and pointing at --help on standard error.
expect_refused() {
  word=$1
  shift
  run "$@"
  [ "$status" -eq 2 ] || fail "murkfall $*: exit status $status, not 2"
  [ ! -s "$out" ] || fail "murkfall $*: wrote to standard output: $(cat "$out")"
  grep -q -F -e "'$word'" "$err" || fail "murkfall $*: the message does not name '$word': $(cat "$err")"
  grep -q -F -e "murkfall --help" "$err" || fail "murkfall $*: the message does not point at --help"
}

expect_help --help
expect_help -h
expect_version --version
# The first of the two answers decides.
expect_version --version --help
expect_help --help --version

expect_refused --bogus --bogus
expect_refused -x -x
expect_refused --help=all --help=all
expect_refused --Version --Version
expect_refused play play
expect_refused "" ""
# A refused word anywhere refuses the whole line.
expect_refused --bogus --help --bogus
expect_refused extra --version extra

# Qt's own options are not refused: with a display missing, the game fails
# trying to reach it (and names it), whichever way the option is written.
# An option Qt knows without the value it needs, or one Qt does not know, is
# refused like any other.
for qt_args in "-platform xcb" "--platform xcb" "-platform=xcb" "-display :99" "-session 1234abcd" \
  "-style Fusion" "-style=Fusion" "-reverse" "-qwindowtitle Cave -reverse"; do
  # shellcheck disable=SC2086  # each case is several words
  run $qt_args
  [ "$status" -ne 0 ] && [ "$status" -ne 2 ] || fail "murkfall $qt_args: exit status $status"
  grep -q -i "display" "$err" || fail "murkfall $qt_args: did not try the display: $(cat "$err")"
  grep -q -F "unknown option" "$err" && fail "murkfall $qt_args: refused as unknown"
done
expect_refused -platform -platform
expect_refused -reverse=1 -reverse=1
expect_refused -plat -plat xcb
expect_refused --bogus -platform xcb --bogus
# --help answers even after Qt's options, without a display.
expect_help -platform xcb --help

# None of this leaves a settings file behind: the game itself never ran.
[ ! -e "$work/murkfall.nfo" ] || fail "an option created murkfall.nfo"

# A failed write is an error, not a silent success.
if [ -w /dev/full ]; then
  status=0
  (cd "$work" && env -u DISPLAY QT_QPA_PLATFORM=xcb "$game" --version) >/dev/full 2>"$err" || status=$?
  [ "$status" -ne 0 ] || fail "murkfall --version into a full disk reported success"
  [ -s "$err" ] || fail "murkfall --version into a full disk said nothing"
fi

# Without arguments it is the game, which needs the display this environment
# lacks: it must fail trying to reach it, not answer like an option.
run
[ "$status" -ne 0 ] || fail "murkfall without arguments and without a display exited with 0"
[ ! -s "$out" ] || fail "murkfall without arguments wrote to standard output: $(cat "$out")"
grep -q -i "display" "$err" || fail "murkfall without arguments did not try the display: $(cat "$err")"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "murkfall --help, --version and refused arguments are fine"
