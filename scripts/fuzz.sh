#!/bin/sh
# Runs fuzz targets of a build made with -DFUZZ=ON, each for SECONDS, two at a
# time. Each target starts from its seed corpus (fuzz/seeds/NAME) and keeps
# what it learns in BUILD/fuzz-corpus/NAME, so a later run goes on from there.
# An input that breaks a target is written to BUILD/fuzz-findings/NAME/ and the
# script ends with exit code 1, naming the command that replays it.
#
# usage: scripts/fuzz.sh BUILD SECONDS [TARGET...]   (default: every fuzz_* target)
set -eu
cd "$(dirname "$0")/.."
ROOT="$(pwd)"
BUILD="$1"
SECONDS_EACH="$2"
shift 2
case "$BUILD" in /*) ;; *) BUILD="$ROOT/$BUILD" ;; esac
TARGETS="$*"
if [ -z "$TARGETS" ]; then
  TARGETS=$(cd "$BUILD/fuzz" && ls fuzz_* 2>/dev/null | grep -v '\.' || true)
fi
[ -n "$TARGETS" ] || { echo "fuzz.sh: no fuzz targets in $BUILD/fuzz (configure with -DFUZZ=ON)" >&2; exit 2; }
JOBS="${FUZZ_JOBS:-2}"

run_one() { # target
  name="$1"
  corpus="$BUILD/fuzz-corpus/$name"
  findings="$BUILD/fuzz-findings/$name"
  mkdir -p "$corpus" "$findings"
  log="$BUILD/fuzz-findings/$name.log"
  inputs="$corpus $ROOT/fuzz/seeds/$name"
  [ -d "$ROOT/fuzz/regressions/$name" ] && inputs="$inputs $ROOT/fuzz/regressions/$name"
  # The first folder receives what the fuzzer finds new; the seeds stay as they are.
  if "$BUILD/fuzz/$name" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$findings/" $inputs >"$log" 2>&1; then
    echo "$name: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs in ${SECONDS_EACH} s, no failure"
    return 0
  fi
  echo "$name: FAILED; the log is $log"
  tail -n 40 "$log"
  for f in "$findings"/*; do
    [ -f "$f" ] && echo "  replay: $BUILD/fuzz/$name $f"
  done
  return 1
}

status=0
running=0
pids=""
for t in $TARGETS; do
  run_one "$t" &
  pids="$pids $!"
  running=$((running + 1))
  if [ "$running" -ge "$JOBS" ]; then
    for p in $pids; do wait "$p" || status=1; done
    pids=""
    running=0
  fi
done
for p in $pids; do wait "$p" || status=1; done
exit $status
