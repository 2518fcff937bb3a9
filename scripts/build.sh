#!/bin/sh
# Configures and builds everything in build/: the Release build, the one the
# run command, the install and the Debian package use, so that the tests and
# continuous integration check what users run. WARNINGS_AS_ERRORS=ON in the
# environment (as continuous integration sets it) stops the build at any
# compiler warning.
set -e
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DWARNINGS_AS_ERRORS="${WARNINGS_AS_ERRORS:-OFF}" >/dev/null
cmake --build build -j "$(nproc)"
