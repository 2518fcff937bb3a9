#!/bin/sh
# Installs the Debian packages that one use of the project needs, if any is
# missing:
#   sh scripts/install-deps.sh run        build and run a program (scripts/play.sh)
#   sh scripts/install-deps.sh install    that, and scdoc for the man pages (scripts/install.sh)
#   sh scripts/install-deps.sh [test]     build everything and run every test (the default)
#   sh scripts/install-deps.sh hardening  that, and what scripts/hardening.sh needs
#   sh scripts/install-deps.sh web        the browser build and its tests (scripts/install-web-deps.sh)
# The tests need GoogleTest and Google Benchmark; xvfb, xdotool and openbox
# for the window tests (their own X server, keys typed into it, the window
# manager some of them run under); man-db, groff-base,
# desktop-file-utils, dpkg-dev, lintian and appstream to check the man pages,
# desktop entries, metadata and Debian packages. The hardening run adds clang
# with its sanitizer and libFuzzer run-time libraries, chattr and unshare. The
# browser build needs em++ (emscripten, whose JavaScript optimizer needs
# node-acorn), its tests Chromium, Python's web server, Node.js and npm.
#
# A package counts as installed whatever its trigger state ("install ok
# triggers-pending"). When something must be installed and another package
# manager holds the lock, the script waits for it, saying so in one line.
# Runs apt-get as root, through sudo otherwise.
set -e
RUN="cmake g++ make pkg-config libsdl2-dev libx11-dev libpng-dev zlib1g-dev console-setup-linux hershey-fonts-data"
TEST="$RUN scdoc libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool openbox man-db groff-base desktop-file-utils dpkg-dev lintian appstream"
case "${1:-test}" in
  run) PACKAGES=$RUN ;;
  install) PACKAGES="$RUN scdoc" ;;
  test) PACKAGES=$TEST ;;
  hardening) PACKAGES="$TEST clang libclang-rt-14-dev e2fsprogs util-linux" ;;
  web)
    PACKAGES="emscripten node-acorn chromium python3"
    # A Node.js already on the PATH (Debian's or another) will do.
    command -v node >/dev/null 2>&1 || PACKAGES="$PACKAGES nodejs"
    command -v npm >/dev/null 2>&1 || PACKAGES="$PACKAGES npm"
    ;;
  *) echo "usage: sh scripts/install-deps.sh [run|install|test|hardening|web]" >&2; exit 2 ;;
esac

# installed PACKAGE: its files are unpacked and configured (pending triggers
# do not matter to a build).
installed() {
  case "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" in
    *" ok installed" | *" ok triggers-pending" | *" ok triggers-awaited") return 0 ;;
    *) return 1 ;;
  esac
}
missing=""
for p in $PACKAGES; do
  installed "$p" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

# The locks apt and dpkg take (POSIX locks, listed by inode in /proc/locks).
LOCKS=${PACKAGE_LOCKS:-"/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock"}
lock_holder() {
  for lock in $LOCKS; do
    inode=$(stat -c %i "$lock" 2>/dev/null) || continue
    holder=$(awk -v inode="$inode" '$2 != "->" { n = split($6, id, ":"); if (id[n] == inode) { print $5; exit } }' /proc/locks)
    [ -n "$holder" ] && { echo "$holder"; return 0; }
  done
  return 1
}
if holder=$(lock_holder); then
  echo "Waiting for another package manager (process $holder) to release the package lock ..."
  while lock_holder >/dev/null; do sleep 2; done
fi

echo "Installing:$missing"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
# Should another package manager start in between, apt waits for it.
$SUDO apt-get -o DPkg::Lock::Timeout=3600 update -qq
$SUDO apt-get -o DPkg::Lock::Timeout=3600 install -y -qq --no-install-recommends $missing
