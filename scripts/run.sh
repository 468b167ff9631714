#!/usr/bin/env bash
# Installs what the project needs, builds it, and runs the headless client.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh --target varo varo-content
BUILD_DIR="${VARO_BUILD_DIR:-build}"
exec "$BUILD_DIR/app/varo" "$@"
