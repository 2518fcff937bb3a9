#!/bin/sh
# Builds a man page from its scdoc source: build-man.sh SCDOC SOURCE OUTPUT
# writes OUTPUT (roff) and OUTPUT.gz (gzip -9n, as Debian installs man pages).
# The page's date is that of the source's last commit, or its modification
# time outside a git work tree, so that the same source gives the same page.
set -e
scdoc=$1 source=$2 output=$3
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$(dirname "$source")" log -1 --format=%ct -- "$(basename "$source")" 2>/dev/null || true)
  [ -n "$SOURCE_DATE_EPOCH" ] || SOURCE_DATE_EPOCH=$(stat -c %Y "$source")
  export SOURCE_DATE_EPOCH
fi
"$scdoc" <"$source" >"$output.tmp"
mv "$output.tmp" "$output"
gzip -9n -c "$output" >"$output.gz.tmp"
mv "$output.gz.tmp" "$output.gz"
