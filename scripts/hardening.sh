#!/bin/sh
# The hardening run (docs/hardening.md): everything built with clang,
# AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer's coverage in
# build-hardening/, its tests, each fuzz target for a bounded time, and the key
# storms of the three programs. Any finding stops the run with exit code 1.
#
# Lengths and seeds (environment): FUZZ_SECONDS (60 a target), DUEL_MINUTES
# (30 of virtual time), RAIDERS_MINUTES (20), ZETSTAT_KEYS (100000),
# STORM_SEED (1), ARCHIVE_RACE_ROUNDS (30, the archive's injected races).
set -eu
cd "$(dirname "$0")/.."
FUZZ_SECONDS="${FUZZ_SECONDS:-60}"
DUEL_MINUTES="${DUEL_MINUTES:-30}"
RAIDERS_MINUTES="${RAIDERS_MINUTES:-20}"
ZETSTAT_KEYS="${ZETSTAT_KEYS:-100000}"
STORM_SEED="${STORM_SEED:-1}"
B=build-hardening
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

step() { echo "== $1 ($(date +%H:%M:%S))"; }

sh scripts/install-deps.sh hardening
step "sanitizer and fuzzer build"
CC=clang CXX=clang++ cmake -S . -B $B -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON -DFUZZ=ON \
  -DBUILD_BENCHMARKS=OFF -DWARNINGS_AS_ERRORS="${WARNINGS_AS_ERRORS:-OFF}" >/dev/null
cmake --build $B -j "$(nproc)"

step "tests of the sanitizer build"
# The injected races of the archive run longer here (docs/hardening.md).
ARCHIVE_RACE_ROUNDS="${ARCHIVE_RACE_ROUNDS:-30}" ctest --test-dir $B --output-on-failure -j "$(nproc)"

step "fuzzing, $FUZZ_SECONDS s a target"
sh scripts/fuzz.sh $B "$FUZZ_SECONDS"

step "key storms, seed $STORM_SEED"
mkdir -p $B/storms
( cd $B/storms && ../starduel/tests/starduel_storm --seed "$STORM_SEED" --minutes "$DUEL_MINUTES" \
    --keys starduel.keys --shot starduel-failure.png --timeout 900 >starduel.log 2>&1 ) &
duel=$!
( cd $B/storms && ../cometraiders/tests/cometraiders_storm --seed "$STORM_SEED" --minutes "$RAIDERS_MINUTES" \
    --keys cometraiders.keys --shot cometraiders-failure.png --timeout 900 >cometraiders.log 2>&1 ) &
raiders=$!
status=0
wait $duel || status=1
wait $raiders || status=1
( cd $B/storms && timeout 900 ../zetstat/tests/zetstat_storm --seed "$STORM_SEED" --keys "$ZETSTAT_KEYS" \
    --folder "$(pwd)/zetstat-folder" --failed zetstat-failed.keys >zetstat.log 2>&1 ) || status=1
cat $B/storms/starduel.log $B/storms/cometraiders.log $B/storms/zetstat.log
[ $status -eq 0 ] || { echo "a key storm FAILED; its keys and picture are in $B/storms/"; exit 1; }
step "hardening passed"
