#!/usr/bin/env bash
# Configures and builds Golden Hour into build/ (or the folder given as BUILD_DIR).
# SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer; otherwise with Debian's
# hardening flags, as the package is made.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build}
sanitize=OFF; [ "${SANITIZE:-0}" = 1 ] && sanitize=ON
type=${BUILD_TYPE:-RelWithDebInfo}
# The sanitizer build hunts faults rather than frames: line tables are all its reports need, and a
# lighter optimisation keeps its build, the longest part of CI, short.
flags=()
if [ "$sanitize" = ON ]; then
  flags=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG")
else
  # Debian's hardening flags, with which the package is made from this same build: the tests run
  # the program players get.
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  flags=(-DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
         -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)")
fi
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DGOLDEN_HOUR_SANITIZE="$sanitize" "${flags[@]}" >/dev/null
# BUILD_TARGETS="a b" builds only those targets.
read -r -a targets <<< "${BUILD_TARGETS:-}"
cmake --build "$dir" -j "$(nproc)" ${targets[@]+--target "${targets[@]}"}
