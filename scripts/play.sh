#!/bin/sh
# Builds one program and starts it in a window: zetstat (default), starduel or
# cometraiders; options after its name go to the program:
#   sh scripts/play.sh zetstat --lang en
# Only that program is built (a Release build without tests or benchmarks, in
# build-play/), with one line of progress; the first run takes a few minutes.
# The program runs in run/PROGRAM/, where PrintScreen leaves its pictures;
# zetstat keeps its archive in the user's data folder (~/.local/share/zetstat)
# unless run/zetstat/ holds one already.
set -e
usage="usage: sh scripts/play.sh [zetstat|starduel|cometraiders] [program options, e.g. --lang en, --help]"
PROGRAM=zetstat
case "${1:-}" in
  zetstat|starduel|cometraiders) PROGRAM=$1; shift ;;
  -h|--help) echo "$usage"; exit 0 ;;
  ""|-*) ;;
  *) echo "play.sh: unknown program '$1'; $usage" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
ROOT="$(pwd)"
sh scripts/install-deps.sh
log="$ROOT/build-play/build.log"
mkdir -p build-play
printf 'Building %s (the first time takes a few minutes; log in build-play/build.log) ... ' "$PROGRAM"
if ! { cmake -S . -B build-play -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF &&
       cmake --build build-play -j "$(nproc)" --target "$PROGRAM"; } >"$log" 2>&1; then
  echo "failed"
  tail -n 20 "$log" >&2
  exit 1
fi
echo "done"
mkdir -p "run/$PROGRAM"
cd "run/$PROGRAM"
exec "$ROOT/build-play/$PROGRAM/$PROGRAM" "$@"
