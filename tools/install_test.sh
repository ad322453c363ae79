#!/usr/bin/env bash
# The installed game as a user meets it: installs this build into a scratch prefix, moves the
# prefix, checks the files the desktop needs, and starts the installed program from another
# folder; then takes the data away and reads what it says.
#   tools/install_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$scratch/first" >/dev/null
mv "$scratch/first" "$scratch/moved"
prefix="$scratch/moved"
for file in bin/golden-hour share/golden-hour/scenes/MainScene.scene share/golden-hour/levels/level01.level \
            share/icons/hicolor/48x48/apps/golden-hour.png share/icons/hicolor/128x128/apps/golden-hour.png \
            share/icons/hicolor/256x256/apps/golden-hour.png share/icons/hicolor/scalable/apps/golden-hour.svg \
            share/man/man6/golden-hour.6; do
  [ -f "$prefix/$file" ] || fail "no $file"
done
desktop=$(ls "$prefix"/share/applications/*.desktop)
metainfo=$(ls "$prefix"/share/metainfo/*.metainfo.xml)
grep -q '^Categories=Game;' "$desktop" || fail "the menu entry is not in the games"
grep -q '^Icon=golden-hour$' "$desktop" || fail "the menu entry names another icon"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop" || fail "desktop-file-validate"; fi
if command -v appstreamcli >/dev/null; then appstreamcli validate --no-net --pedantic "$metainfo" >/dev/null || fail "appstreamcli"; fi
# Stripped: no symbol table and no debugging information left.
! readelf -S "$prefix/bin/golden-hour" | grep -qE '\.symtab|\.debug_' || fail "the installed program is not stripped"

mkdir -p "$scratch/elsewhere"
cd "$scratch/elsewhere"
"$prefix/bin/golden-hour" --check-scenes >/dev/null || fail "the installed game does not find its scenes"
"$prefix/bin/golden-hour" --headless --play-level 2 --seconds=3 --data-dir "$scratch/data" >/dev/null ||
  fail "the installed game does not play"

# Without its data: one line that names every folder it looked in.
mkdir -p "$scratch/lone"
cp "$prefix/bin/golden-hour" "$scratch/lone/"
set +e
said=$(env -u GOLDEN_HOUR_DATA_DIR "$scratch/lone/golden-hour" --headless --seconds 1 --data-dir "$scratch/data" 2>&1)
status=$?
set -e
[ "$status" -eq 1 ] || fail "no data: exit $status"
[ "$(printf '%s\n' "$said" | wc -l)" -eq 1 ] || fail "no data: more than one line: $said"
for place in "$scratch/share/golden-hour" "$scratch/lone/assets" '$GOLDEN_HOUR_DATA_DIR (not set)'; do
  case "$said" in *"$place"*) ;; *) fail "no data: '$place' is not named in: $said" ;; esac
done
GOLDEN_HOUR_DATA_DIR="$prefix/share/golden-hour" "$scratch/lone/golden-hour" --check-scenes >/dev/null ||
  fail "GOLDEN_HOUR_DATA_DIR is not read"
echo "install test: passed"
