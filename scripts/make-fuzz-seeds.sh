#!/bin/sh
# Writes the fuzz targets' seed corpora (fuzz/seeds/) from the delivered files
# of a build and from key scripts of the repository. The seeds are kept in the
# repository; run this again when a file layout or the delivered files change.
#
# usage: scripts/make-fuzz-seeds.sh [BUILD]   (default: build)
set -eu
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
FILES="$BUILD/zetstat/files"
[ -f "$FILES/STRINGHE.ZET" ] || { echo "make-fuzz-seeds.sh: build $BUILD first" >&2; exit 2; }
S=fuzz/seeds
rm -rf "$S"
mkdir -p "$S/fuzz_keyscript" "$S/fuzz_catalogue" "$S/fuzz_profile" "$S/fuzz_help" "$S/fuzz_number_checks" \
  "$S/fuzz_archive_list" "$S/fuzz_archive_load"

# --- key scripts ---------------------------------------------------------------
cp starduel/screenshots.keys "$S/fuzz_keyscript/starduel-screenshots"
printf 'F10 Right Enter # the analysis menu\nwait 500 shot a.png\nF1 PgDn PgUp F3 F3\n' > "$S/fuzz_keyscript/zetstat-menus"
printf '"Prova 1" Enter "3,5" Backspace "\\"x\\\\" "è" Esc\n' > "$S/fuzz_keyscript/typing"
printf 'down LShift a up LShift Ctrl-C Ctrl-Alt-Del down Up wait 3 up Up Down\nPause PrintScreen KP5 KP+ ScrollLock NumLock F12\n' > "$S/fuzz_keyscript/chords"
printf 'Enter down Space down Left wait 20000 up Left down Right wait 20000 up Right up Space wait 100\n' > "$S/fuzz_keyscript/cometraiders-play"

# --- catalogues: a flags byte (the identifier's length), the identifier, the file
printf '\007ZETS020' | cat - "$FILES/STRINGHE.ZET" > "$S/fuzz_catalogue/string"
printf '\007ZETI006' | cat - "$FILES/MESSAGIN.ZET" > "$S/fuzz_catalogue/information"
printf '\007ZETE020' | cat - "$FILES/MESSAGER.ZET" > "$S/fuzz_catalogue/error"
printf '\007ZETS011' | cat - "$FILES/en/STRINGHE.ZET" > "$S/fuzz_catalogue/string-en"
printf '\027ZETE013' > "$S/fuzz_catalogue/missing"

# --- profile and command file: flags, the profile's length (2 bytes), profile, command file
for lang in it en; do
  dir="$FILES"; [ "$lang" = en ] && dir="$FILES/en"
  size=$(wc -c < "$dir/PROFILO.ZET")
  printf "\\000\\$(printf '%03o' "$size")\\000" | cat - "$dir/PROFILO.ZET" "$dir/COMANDI.ZET" > "$S/fuzz_profile/$lang"
done
# The graphics setting 2 (CGA) in the first record.
printf '\000\034\000\001\000\002\000\201\000\000\000\000\000\003\000\002\000' > "$S/fuzz_profile/cga"
head -c 14 "$FILES/PROFILO.ZET" >> "$S/fuzz_profile/cga"
cat "$FILES/COMANDI.ZET" >> "$S/fuzz_profile/cga"

# --- help: setup (adapter, topic), the number of keys, the keys, the help file
# keys: 0 PgUp, 1 and 2 PgDn, 3 Enter, 4 x, 5 F1, 6 Home, 7 Esc
printf '\000\004\000\001\001\003' | cat - "$FILES/AIUTO.ZET" > "$S/fuzz_help/main-screen-vga"
printf '\023\012\001\001\001\001\001\001\001\001\001\001' | cat - "$FILES/AIUTO.ZET" > "$S/fuzz_help/last-page-hercules"
printf '\142\003\000\000\004' | cat - "$FILES/en/AIUTO.ZET" > "$S/fuzz_help/topic-sac-cga-en"

# --- typed numbers
for t in 3.5 -12 1e5 3/4 2147483647 2147483648 12345-6789 1e/2 " 7 " "-.5E-3"; do
  printf '%s' "$t" > "$S/fuzz_number_checks/$(printf '%s' "$t" | tr -c 'A-Za-z0-9.-' '_')"
done
# --- archives, written by the program itself: two samples, then a distribution,
# then two more samples (five records)
ZETSTAT="$(pwd)/$BUILD/zetstat/zetstat"
W=$(mktemp -d)
trap 'rm -rf "$W"' EXIT
cp "$FILES"/*.ZET "$W"/
DM="F10 Enter "
SAVE="${DM}Down Down Down Enter "
run() { # script
  printf '%s\n' "$1" > "$W/keys"
  (cd "$W" && "$ZETSTAT" --headless --keys keys >/dev/null 2>&1) || true
}
archive_seeds() { # name
  cp "$W/DATISTAT.ZET" "$S/fuzz_archive_list/$1"
  printf '\001' | cat - "$W/DATISTAT.ZET" > "$S/fuzz_archive_load/$1-into-1"
  printf '\022' | cat - "$W/DATISTAT.ZET" > "$S/fuzz_archive_load/$1-second-into-2"
  printf '\040' | cat - "$W/DATISTAT.ZET" > "$S/fuzz_archive_load/$1-third-into-0"
}
run "${DM}Enter Enter \"1.5\" Enter \"2\" Enter \"3/4\" Enter Enter \"x1\" Enter \"y\" Enter Enter ${SAVE}Enter \"uno\" Enter ${SAVE}Down Enter \"due\" Enter F3"
archive_seeds two-samples
run "${DM}Enter Down Enter \"10\" Enter \"rosso\" Enter \"30\" Enter Enter \"2\" Enter \"5\" Enter \"7\" Enter ${SAVE}\"classi\" Enter F3"
archive_seeds with-distribution
run "${DM}Enter Enter \"7\" Enter Enter \"8\" Enter \"9\" Enter Enter ${SAVE}Enter \"Alfa\" Enter ${SAVE}Down Enter \"alfa\" Enter F3"
archive_seeds five-records
: > "$S/fuzz_archive_list/empty"
head -c 1000 "$W/DATISTAT.ZET" > "$S/fuzz_archive_list/cut-short"
ls -l "$S"/fuzz_archive_list
