#!/bin/sh
# check-desktop.sh ENTRY PROGRAM CATEGORIES
# desktop-file-validate accepts the entry with no error and no warning (hints
# are allowed); it starts PROGRAM without a terminal, shows the icon named
# PROGRAM, and has the categories given.
set -u
entry=$1 program=$2 categories=$3
fail() { echo "FAIL ($entry): $*"; exit 1; }
out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $out"
echo "$out" | grep -E "error:|warning:" && fail "desktop-file-validate complains"
value() { sed -n "s/^$1=//p" "$entry"; }
[ "$(value Type)" = Application ] || fail "Type is not Application"
[ "$(value Exec | cut -d' ' -f1)" = "$program" ] || fail "Exec does not start $program: $(value Exec)"
[ "$(value Icon)" = "$program" ] || fail "Icon is not $program: $(value Icon)"
[ "$(value Terminal)" = false ] || fail "Terminal is not false"
[ "$(value Categories)" = "$categories" ] || fail "Categories are '$(value Categories)', expected '$categories'"
echo "ok: $entry"
