#!/bin/sh
# Drives a running varo-backend with the hosted service's own node SDK.
#   playfab_sdk_test.sh VARO_BACKEND TABLES WORK_DIR TEST_JS SDK_VERSION
# The SDK is installed from npm into WORK_DIR; without node, npm or the
# registry the test is skipped (exit 77), never passed.
set -u
backend=$1 tables=$2 work=$3 script=$4 version=$5
mkdir -p "$work"
skip() { echo "SKIPPED: $*"; exit 77; }
command -v node >/dev/null 2>&1 || skip "node is not installed"
command -v npm >/dev/null 2>&1 || skip "npm is not installed"

sdk="$work/sdk"
installed=$(node -p "require('$sdk/node_modules/playfab-sdk/package.json').version" 2>/dev/null || true)
if [ "$installed" != "$version" ]; then
  mkdir -p "$sdk"
  # Only the named package, outside the repository; its own lock and audit are of no use here.
  # The pinned version, else the newest one the registry has.
  for wanted in "$version" latest; do
    if timeout 300 npm install --prefix "$sdk" --no-save --no-package-lock --no-audit --no-fund --loglevel=error \
        "playfab-sdk@$wanted" >"$work/npm.out" 2>&1; then
      break
    fi
    cat "$work/npm.out"
    [ "$wanted" = latest ] && skip "playfab-sdk cannot be installed from the npm registry"
  done
fi

rm -rf "$work/backend"
"$backend" --port 0 --data "$work/backend" --tables "$tables" --title-id VARO1 --password-iterations 1000 \
  >"$work/backend.out" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null' EXIT
port=
for _ in $(seq 1 100); do
  port=$(sed -n 's/^varo-backend listening on [^:]*:\([0-9]*\),.*/\1/p' "$work/backend.out")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "varo-backend did not start"; cat "$work/backend.out"; exit 1; }
VARO_SDK_DIR="$sdk/node_modules/playfab-sdk" VARO_BACKEND_PORT="$port" node "$script"
