#!/bin/sh
# check-build-quietly.sh
# scripts/build-quietly.sh shows a build's percentages on one line that it
# rewrites, keeps the whole output in its log, ends the line with "done" on
# success, and on failure says "failed", shows the log's end and fails.
set -u
script=$(cd "$(dirname "$0")/.." && pwd)/build-quietly.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

sh "$script" "Building:" "$work/log" sh -c 'echo "[  5%] one"; echo "compiler chatter"; echo "[100%] two"' \
  >"$work/out" 2>"$work/err" || fail "a build that succeeds fails: $(cat "$work/err")"
[ "$(tr '\r' '\n' <"$work/out")" = "$(printf 'Building:   0%%\nBuilding:   5%%\nBuilding: 100%%\nBuilding: done')" ] ||
  fail "the progress line is '$(tr '\r' '|' <"$work/out")'"
grep -q "compiler chatter" "$work/log" || fail "the log lacks the build's output"
[ ! -s "$work/err" ] || fail "a build that succeeds says: $(cat "$work/err")"

sh "$script" "Building:" "$work/log" sh -c 'echo "[ 10%] one"; echo "error: no such file"; exit 2' \
  >"$work/out" 2>"$work/err" && fail "a build that fails succeeds"
tr '\r' '\n' <"$work/out" | tail -n 1 | grep -q "failed$" || fail "a failed build does not say so: $(cat "$work/out")"
grep -q "error: no such file" "$work/err" || fail "a failed build does not show its log's end"
# The line follows the build as it goes, not when it ends.
sh "$script" "Building:" "$work/log" sh -c 'echo "[ 42%] one"; sleep 3' >"$work/out" 2>&1 &
sleep 1.5
grep -q "42%" "$work/out" || fail "the progress shows only at the end: '$(tr '\r' '|' <"$work/out")'"
wait
echo "ok: build-quietly.sh"
