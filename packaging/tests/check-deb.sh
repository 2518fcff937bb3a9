#!/bin/sh
# check-deb.sh BUILD_DIR OUT_DIR
# Builds the Debian packages with cpack -G DEB into OUT_DIR and checks what a
# Debian packager checks:
# - one package per program: zetstat (section math), starduel and
#   cometraiders (section games), with the project's version, a maintainer
#   "Name <address>" (one contact: no comma in the name) and a description;
# - dependencies on the package of every shared library the programs need
#   (readelf's NEEDED, found by ldd and dpkg -S), none named twice;
# - together they hold exactly the files cmake --install puts under /usr, each
#   file in one package: the games in /usr/games, zetstat and zetstat-archive
#   in /usr/bin, each with its man page, desktop entry, PNG and SVG icons and
#   AppStream metadata that appstreamcli validate accepts;
# - /usr/share/doc/PACKAGE holds the machine-readable copyright file, the
#   changelog (changelog.gz, gzip -9n, its latest entry the package's version)
#   and the program's page with its pictures, and no developers' pages, build
#   instructions or licence file;
# - the programs are stripped (no .comment either) and linked with bind-now;
# - lintian --pedantic reports no error and no warning, and none of the
#   informational tags about hardening (fortified functions among them),
#   sections left in the programs, licence files or changelogs.
set -u
build=$1 out=$2
source=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "FAIL: $*"; exit 1; }
rm -rf "$out"
mkdir -p "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; fail "cpack failed"; }
version=$(sed -n 's/^project(dos_programs VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")

rm -rf "$out/root"
DESTDIR="$out/root" cmake --install "$build" --prefix /usr >"$out/install.log" 2>&1 || fail "cmake --install failed"
(cd "$out/root" && find . ! -type d | sed 's|^\./||' | sort) >"$out/install.list"
: >"$out/all.list"

for package in zetstat:math starduel:games cometraiders:games; do
  name=${package%:*} section=${package#*:}
  set -- "$out/${name}_${version}_"*.deb
  [ $# -eq 1 ] && [ -f "$1" ] || fail "cpack made no single package $name: $*"
  deb=$1
  field() { dpkg-deb --field "$deb" "$1"; }
  [ "$(field Package)" = "$name" ] || fail "$deb: Package is '$(field Package)'"
  [ "$(field Version)" = "$version" ] || fail "$name: Version is '$(field Version)', the project's is '$version'"
  field Maintainer | grep -qE '^[^<,]+ <[^>]+@[^>]+>$' || fail "$name: Maintainer is not one contact: '$(field Maintainer)'"
  [ "$(field Section)" = "$section" ] || fail "$name: Section is '$(field Section)', expected $section"
  [ -n "$(field Description)" ] || fail "$name: no Description"
  depends=$(field Depends)
  names=$(echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/[ (].*//')
  [ -z "$(echo "$names" | sort | uniq -d)" ] || fail "$name: Depends names a package twice: $depends"

  dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '/$' | sort >"$out/$name.list"
  cat "$out/$name.list" >>"$out/all.list"
  rm -rf "$out/$name"
  dpkg-deb --extract "$deb" "$out/$name"
  has() { grep -qx "$1" "$out/$name.list" || fail "$name lacks $1"; }

  if [ "$name" = zetstat ]; then
    commands="usr/bin/zetstat usr/bin/zetstat-archive"
    has usr/share/man/man1/zetstat.1.gz
    has usr/share/man/man1/zetstat-archive.1.gz
    grep -q '^usr/share/zetstat/.*STRINGHE\.ZET$' "$out/$name.list" || fail "zetstat lacks its resource files"
  else
    commands=usr/games/$name
    has "usr/share/man/man6/$name.6.gz"
  fi
  has "usr/share/applications/$name.desktop"
  for size in 48x48 64x64 128x128; do has "usr/share/icons/hicolor/$size/apps/$name.png"; done
  svg=usr/share/icons/hicolor/scalable/apps/$name.svg
  has "$svg"
  head -c 200 "$out/$name/$svg" | grep -q '^<svg xmlns="http://www.w3.org/2000/svg"' || fail "$svg is not an SVG picture"
  metainfo=$(grep "^usr/share/metainfo/.*\.$name\.metainfo\.xml$" "$out/$name.list") || fail "$name has no AppStream metadata"
  appstreamcli validate --no-net "$out/$name/$metainfo" >"$out/$name.appstream" 2>&1 ||
    { cat "$out/$name.appstream"; fail "appstreamcli does not accept $metainfo"; }
  grep -q "<launchable type=\"desktop-id\">$name.desktop</launchable>" "$out/$name/$metainfo" ||
    fail "$metainfo does not launch $name.desktop"
  grep -q '<screenshot' "$out/$name/$metainfo" || fail "$metainfo shows no screenshots"

  doc=usr/share/doc/$name
  has "$doc/copyright"
  has "$doc/changelog.gz"
  has "$doc/$name.md"
  head -n 1 "$out/$name/$doc/copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "$doc/copyright is not in the machine-readable format"
  for source_package in console-setup-linux hershey; do
    grep -qi "$source_package" "$out/$name/$doc/copyright" || fail "$doc/copyright does not name $source_package"
  done
  gzip -t "$out/$name/$doc/changelog.gz" || fail "$doc/changelog.gz is not a gzip file"
  gzip -dc "$out/$name/$doc/changelog.gz" | head -n 1 | grep -q "($version)" ||
    fail "the changelog's latest entry is not $version"
  for developer_page in README.md LICENSE hardening.md code-organisation.md performance.md platform.md; do
    grep -q "/$developer_page$" "$out/$name.list" && fail "$name holds $developer_page, which is not for its users"
  done
  grep -E "^$doc/" "$out/$name.list" | grep -vE "^$doc/(copyright|changelog\.gz|$name\.md|images/$name-[a-z0-9-]+\.png)$" &&
    fail "$doc holds more than the user's page, its pictures, the copyright and the changelog"
  for picture in $(grep -oE 'images/[^)" ]+\.png' "$out/$name/$doc/$name.md" | sort -u); do
    [ -f "$out/$name/$doc/$picture" ] || fail "$doc/$name.md shows $picture, which is not installed"
  done

  needed=""
  for command in $commands; do
    has "$command"
    binary=$out/$name/$command
    objdump -h "$binary" | grep -qE '\.debug_|\.comment' && fail "$command is not stripped"
    readelf -d "$binary" | grep -q 'BIND_NOW' || fail "$command is not linked with -z now"
    for soname in $(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
      path=$(ldd "$binary" | awk -v so="$soname" '$1 == so && $2 == "=>" { print $3 }')
      # With /lib a link to /usr/lib, dpkg knows a library under one of the two.
      owner=$(dpkg -S "$path" "/usr$path" "${path#/usr}" 2>/dev/null | head -n 1 | cut -d: -f1)
      [ -n "$owner" ] || fail "no installed package has $soname ('$path'), which $command needs"
      needed="$needed $owner"
    done
  done
  for dependency in $needed; do
    echo "$names" | grep -qx "$dependency" || fail "$name: Depends does not name $dependency: $depends"
  done
done
[ -z "$(sort "$out/all.list" | uniq -d)" ] || fail "files in two packages: $(sort "$out/all.list" | uniq -d)"
sort "$out/all.list" >"$out/package.list"
diff "$out/install.list" "$out/package.list" >"$out/diff" || { cat "$out/diff"; fail "the packages' files differ from those installed"; }

# lintian leaves scratch databases (mldbm-*) in /tmp whatever TMPDIR says;
# those its run made are removed.
ls -d /tmp/mldbm-* 2>/dev/null | sort >"$out/scratch.before"
lintian --pedantic --display-info --no-cfg "$out"/*.deb >"$out/lintian.log" 2>&1
ls -d /tmp/mldbm-* 2>/dev/null | sort | comm -13 "$out/scratch.before" - | while read -r scratch; do rm -f "$scratch"; done
grep -E '^[EW]: ' "$out/lintian.log" && fail "lintian reports errors or warnings (above)"
grep -E '^I: .*(hardening-|binary-has-unneeded-section|extra-license-file|no-changelog)' "$out/lintian.log" &&
  fail "lintian reports the programs' hardening or contents (above)"
echo "ok: $(cd "$out" && ls *.deb | tr '\n' ' ')"
