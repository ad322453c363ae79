#!/usr/bin/env bash
# Configures and builds Golden Hour into build/ (or the folder given as BUILD_DIR).
# SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build}
sanitize=OFF; [ "${SANITIZE:-0}" = 1 ] && sanitize=ON
type=${BUILD_TYPE:-RelWithDebInfo}
# The sanitizer build hunts faults rather than frames: line tables are all its reports need, and a
# lighter optimisation keeps its build, the longest part of CI, short.
flags=()
[ "$sanitize" = ON ] && flags=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG")
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DGOLDEN_HOUR_SANITIZE="$sanitize" "${flags[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)"
