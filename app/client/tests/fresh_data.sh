#!/bin/sh
# Runs one command on a fresh data folder: the folder goes first, so a test run
# again in the same build tree (ctest --repeat) starts from a new device.
#   fresh_data.sh DATA_DIR COMMAND [ARGS...]
set -u
rm -rf "$1" || exit 1
shift
exec "$@"
