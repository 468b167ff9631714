#!/usr/bin/env bash
# Plays the runner's roads and lobby rows (scripts/runner-rows.txt) with the
# sanitizer build's varo (AddressSanitizer + UndefinedBehaviorSanitizer, the
# fuzz build), side by side, each from a fresh data folder and bounded in time.
# Any sanitizer report, crash, time-out or exit code other than 0 and 1 (a row
# that player cannot play) fails the pass; the logs stay under <build>/runner-sanitize/.
#
#   scripts/runner-sanitize.sh                 every row of the list
#   scripts/runner-sanitize.sh --rows FILE     the rows of another list
#   scripts/runner-sanitize.sh --build         build the sanitizer varo first
#
# $VARO_FUZZ_BUILD_DIR (default build-fuzz) names the build; $VARO_JOBS runs at a
# time (default: all cores); $VARO_RUNNER_TIMEOUT seconds per run (default 600).
set -euo pipefail
cd "$(dirname "$0")/.."

ROWS=scripts/runner-rows.txt
BUILD=0
while [ $# -gt 0 ]; do
  case "$1" in
    --rows) ROWS="$2"; shift 2 ;;
    --build) BUILD=1; shift ;;
    -h|--help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "runner-sanitize: unknown argument $1" >&2; exit 2 ;;
  esac
done

BUILD_DIR="${VARO_FUZZ_BUILD_DIR:-build-fuzz}"
[ "$BUILD" -eq 1 ] && scripts/fuzz.sh --build-only
VARO="$BUILD_DIR/app/varo"
BACKEND="$BUILD_DIR/app/varo-backend"
for exe in "$VARO" "$BACKEND"; do
  [ -x "$exe" ] || { echo "runner-sanitize: no $exe (build it with scripts/fuzz.sh --build-only)" >&2; exit 2; }
done

WORK="$BUILD_DIR/runner-sanitize"
rm -rf "$WORK"
mkdir -p "$WORK"
export VARO BACKEND WORK
export TABLES="$PWD/assets/tables"
export SEASONED_ID=headless-device-0001
export RUN_TIMEOUT="${VARO_RUNNER_TIMEOUT:-600}"
# Leaks too; a report stops the run with its own exit code.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:exitcode=86}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1:exitcode=87}"

# One run by its name; $WORK/NAME.args holds PLAYER MODE ARGS... (MODE embedded or remote).
run_one() {
  local name="$1"
  eval "set -- $(cat "$WORK/$name.args")"
  local player="$1" mode="$2"
  shift 2
  local dir="$WORK/$name" log="$WORK/$name.log" code=0
  mkdir -p "$dir"
  (
    echo "# $player $mode: varo $*"
    if [ "$mode" = embedded ]; then
      if [ "$player" = seasoned ]; then
        "$BACKEND" --seed-player "$SEASONED_ID" --data "$dir/persistent/backend" --tables "$TABLES" || exit 1
      fi
      timeout -k 10 "$RUN_TIMEOUT" "$VARO" "$@" --data "$dir"
    else
      if [ "$player" = seasoned ]; then
        "$BACKEND" --seed-player "$SEASONED_ID" --data "$dir/backend" --tables "$TABLES" --password-iterations 1000 || exit 1
      fi
      "$BACKEND" --port 0 --data "$dir/backend" --tables "$TABLES" --password-iterations 1000 --fast-clients \
        >"$dir/backend.out" 2>&1 &
      local pid=$! port=""
      for _ in $(seq 1 300); do
        port=$(sed -n 's/^varo-backend listening on [^:]*:\([0-9]*\),.*/\1/p' "$dir/backend.out")
        [ -n "$port" ] && break
        sleep 0.1
      done
      [ -n "$port" ] || { echo "varo-backend did not start"; cat "$dir/backend.out"; kill "$pid"; exit 1; }
      timeout -k 10 "$RUN_TIMEOUT" "$VARO" "$@" --data "$dir/client" --backend "http://127.0.0.1:$port"
      local c=$?
      kill "$pid" 2>/dev/null
      wait "$pid"
      local b=$?
      # The server under the sanitizers too: its report is a failure of the pass.
      cat "$dir/backend.out"
      [ "$b" -eq 86 ] || [ "$b" -eq 87 ] && exit "$b"
      exit "$c"
    fi
  ) >"$log" 2>&1 || code=$?
  local verdict=ok
  if grep -qE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$log" || [ "$code" -eq 86 ] || [ "$code" -eq 87 ]; then
    verdict="SANITIZER REPORT"
  elif [ "$code" -eq 124 ] || [ "$code" -eq 137 ]; then
    verdict="TIMED OUT after ${RUN_TIMEOUT}s"
  elif [ "$code" -ge 128 ]; then
    verdict="CRASHED (exit $code)"
  elif [ "$code" -ne 0 ] && [ "$code" -ne 1 ]; then
    verdict="EXITED $code"
  fi
  if [ "$verdict" = ok ]; then
    # Exit 1 is a row the player cannot play (nothing of it to claim, a screen
    # not reached): what ran of it ran clean; the plain suite checks the outcomes.
    local refused=""
    [ "$code" -eq 1 ] && refused=" ($(grep -a -m 1 '^varo: ' "$log" || echo "exit 1"))"
    echo "runner-sanitize: $name ok$refused"
  else
    echo "runner-sanitize: $name $verdict (log: $log)"
    if grep -qE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$log"; then
      grep -E -A 12 "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$log" | head -n 40
    else
      tail -n 20 "$log"
    fi
    return 1
  fi
}
export -f run_one

# The list, one job name a line; each job's words in its own file.
jobs_file="$WORK/jobs"
: >"$jobs_file"
n=0
while IFS= read -r line || [ -n "$line" ]; do
  case "$line" in ''|'#'*) continue ;; esac
  eval "set -- $line"
  players=$1
  shift
  mode=embedded
  if [ "${1:-}" = remote ]; then mode=remote; shift; fi
  case "$players" in
    both) set_players="new seasoned" ;;
    new|seasoned) set_players=$players ;;
    *) echo "runner-sanitize: $ROWS: \"$players\" is not new, seasoned or both: $line" >&2; exit 2 ;;
  esac
  n=$((n + 1))
  for p in $set_players; do
    name="row$(printf %02d "$n")-$p-$mode"
    printf '%q ' "$p" "$mode" "$@" >"$WORK/$name.args"
    echo "$name" >>"$jobs_file"
  done
done <"$ROWS"

start=$(date +%s)
status=0
xargs -P "${VARO_JOBS:-$(nproc)}" -I{} bash -c 'run_one "$1"' _ {} <"$jobs_file" || status=1
runs=$(wc -l <"$jobs_file")
echo "runner-sanitize: $runs runs in $(( $(date +%s) - start )) s"
exit "$status"
