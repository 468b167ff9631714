#!/usr/bin/env bash
# Installs what the project needs, builds it from nothing if needed, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
BUILD_DIR="${VARO_BUILD_DIR:-build}"
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "${VARO_JOBS:-$(nproc)}" "$@"
