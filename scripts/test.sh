#!/bin/sh
# Builds everything and runs every test: the native build's, then the
# browser build's in headless Chromium.
set -e
cd "$(dirname "$0")/.."
sh scripts/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
sh scripts/test-web.sh
