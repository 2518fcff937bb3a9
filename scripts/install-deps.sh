#!/bin/sh
# Installs the Debian packages the build and tests need, if any is missing
# (xvfb: the window tests start an X server of their own, xdotool types into it,
# openbox is the window manager some of them run under; scdoc builds the
# man pages; man-db, groff-base, desktop-file-utils and dpkg-dev check them,
# the desktop entries and the Debian package).
# Runs apt-get as root, through sudo otherwise. With the argument "hardening"
# also those of scripts/hardening.sh: clang with its sanitizer and libFuzzer
# run-time libraries, chattr and unshare for the tests of unwritable folders.
set -e
PACKAGES="cmake g++ make pkg-config libsdl2-dev libx11-dev libpng-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev console-setup-linux hershey-fonts-data xvfb xdotool openbox scdoc man-db groff-base desktop-file-utils dpkg-dev"
[ "${1:-}" = hardening ] && PACKAGES="$PACKAGES clang libclang-rt-14-dev e2fsprogs util-linux"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends $missing
