#!/bin/sh
# check-man.sh PAGE PROGRAM "EXIT CODES" "EXTRA SECTIONS" [no-adapters]
# Checks one built man page (roff, or gzipped roff):
# - man -l renders it with every groff warning on and none given, and groff
#   itself reads the source without warnings (plain ASCII, known macros);
# - lexgrog finds its NAME line, "PROGRAM - ...", as apropos/whatis need it;
# - its title is PROGRAM(SECTION), the section that of the file's name;
# - it has the sections NAME, SYNOPSIS, DESCRIPTION, OPTIONS, KEYS, FILES,
#   EXIT STATUS and SEE ALSO, and the extra ones named;
# - EXIT STATUS lists exactly the exit codes given, in that order;
# - OPTIONS describes every option and every --adapter name that
#   "PROGRAM --help" prints (no adapters for a command without a window,
#   given "no-adapters").
set -u
page=$1 program=$2 codes=$3 extra=$4 window=${5:-}
name=$(basename "$program")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL ($page): $*"; exit 1; }

case $page in
  *.gz) gzip -dc "$page" >"$tmp/page" || fail "not a gzip file" ;;
  *) cp "$page" "$tmp/page" ;;
esac
file=$(basename "${page%.gz}")
section=${file##*.}

MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings=w -l "$page" >"$tmp/out" 2>"$tmp/err" || fail "man -l failed: $(cat "$tmp/err")"
[ -s "$tmp/err" ] && fail "man -l warned: $(cat "$tmp/err")"
col -b <"$tmp/out" >"$tmp/text"
groff -man -t -ww -z -Tutf8 "$tmp/page" 2>"$tmp/err" || fail "groff failed"
[ -s "$tmp/err" ] && fail "groff warned: $(cat "$tmp/err")"

lexgrog "$page" >"$tmp/whatis" 2>&1 || fail "lexgrog finds no NAME line: $(cat "$tmp/whatis")"
grep -q ": \"$name - ." "$tmp/whatis" || fail "NAME line is not '$name - ...': $(cat "$tmp/whatis")"

title=$(echo "$name" | tr 'a-z' 'A-Z')
head -n 1 "$tmp/text" | grep -q "^$title($section)[[:space:]]" || fail "title is not $title($section): $(head -n 1 "$tmp/text")"

for heading in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES "EXIT STATUS" "SEE ALSO" $extra; do
  grep -qx "$heading" "$tmp/text" || fail "no section $heading"
done

# The text of one section: the lines after its heading up to the next heading.
section_text() { awk -v h="$1" '/^[A-Z]/ { on = ($0 == h); next } on' "$tmp/text"; }

listed=$(section_text "EXIT STATUS" | sed -n 's/^ \{7\}\([0-9][0-9]*\)$/\1/p' | tr '\n' ' ' | sed 's/ $//')
[ "$listed" = "$codes" ] || fail "EXIT STATUS lists '$listed', expected '$codes'"

section_text OPTIONS >"$tmp/options"
"$program" --help >"$tmp/help" 2>&1 || fail "$name --help failed"
options=$(grep -o -- '--[a-z][a-z-]*' "$tmp/help" | sort -u)
[ -n "$options" ] || fail "$name --help lists no options"
for option in $options; do
  grep -q "^ \{7\}$option\( \|$\)" "$tmp/options" || fail "OPTIONS does not describe $option (from --help)"
done
adapters=$(sed -n 's/.*--adapter \([a-z0-9|]*\)\].*/\1/p' "$tmp/help" | head -n 1 | tr '|' ' ')
if [ "$window" = no-adapters ]; then
  [ -z "$adapters" ] || fail "$name --help names adapters, but it has no window"
else
  [ -n "$adapters" ] || fail "no adapter names in the usage line of $name --help"
fi
for adapter in $adapters; do
  section_text OPTIONS | grep -qw -- "$adapter" || fail "OPTIONS does not name the adapter $adapter"
done
echo "ok: $page"
