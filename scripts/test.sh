#!/usr/bin/env bash
# Installs what is missing, builds, checks every scene and runs all tests.
# SANITIZE=1 does the same in a separate build with AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
if [ "${SANITIZE:-0}" = 1 ]; then export BUILD_DIR=${BUILD_DIR:-build-sanitize}; fi
dir=${BUILD_DIR:-build}
BUILD_DIR=$dir scripts/build.sh
"$dir/golden-hour" --check-scenes
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
