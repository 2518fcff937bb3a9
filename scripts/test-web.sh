#!/bin/sh
# Builds the site (scripts/web.sh --no-serve) and runs the browser tests in
# headless Chromium, comparing each page with the native programs in build/.
set -e
cd "$(dirname "$0")/.."
sh scripts/web.sh --no-serve
node --test platform/web/tests/browser_test.mjs
