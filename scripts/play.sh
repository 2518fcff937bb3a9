#!/bin/sh
# Builds and starts a program in a window: zetstat (default), starduel or cometraiders.
# The program runs in run/PROGRAM/, which holds its delivered files; files that
# are already there (above all zetstat's archive) are never overwritten.
set -e
PROGRAM="${1:-${PROGRAM:-zetstat}}"
[ $# -gt 0 ] && shift
case "$PROGRAM" in
  zetstat|starduel|cometraiders) ;;
  *) echo "usage: scripts/play.sh [zetstat|starduel|cometraiders] [options]" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
ROOT="$(pwd)"
sh scripts/build.sh
mkdir -p "run/$PROGRAM"
if [ -d "build/$PROGRAM/files" ]; then
  cp -rn "build/$PROGRAM/files/." "run/$PROGRAM/"
fi
cd "run/$PROGRAM"
exec "$ROOT/build/$PROGRAM/$PROGRAM" "$@"
