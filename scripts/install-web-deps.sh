#!/bin/sh
# Installs what the browser build and its tests need, if any is missing: from
# Debian em++ (emscripten, whose JavaScript optimizer needs node-acorn),
# Chromium for the browser tests, Node.js and npm; from the npm registry the
# test driver puppeteer-core, at the version platform/web/tests/package-lock.json
# pins, into build-web/test-driver/.
# The Debian packages come through scripts/install-deps.sh.
set -e
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh web

driver=build-web/test-driver
mkdir -p "$driver"
if ! cmp -s platform/web/tests/package-lock.json "$driver/package-lock.json" || [ ! -d "$driver/node_modules" ]; then
  cp platform/web/tests/package.json platform/web/tests/package-lock.json "$driver/"
  (cd "$driver" && npm ci --no-audit --no-fund --loglevel=error)
fi
