#!/usr/bin/env bash
# Builds the game's Debian package in one step:
#   scripts/package.sh            -> build/golden-hour_VERSION_ARCH.deb
# The program of the test build (scripts/build.sh: optimised, with Debian's hardening flags, into
# build/ or BUILD_DIR), installed stripped under /usr into a staging root with the program in
# /usr/games, the shared libraries' packages found by dpkg-shlibdeps; lintian's findings are
# printed at the end. GOLDEN_HOUR_MAINTAINER sets the Maintainer field.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

build=${BUILD_DIR:-build}
BUILD_DIR=$build BUILD_TARGETS="golden-hour golden-hour-icons" scripts/build.sh

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
root="$stage/debian/golden-hour"  # where dpkg-shlibdeps expects a package's files
DESTDIR="$root" cmake --install "$build" --prefix /usr --strip >/dev/null
# Debian keeps games' programs in /usr/games; the data stays in /usr/share/golden-hour, which is
# ../share/golden-hour from there as from /usr/bin.
mkdir -p "$root/usr/games"
mv "$root/usr/bin/golden-hour" "$root/usr/games/golden-hour"
rmdir "$root/usr/bin"
chmod 0755 "$root"
# As Debian's own packaging strips: the compilers' notes go too.
strip --remove-section=.comment --remove-section=.note "$root/usr/games/golden-hour"
gzip -9n "$root/usr/share/man/man6/golden-hour.6"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
homepage=$(sed -n 's/^GOLDEN_HOUR_HOMEPAGE:STRING=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
maintainer=${GOLDEN_HOUR_MAINTAINER:-"Golden Hour developers <golden-hour@example.org>"}

doc="$root/usr/share/doc/golden-hour"
mkdir -p "$doc"
install -m 0644 dist/debian/copyright "$doc/copyright"
# A package made here, not in Debian's archive: a native changelog with this version's entry.
{
  echo "golden-hour ($version) unstable; urgency=medium"
  echo
  echo "  * Release $version."
  echo
  echo " -- $maintainer  $(date -R -d @"$(git log -1 --format=%ct 2>/dev/null || date +%s)")"
} | gzip -9n > "$doc/changelog.gz"
chmod 0644 "$doc/changelog.gz"

# dpkg-shlibdeps reads the package's name from a debian/control of its own, and knows the
# package's root by its DEBIAN folder.
mkdir -p "$root/DEBIAN"
printf 'Source: golden-hour\n\nPackage: golden-hour\nArchitecture: any\n' > "$stage/debian/control"
# SDL is opened by name when the game first needs it, not linked, so dpkg-shlibdeps cannot see
# it: its package is named by hand below.
libs=$(cd "$stage" && dpkg-shlibdeps -O debian/golden-hour/usr/games/golden-hour | sed -n 's/^shlibs:Depends=//p')

cat > "$root/DEBIAN/control" <<CONTROL
Package: golden-hour
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $(du -sk --exclude=DEBIAN "$root" | cut -f1)
Depends: $libs, libsdl2-2.0-0 (>= 2.0.14), fonts-dejavu-core
Recommends: libgl1-mesa-dri
Section: games
Priority: optional
Homepage: $homepage
Description: drive an ambulance through ten rescue missions
 Golden Hour is a 3D mission-driving game in a bright low-poly city. Each
 mission opens with a short scene; walk to the ambulance, follow the gold
 gates to the patient and bring them to the hospital's door. Missions open
 one after another on the level map, and the coins they pay unlock more
 vehicles in the showroom.
 .
 It plays with a keyboard, a mouse, a gamepad or a touch screen.
CONTROL

(cd "$root" && find usr -type f -exec md5sum {} + | sort -k2) > "$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/md5sums"

deb="$build/golden-hour_${version}_${arch}.deb"
dpkg-deb --build --root-owner-group -Zxz "$root" "$deb" >/dev/null
echo "package: $deb ($(du -k "$deb" | cut -f1) kB, installed $(du -sk --exclude=DEBIAN "$root" | cut -f1) kB)"
if command -v lintian >/dev/null; then
  echo "lintian:"
  lintian --info --tag-display-limit 0 "$deb" 2>&1 | grep -v "^running with root privileges" || true
fi
