#!/bin/sh
# Builds the programs for use (Release, in build-install/) and installs them,
# stripped, with their man pages, resource files, desktop entries and icons:
#   sh scripts/install.sh [PREFIX]      (default ~/.local)
# Works on a fresh clone whatever was built before. The games go to
# PREFIX/games under /usr and /usr/local, where Debian's PATH has that folder,
# and to PREFIX/bin under any other prefix. Installing where the user cannot
# write goes through sudo.
set -e
case "${1:-}" in
  -h|--help) echo "usage: sh scripts/install.sh [PREFIX]   (default ~/.local)"; exit 0 ;;
esac
PREFIX=${1:-$HOME/.local}
case "$PREFIX" in
  /*) ;;
  *) PREFIX="$(pwd)/$PREFIX" ;;
esac
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh install
case "$PREFIX" in
  /usr | /usr/ | /usr/local | /usr/local/) GAMES=games ;;
  *) GAMES=bin ;;
esac
mkdir -p build-install
sh scripts/build-quietly.sh "Building (log in build-install/build.log):" build-install/build.log \
  sh -c 'cmake -S . -B build-install -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF \
           -DINSTALL_GAMESDIR="$1" && cmake --build build-install -j "$(nproc)"' build "$GAMES"
SUDO=""
parent=$PREFIX
while [ ! -d "$parent" ]; do parent=$(dirname "$parent"); done
[ -w "$parent" ] || [ "$(id -u)" -eq 0 ] || SUDO=sudo
$SUDO cmake --install build-install --strip --prefix "$PREFIX" >build-install/install.log
echo "Installed into $PREFIX (the list: build-install/install_manifest.txt)"
