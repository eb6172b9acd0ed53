#!/bin/sh
# Installs the game into a scratch DESTDIR with the package's prefix and
# checks what a desktop gets: exactly the expected files, a menu entry that
# names the installed launcher and icon, a launcher that starts the game in
# the player's data folder, metadata the desktop validators accept, and
# manual pages and a Debian changelog of this version.
#
# usage: check_install.sh CMAKE BUILD_DIR VERSION
set -eu

cmake=$1
build=$2
version=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/murkfall-install.XXXXXX")
trap 'rm -rf -- "$work"' EXIT
prefix=/usr
root=$work/root
app_id=io.murkfall.murkfall

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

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
usr/share/doc/murkfall/changelog.gz
usr/share/doc/murkfall/copyright
usr/share/icons/hicolor/48x48/apps/$app_id.png
usr/share/icons/hicolor/scalable/apps/$app_id.svg
usr/share/lintian/overrides/murkfall
usr/share/man/man6/murkfall-launcher.6.gz
usr/share/man/man6/murkfall.6.gz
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

# The options are answered without making the data folder; --version is the
# game's own answer.
fresh_home=$work/fresh-home
mkdir -p -- "$fresh_home"
launch() { (cd "$elsewhere" && env -i PATH=/usr/bin:/bin HOME="$fresh_home" "$launcher" "$@"); }
for option in --help -h; do
  if ! out=$(launch "$option" 2>&1); then
    fail "launcher $option: exit status nonzero: $out"
  fi
  case "$out" in
    "Usage: murkfall-launcher [--help | --version]"*) ;;
    *) fail "launcher $option: no usage: '$out'" ;;
  esac
done
out=$(launch --version 2>&1) || fail "launcher --version: exit status nonzero: $out"
[ "$out" = "cwd=$elsewhere args=1" ] || fail "launcher --version: expected the game asked where it was, got '$out'"
for refused in "--bogus" "play" "--help --version" "--version extra"; do
  status=0
  # shellcheck disable=SC2086 # each case is a list of words
  out=$(launch $refused 2>&1) || status=$?
  [ "$status" -eq 2 ] || fail "launcher $refused: exit status $status, not 2: '$out'"
  case "$out" in
    *"murkfall-launcher --help"*) ;;
    *) fail "launcher $refused: no pointer to --help: '$out'" ;;
  esac
done
[ -z "$(ls -A "$fresh_home")" ] || fail "an option made the launcher create a folder"

# The manual pages and the changelog are gzip files without a time stamp in
# the header (bytes 4 to 7), and the newest changelog entry is this version.
for doc in usr/share/man/man6/murkfall.6.gz usr/share/man/man6/murkfall-launcher.6.gz \
  usr/share/doc/murkfall/changelog.gz; do
  gzip -t "$root/$doc" 2>/dev/null || fail "$doc is not a gzip file"
  [ "$(od -An -tu4 -j4 -N4 "$root/$doc" | tr -d ' ')" = 0 ] || fail "$doc has a time stamp in its gzip header"
done
for page in murkfall murkfall-launcher; do
  th=$(gzip -dc "$root/usr/share/man/man6/$page.6.gz" | sed -n '/^\.TH/{p;q}')
  case "$th" in
    *" 6 "*"\"Murkfall $version\""*) ;;
    *) fail "$page.6: header '$th' is not section 6 of Murkfall $version" ;;
  esac
done
top=$(gzip -dc "$root/usr/share/doc/murkfall/changelog.gz" | sed -n '1{s/^murkfall (\([^)]*\)).*/\1/p}')
[ "$top" = "$version" ] || fail "the newest changelog entry is '$top', not $version"

# The desktop validators, when this machine has them.
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the menu entry"
else
  echo "skipped: desktop-file-validate not installed (package desktop-file-utils)"
fi
if command -v appstreamcli >/dev/null 2>&1; then
  # Every hint counts, the pedantic ones too, but for two that are known and
  # left as they are: the game has no homepage to name (AppStream 1.0 asks
  # for one), and AppStream 0.16 does not know the <developer> element that
  # 1.0 asks for in place of <developer_name>.
  known_remarks='^(W: io\.murkfall\.murkfall:~: url-homepage-missing|I: io\.murkfall\.murkfall:[0-9]+: unknown-tag developer)$'
  # appstreamcli's report, and whether it has a remark besides the known ones.
  unknown_remarks() {
    printf '%s\n' "$1" | sed 's/^ *//' | grep -E '^[EWIP]: ' | grep -Ev "$known_remarks"
  }
  report=$(appstreamcli validate --pedantic --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" 2>&1) || true
  if unknown_remarks "$report" >/dev/null || ! printf '%s\n' "$report" | grep -q 'Validation'; then
    printf '%s\n' "$report" >&2
    fail "appstreamcli has remarks on the metainfo"
  fi
  report=$(appstreamcli validate-tree --no-net "$root" 2>&1) || true
  if unknown_remarks "$report" >/dev/null || ! printf '%s\n' "$report" | grep -q 'Validation'; then
    printf '%s\n' "$report" >&2
    fail "appstreamcli rejects the installed tree"
  fi
else
  echo "skipped: appstreamcli not installed (package appstream)"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "install layout, menu entry, launcher and metadata are fine"
