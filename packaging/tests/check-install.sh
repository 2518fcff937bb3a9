#!/bin/sh
# check-install.sh BUILD_DIR PREFIX
# Installs the build, stripped as scripts/install.sh installs it, into an empty
# PREFIX with cmake --install --strip and checks what a Debian user expects
# there:
# - zetstat and zetstat-archive in bin/, the games in games/, executable and
#   stripped, and zetstat's resource files under share/zetstat/;
# - the gzipped man pages in share/man/man1 and man6, each
#   rendering with man -l;
# - a desktop entry per program in share/applications whose Exec names an
#   installed program and whose Icon is installed at every size and as SVG,
#   and the program's AppStream metadata in share/metainfo;
# - the icons in share/icons/hicolor/SIZExSIZE/apps, PNG files of that size;
# - share/doc/PROGRAM: the program's page from docs/ with every picture it
#   shows, the copyright file and the changelog;
# - the installed zetstat works from an empty folder.
set -u
build=$1 prefix=$2
source=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "FAIL: $*"; exit 1; }
rm -rf "$prefix"
cmake --install "$build" --strip --prefix "$prefix" >"$prefix.log" 2>&1 || { cat "$prefix.log"; fail "cmake --install failed"; }

# png_size FILE: "WIDTH HEIGHT" from the IHDR chunk, empty when not a PNG.
png_size() {
  [ "$(od -An -tx1 -N8 "$1" | tr -d ' \n')" = 89504e470d0a1a0a ] || return 0
  od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }'
}

for program in zetstat:bin:1 starduel:games:6 cometraiders:games:6; do
  name=${program%%:*} section=${program##*:} dir=${program#*:}
  dir=${dir%:*}
  [ -x "$prefix/$dir/$name" ] || fail "$dir/$name missing or not executable"
  objdump -h "$prefix/$dir/$name" | grep -qE '\.debug_|\.comment' && fail "$dir/$name is not stripped"
  page=$prefix/share/man/man$section/$name.$section.gz
  [ -f "$page" ] || fail "man page $page missing (is scdoc installed?)"
  gzip -t "$page" || fail "$page is not a gzip file"
  MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q "^ *$name - " || fail "$page does not render its NAME line"
  entry=$prefix/share/applications/$name.desktop
  [ -f "$entry" ] || fail "desktop entry $entry missing"
  exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  [ -x "$prefix/$dir/$exec" ] || fail "$entry starts '$exec', which is not installed in $dir/"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  for size in 48 64 128; do
    file=$prefix/share/icons/hicolor/${size}x$size/apps/$icon.png
    [ -f "$file" ] || fail "icon $file missing"
    [ "$(png_size "$file")" = "$size $size" ] || fail "$file is not a $size x $size PNG: '$(png_size "$file")'"
  done
  [ -s "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "scalable icon $icon.svg missing"
  ls "$prefix"/share/metainfo/*."$name".metainfo.xml >/dev/null 2>&1 || fail "no AppStream metadata for $name"
  doc=$prefix/share/doc/$name
  for file in "$name.md" copyright changelog.gz; do
    [ -s "$doc/$file" ] || fail "$doc/$file missing"
  done
  cmp -s "$source/docs/$name.md" "$doc/$name.md" || fail "share/doc/$name/$name.md differs from docs/$name.md"
  shown=0
  for target in $(grep -oE '\]\([^) ]+\)|src="[^"]+"' "$doc/$name.md" | sed -E 's/^\]\(//; s/\)$//; s/^src="//; s/"$//' | grep -v '://'); do
    [ -e "$doc/$target" ] || fail "$name.md shows $target, which is not installed"
    shown=$((shown + 1))
  done
  [ "$shown" -gt 0 ] || fail "the installed $name.md shows no pictures at all"
done
# zetstat-archive, the command beside zetstat, with its man page.
[ -x "$prefix/bin/zetstat-archive" ] || fail "bin/zetstat-archive missing or not executable"
objdump -h "$prefix/bin/zetstat-archive" | grep -qE '\.debug_|\.comment' && fail "bin/zetstat-archive is not stripped"
page=$prefix/share/man/man1/zetstat-archive.1.gz
[ -f "$page" ] || fail "man page $page missing (is scdoc installed?)"
MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q "^ *zetstat-archive - " || fail "$page does not render its NAME line"
for language in it en; do
  for file in STRINGHE MESSAGIN MESSAGER COMANDI PROFILO AIUTO; do
    [ -f "$prefix/share/zetstat/$language/$file.ZET" ] || fail "share/zetstat/$language/$file.ZET missing"
  done
done

# The installed zetstat from an empty folder: it types, saves and loads, the
# archive is the user's own, and --lang en speaks English.
run=$(mktemp -d)
(
  cd "$run"
  export XDG_DATA_HOME="$run/data"
  printf '%s' 'F10 Enter Enter Enter "7" Enter "8" Enter Enter Enter F10 Enter Down Down Down Enter "prova" Enter F10 Enter Down Down Down Down Enter Enter F10 Enter Down Enter "1" Enter' >keys
  "$prefix/bin/zetstat" --headless --keys keys --trace trace >/dev/null 2>&1 || [ $? -eq 3 ] || exit 1
  [ -s data/zetstat/DATISTAT.ZET ] || { echo "no archive in the user's data folder"; exit 1; }
  [ ! -e DATISTAT.ZET ] || { echo "an archive was made in the current folder"; exit 1; }
  grep -q '"STATISTICA"' trace || { echo "no Italian title"; exit 1; }
  grep -q 'prova"$' trace || { echo "the saved record was not listed when loading"; exit 1; }
  printf '%s' 'F1' >keys
  "$prefix/bin/zetstat" --headless --lang en --keys keys --trace trace >/dev/null 2>&1 || [ $? -eq 3 ] || exit 1
  grep -q '"STATISTICS"' trace || { echo "--lang en: no English title"; exit 1; }
  grep -q 'F3 = Exit' trace || { echo "--lang en: the help bar is not English"; exit 1; }
) || { rm -rf "$run"; fail "the installed zetstat does not work from an empty folder"; }
rm -rf "$run"

[ -e "$prefix/share/doc/dos-programs" ] && fail "share/doc/dos-programs is still installed"
echo "ok: install into $prefix"
