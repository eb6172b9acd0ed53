#!/bin/sh
# Installs the game into a scratch DESTDIR with the package's prefix and
# checks what a desktop gets: exactly the expected files, a menu entry that
# names the installed launcher and icon, a launcher that starts the game in
# the player's data folder, and metadata the desktop validators accept.
#
# usage: check_install.sh CMAKE BUILD_DIR WORK_DIR
set -eu

cmake=$1
build=$2
work=$3
prefix=/usr
root=$work/root
app_id=io.murkfall.Murkfall

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

rm -rf -- "$work"
mkdir -p -- "$work"
DESTDIR=$root "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
  cat "$work/install.log" >&2
  echo "FAIL: cmake --install" >&2
  exit 1
}

# Exactly these files: anything else would end up in the package too.
cat >"$work/expected" <<EOF
usr/games/murkfall
usr/games/murkfall-launcher
usr/share/applications/$app_id.desktop
usr/share/icons/hicolor/48x48/apps/$app_id.png
usr/share/icons/hicolor/scalable/apps/$app_id.svg
usr/share/metainfo/$app_id.metainfo.xml
EOF
(cd "$root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) >"$work/actual"
diff -u "$work/expected" "$work/actual" || fail "installed files differ from the expected list"

for program in usr/games/murkfall usr/games/murkfall-launcher; do
  [ -x "$root/$program" ] || fail "$program is not executable"
done

# The menu entry.
desktop=$root/usr/share/applications/$app_id.desktop
entry_value() { sed -n "s/^$1=//p" "$desktop"; }
exec_line=$(entry_value Exec)
[ "$exec_line" = "$prefix/games/murkfall-launcher" ] ||
  fail "Exec= is '$exec_line', not the installed launcher"
[ "$(entry_value TryExec)" = "$exec_line" ] || fail "TryExec= differs from Exec="
[ "$(entry_value Icon)" = "$app_id" ] || fail "Icon= does not name the installed icon"
[ "$(entry_value Categories)" = "Game;AdventureGame;" ] || fail "Categories= is '$(entry_value Categories)'"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
  "$root/usr/share/metainfo/$app_id.metainfo.xml" || fail "the metainfo does not launch $app_id.desktop"

# The launcher, run against a stand-in game that reports where it was started
# and with which arguments.
launcher=$root$exec_line
sh -n "$launcher" || fail "the launcher does not parse"
cat >"$root/usr/games/murkfall" <<'EOF'
#!/bin/sh
echo "cwd=$(pwd) args=$#"
EOF
chmod +x "$root/usr/games/murkfall"

# run_launcher EXPECTED_DIR ENV... : runs the launcher from a scratch folder
# with only the given environment and checks the game was started in
# EXPECTED_DIR.
elsewhere=$work/elsewhere
mkdir -p -- "$elsewhere"
run_launcher() {
  expected_dir=$1
  shift
  if ! out=$(cd "$elsewhere" && env -i PATH=/usr/bin:/bin "$@" "$launcher" 2>&1); then
    fail "launcher with $*: exit status nonzero: $out"
    return
  fi
  [ "$out" = "cwd=$expected_dir args=0" ] || fail "launcher with $*: expected the game in '$expected_dir', got '$out'"
  [ -d "$expected_dir" ] || fail "launcher with $*: '$expected_dir' was not created"
}

home="$work/home with spaces"
mkdir -p -- "$home"
run_launcher "$home/.local/share/murkfall" HOME="$home"
for created in "$home/.local" "$home/.local/share" "$home/.local/share/murkfall"; do
  [ "$(stat -c %a "$created")" = 700 ] || fail "'$created' made by the launcher is not private to the player"
done
run_launcher "$work/xdg data/murkfall" HOME="$home" XDG_DATA_HOME="$work/xdg data"
# XDG says to ignore a relative XDG_DATA_HOME (it would depend on where the
# desktop started us); an empty one means unset.
run_launcher "$home/.local/share/murkfall" HOME="$home" XDG_DATA_HOME=relative/dir
run_launcher "$home/.local/share/murkfall" HOME="$home" XDG_DATA_HOME=
[ -z "$(ls -A "$elsewhere")" ] || fail "the launcher created a folder from a relative XDG_DATA_HOME"

# Settings already in the data folder stay as they are.
printf 'settings' >"$home/.local/share/murkfall/murkfall.nfo"
run_launcher "$home/.local/share/murkfall" HOME="$home"
[ "$(cat "$home/.local/share/murkfall/murkfall.nfo")" = settings ] || fail "the launcher touched the settings file"

# Started through a symlink, the launcher still finds the game next to itself.
mkdir -p -- "$work/bin"
ln -s -- "$launcher" "$work/bin/murkfall-launcher"
out=$(cd "$elsewhere" && env -i PATH=/usr/bin:/bin HOME="$home" "$work/bin/murkfall-launcher" 2>&1) ||
  fail "launcher through a symlink: $out"
[ "$out" = "cwd=$home/.local/share/murkfall args=0" ] || fail "launcher through a symlink: got '$out'"

# Without a home there is no data folder: say so instead of starting the game
# somewhere arbitrary.
if out=$(cd "$elsewhere" && env -i PATH=/usr/bin:/bin "$launcher" 2>&1); then
  fail "launcher without HOME started the game: $out"
fi
case "$out" in
  *HOME*) ;;
  *) fail "launcher without HOME gave no clear message: '$out'" ;;
esac

# The desktop validators, when this machine has them.
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the menu entry"
else
  echo "skipped: desktop-file-validate not installed (package desktop-file-utils)"
fi
if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
    fail "appstreamcli rejects the metainfo"
  appstreamcli validate-tree --no-net "$root" || fail "appstreamcli rejects the installed tree"
else
  echo "skipped: appstreamcli not installed (package appstream)"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "install layout, menu entry, launcher and metadata are fine"
