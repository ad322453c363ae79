#!/usr/bin/env bash
# The Debian package as a user gets it: builds it (scripts/package.sh), unpacks it into a scratch
# root, checks its control fields and size, runs the unpacked game's scene check and a headless
# level from another folder, and removes it all again.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/package.sh
deb=$(ls -t "${BUILD_DIR:-build}"/golden-hour_*.deb | head -1)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libsdl2 libbullet libc6 fonts-dejavu-core; do
  case "$depends" in *"$needed"*) ;; *) fail "Depends lacks $needed: $depends" ;; esac
done
size=$(dpkg-deb -f "$deb" Installed-Size)
[ "$size" -le 20480 ] || fail "installed size $size kB is over 20 MB"

dpkg-deb -x "$deb" "$scratch/root"
game="$scratch/root/usr/games/golden-hour"
mkdir -p "$scratch/elsewhere"
cd "$scratch/elsewhere"
"$game" --version
"$game" --check-scenes >/dev/null || fail "the packaged game does not find its scenes"
"$game" --headless --play-level 3 --autoplay --data-dir "$scratch/data" >/dev/null || fail "the packaged game cannot play level 3"
echo "package test: passed ($(du -k "$OLDPWD/$deb" | cut -f1) kB package, $size kB installed)"
