#!/bin/sh
# Builds one program and starts it in a window: zetstat (default), starduel or
# cometraiders; options after its name go to the program:
#   sh scripts/play.sh zetstat --lang en
# Installs only the Debian packages a program needs to be built and run, then
# builds only that program (a Release build without tests or benchmarks, in
# build-play/), showing its progress in one line; the compiler's output goes
# to build-play/build.log. The program runs in run/PROGRAM/; in the window
# PrintScreen saves pictures into the user's pictures folder (~/Pictures/PROGRAM),
# and zetstat keeps its archive in the user's data folder (~/.local/share/zetstat)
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
sh scripts/install-deps.sh run
mkdir -p build-play
sh scripts/build-quietly.sh "Building $PROGRAM (log in build-play/build.log):" build-play/build.log \
  sh -c 'cmake -S . -B build-play -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF &&
         cmake --build build-play -j "$(nproc)" --target "$1"' build "$PROGRAM"
mkdir -p "run/$PROGRAM"
cd "run/$PROGRAM"
exec "$ROOT/build-play/$PROGRAM/$PROGRAM" "$@"
