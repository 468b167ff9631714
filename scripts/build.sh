#!/usr/bin/env bash
# Configures and builds the project into build/ (or $VARO_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${VARO_BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${VARO_BUILD_TYPE:-RelWithDebInfo}" \
  ${VARO_SDK_TEST:+-DVARO_SDK_TEST="$VARO_SDK_TEST"} >/dev/null
cmake --build "$BUILD_DIR" --parallel "${VARO_JOBS:-$(nproc)}" "$@"
