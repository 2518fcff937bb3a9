#!/bin/sh
# Builds the three programs for a web browser and writes the site to
# build-web/site/, then serves it on http://127.0.0.1:8080/ until stopped.
#   sh scripts/web.sh [--no-serve]
# --no-serve only builds. The build's tools that run at build time (font
# tables, zetstat's resource files) are built natively in build/.
set -e
cd "$(dirname "$0")/.."
serve=yes
case "${1:-}" in
  --no-serve) serve=no ;;
  "") ;;
  *) echo "usage: sh scripts/web.sh [--no-serve]" >&2; exit 2 ;;
esac
sh scripts/install-deps.sh
sh scripts/install-web-deps.sh

[ -f build/CMakeCache.txt ] ||
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWARNINGS_AS_ERRORS="${WARNINGS_AS_ERRORS:-OFF}" >/dev/null
cmake --build build -j "$(nproc)" --target fontgen zetfiles

# em++'s JavaScript optimizer needs acorn, which Debian keeps here.
export NODE_PATH=/usr/share/nodejs
[ -f build-web/CMakeCache.txt ] ||
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=MinSizeRel -DNATIVE_TOOLS_DIR="$PWD/build" \
    -DWARNINGS_AS_ERRORS="${WARNINGS_AS_ERRORS:-OFF}" \
    -DCMAKE_CXX_FLAGS=-fexceptions -DCMAKE_EXE_LINKER_FLAGS=-fexceptions >/dev/null
cmake --build build-web -j "$(nproc)" --target site
echo "The site is in build-web/site/"

[ "$serve" = yes ] || exit 0
echo "Serving it on http://127.0.0.1:8080/ (Ctrl-C stops)"
exec python3 -m http.server 8080 --bind 127.0.0.1 --directory build-web/site
