#!/bin/sh
# Installs what the browser build and its tests need, if any is missing: from
# Debian em++ (emscripten, whose JavaScript optimizer needs node-acorn),
# Chromium for the browser tests, Node.js and npm; from the npm registry the
# test driver puppeteer-core, at the version platform/web/tests/package-lock.json
# pins, into build-web/test-driver/.
# Runs apt-get as root, through sudo otherwise.
set -e
cd "$(dirname "$0")/.."
PACKAGES="emscripten node-acorn chromium python3"
command -v node >/dev/null 2>&1 || PACKAGES="$PACKAGES nodejs"
command -v npm >/dev/null 2>&1 || PACKAGES="$PACKAGES npm"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends $missing
fi

driver=build-web/test-driver
mkdir -p "$driver"
if ! cmp -s platform/web/tests/package-lock.json "$driver/package-lock.json" || [ ! -d "$driver/node_modules" ]; then
  cp platform/web/tests/package.json platform/web/tests/package-lock.json "$driver/"
  (cd "$driver" && npm ci --no-audit --no-fund --loglevel=error)
fi
