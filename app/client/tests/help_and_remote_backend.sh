#!/bin/sh
# Checks the executables' --help and one run of the client against a running
# varo-backend over HTTP.
#   help_and_remote_backend.sh help EXE...
#   help_and_remote_backend.sh rows VARO RUNNER_SOURCE RUNNER_DOC
#     (every flag RUNNER_SOURCE parses and every row of varo --help lobby, which
#     prints the lobby's action table, has its line in varo --help and its entry
#     in RUNNER_DOC)
#   help_and_remote_backend.sh remote VARO VARO_BACKEND TABLES WORK_DIR [VARO_ARGS...]
# (with VARO_ARGS the client runs those instead of its 120 frames; with
# VARO_BEFORE set, a first run with those words plays on the same data folder;
# with VARO_SEED set, that custom id is the seasoned demo player;
# with VARO_BEFORE_LOBBY, ","-separated lobby actions, a first run plays them and
# its output is shown; with VARO_AFTER set, a last run with those words follows
# and prints too)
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

if [ "$mode" = rows ]; then
  varo=$1 source=$2 doc=$3
  usage=$("$varo" --help) || { echo "varo --help exited $?"; exit 1; }
  lobby=$("$varo" --help lobby) || { echo "varo --help lobby exited $?"; exit 1; }
  rows=$(printf '%s\n' "$lobby" | sed -n '/^rows:$/,$p' | sed 1d)
  [ -n "$rows" ] || { echo "varo --help lobby lists no rows"; exit 1; }
  bad=0
  # One line a row, its action first and a help text after it.
  empty=$(printf '%s\n' "$rows" | awk 'NF < 2 || $0 !~ /^  [a-z]/')
  [ -z "$empty" ] || { echo "rows without their help line: $empty"; bad=1; }
  for row in $(printf '%s\n' "$rows" | awk '{print $1}'); do
    printf '%s\n' "$usage" | grep -q "^    $row " || { echo "varo --help does not list the row $row"; bad=1; }
    grep -q -- "--lobby \"$row[ \"]" "$doc" || { echo "$doc does not document the row $row (--lobby \"$row ...\")"; bad=1; }
  done
  count=$(printf '%s\n' "$rows" | wc -l)
  listed=$(printf '%s\n' "$usage" | grep -c '^    [a-z]')
  [ "$count" -eq "$listed" ] || { echo "varo --help lists $listed rows, the table has $count"; bad=1; }
  flags=$(grep -o 'a == "--[a-z-]*"' "$source" | sed 's/.*"\(--[a-z-]*\)"/\1/' | sort -u)
  [ -n "$flags" ] || { echo "no flags found in $source"; exit 1; }
  for flag in $flags; do
    printf '%s\n' "$usage" | grep -q -- "^  $flag\b" || { echo "varo --help does not list the flag $flag"; bad=1; }
    grep -q -- "\`$flag[\` ]" "$doc" || { echo "$doc does not document the flag $flag"; bad=1; }
  done
  [ $bad = 0 ] || exit 1
  echo "rows ok: $count rows, $(printf '%s\n' "$flags" | wc -l) flags"
  exit 0
fi

varo=$1 backend=$2 tables=$3 work=$4
shift 4
rm -rf "$work"
mkdir -p "$work"
if [ -n "${VARO_SEED:-}" ]; then
  # The seasoned demo player under that custom id, before the server starts.
  "$backend" --seed-player "$VARO_SEED" --data "$work/backend" --tables "$tables" --password-iterations 1000 >"$work/seed.out" 2>&1 ||
    { echo "seeding exited $?"; cat "$work/seed.out"; exit 1; }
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
before_lobby() {
  old_ifs=$IFS
  IFS=,
  set -f
  # shellcheck disable=SC2086
  set -- $VARO_BEFORE_LOBBY
  IFS=$old_ifs
  set +f
  first=1
  for action in "$@"; do
    if [ $first = 1 ]; then set --; first=0; fi
    set -- "$@" --lobby "$action"
  done
  "$varo" "$@" --data "$work/client" --backend "http://127.0.0.1:$port" >"$work/before.out" 2>&1 ||
    { echo "the first run exited $?"; cat "$work/before.out"; exit 1; }
  cat "$work/before.out"
}
[ -z "${VARO_BEFORE_LOBBY:-}" ] || before_lobby
"$varo" "$@" --data "$work/client" --backend "http://127.0.0.1:$port" || exit $?
if [ -n "${VARO_AFTER:-}" ]; then
  # shellcheck disable=SC2086
  "$varo" $VARO_AFTER --data "$work/client" --backend "http://127.0.0.1:$port"
fi
