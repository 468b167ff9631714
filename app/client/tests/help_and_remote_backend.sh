#!/bin/sh
# Checks the executables' --help and one run of the client against a running
# varo-backend over HTTP.
#   help_and_remote_backend.sh help EXE...
#   help_and_remote_backend.sh remote VARO VARO_BACKEND TABLES WORK_DIR [VARO_ARGS...]
# (with VARO_ARGS the client runs those instead of its 120 frames; with
# VARO_BEFORE set, a first run with those words plays on the same data folder;
# with VARO_SEED set, that custom id gets the seasoned demo player first)
set -u
mode=$1
shift
if [ "$mode" = help ]; then
  for exe in "$@"; do
    out=$("$exe" --help) || { echo "$exe --help exited $?"; exit 1; }
    case "$out" in
      usage:*) ;;
      *) echo "$exe --help printed no usage: $out"; exit 1 ;;
    esac
  done
  echo "help ok"
  exit 0
fi

varo=$1 backend=$2 tables=$3 work=$4
shift 4
rm -rf "$work"
mkdir -p "$work"
if [ -n "${VARO_SEED:-}" ]; then
  "$backend" --seed-player "$VARO_SEED" --data "$work/backend" --tables "$tables" >/dev/null ||
    { echo "seeding $VARO_SEED failed"; exit 1; }
fi
"$backend" --port 0 --data "$work/backend" --tables "$tables" --password-iterations 1000 --fast-clients >"$work/backend.out" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null' EXIT
port=
for _ in $(seq 1 100); do
  port=$(sed -n 's/^varo-backend listening on [^:]*:\([0-9]*\),.*/\1/p' "$work/backend.out")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "varo-backend did not start"; cat "$work/backend.out"; exit 1; }
[ $# -gt 0 ] || set -- --frames 120
if [ -n "${VARO_BEFORE:-}" ]; then
  # shellcheck disable=SC2086
  "$varo" $VARO_BEFORE --data "$work/client" --backend "http://127.0.0.1:$port" >"$work/before.out" 2>&1 ||
    { echo "the first run exited $?"; cat "$work/before.out"; exit 1; }
fi
"$varo" "$@" --data "$work/client" --backend "http://127.0.0.1:$port"
