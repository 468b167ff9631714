#!/usr/bin/env bash
# Builds the fuzz targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer,
# libFuzzer) into build-fuzz/ (or $VARO_FUZZ_BUILD_DIR) and runs each over its
# corpus for a fixed time. A crash, sanitizer report, failed oracle, timeout or
# oversized allocation fails the run; the input is kept under
# <build>/fuzz-crashes/. The corpora grow in <build>/fuzz-corpus/ from run to run.
#
#   scripts/fuzz.sh                       every target, 10 minutes each
#   scripts/fuzz.sh --seconds 45          every target, 45 s each (CI)
#   scripts/fuzz.sh fuzz_bundle ...       only the named targets
#   scripts/fuzz.sh --build-only          build, run nothing
#
# Targets run side by side, $VARO_JOBS at a time (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH=600
BUILD_ONLY=0
TARGETS=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) SECONDS_EACH="$2"; shift 2 ;;
    --build-only) BUILD_ONLY=1; shift ;;
    -h|--help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) TARGETS+=("$1"); shift ;;
  esac
done

BUILD_DIR="${VARO_FUZZ_BUILD_DIR:-build-fuzz}"
JOBS="${VARO_JOBS:-$(nproc)}"

scripts/install-deps.sh --fuzz
CC=clang-14 CXX=clang++-14 cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVARO_BUILD_FUZZ=ON -DVARO_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" --parallel "$JOBS"
[ "$BUILD_ONLY" -eq 1 ] && exit 0

if [ ${#TARGETS[@]} -eq 0 ]; then
  for bin in "$BUILD_DIR"/fuzz/fuzz_*; do TARGETS+=("$(basename "$bin")"); done
fi

LOGS="$BUILD_DIR/fuzz-logs"
mkdir -p "$LOGS" "$BUILD_DIR/fuzz-crashes"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

run_one() {
  local t="$1" bin="$BUILD_DIR/fuzz/$1" corpus="$BUILD_DIR/fuzz-corpus/$1"
  mkdir -p "$corpus"
  VARO_FUZZ_MAKE_SEEDS="$corpus" "$bin" >/dev/null 2>&1
  if "$bin" "$corpus" -dict="fuzz/dict/$t.dict" -max_total_time="$SECONDS_EACH" -timeout=10 \
       -rss_limit_mb=2048 -malloc_limit_mb=512 -max_len=65536 -print_final_stats=1 \
       -artifact_prefix="$BUILD_DIR/fuzz-crashes/$t-" >"$LOGS/$t.log" 2>&1; then
    echo "fuzz: $t passed ($(grep -a -o 'stat::number_of_executed_units: *[0-9]*' "$LOGS/$t.log" | grep -o '[0-9]*$') runs)"
  else
    echo "fuzz: $t FAILED (log: $LOGS/$t.log)"
    tail -n 40 "$LOGS/$t.log"
    return 1
  fi
}
export -f run_one
export BUILD_DIR SECONDS_EACH LOGS

printf '%s\n' "${TARGETS[@]}" | xargs -P "$JOBS" -I{} bash -c 'run_one "$@"' _ {}
