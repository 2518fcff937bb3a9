#!/bin/sh
# check-deb.sh BUILD_DIR OUT_DIR
# Builds the Debian package with cpack -G DEB into OUT_DIR and checks it:
# - its control fields: name dos-programs, the project's version, a
#   maintainer "Name <address>", a Section, a Description, and dependencies
#   on SDL2, libpng and on the package of every shared library the packaged
#   programs need (readelf's NEEDED, found by ldd and dpkg -S), none named twice;
# - its files are exactly those that cmake --install puts under /usr, among
#   them the programs, the man pages, desktop entries, icons, zetstat's
#   resource files and the documentation with its copyright file;
# - the programs in it are stripped of their debugging sections.
set -u
build=$1 out=$2
fail() { echo "FAIL: $*"; exit 1; }
rm -rf "$out"
mkdir -p "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; fail "cpack failed"; }
set -- "$out"/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "cpack made no single .deb: $*"
deb=$1
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = dos-programs ] || fail "Package is '$(field Package)'"
version=$(sed -n 's/^project(dos_programs VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the project's is '$version'"
field Maintainer | grep -qE '^[^<]+ <[^>]+@[^>]+>$' || fail "Maintainer is '$(field Maintainer)'"
[ -n "$(field Section)" ] || fail "no Section"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
names=$(echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/[ (].*//')
[ -z "$(echo "$names" | sort | uniq -d)" ] || fail "Depends names a package twice: $depends"

dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '/$' | sort >"$out/package.list"
rm -rf "$out/root"
DESTDIR="$out/root" cmake --install "$build" --prefix /usr >"$out/install.log" 2>&1 || fail "cmake --install failed"
(cd "$out/root" && find . ! -type d | sed 's|^\./||' | sort) >"$out/install.list"
diff "$out/install.list" "$out/package.list" >"$out/diff" || { cat "$out/diff"; fail "the package's files differ from those installed"; }
for file in usr/bin/zetstat usr/bin/starduel usr/bin/cometraiders \
    usr/share/man/man1/zetstat.1.gz usr/share/man/man6/starduel.6.gz usr/share/man/man6/cometraiders.6.gz \
    usr/share/applications/zetstat.desktop usr/share/applications/starduel.desktop \
    usr/share/applications/cometraiders.desktop usr/share/icons/hicolor/48x48/apps/zetstat.png \
    usr/share/icons/hicolor/128x128/apps/cometraiders.png usr/share/doc/dos-programs/copyright \
    usr/share/doc/dos-programs/README.md usr/share/doc/dos-programs/docs/images/starduel-title.png; do
  grep -qx "$file" "$out/package.list" || fail "the package lacks $file"
done
grep -q '^usr/share/zetstat/.*STRINGHE\.ZET$' "$out/package.list" || fail "the package lacks zetstat's resource files"

rm -rf "$out/unpacked"
dpkg-deb --extract "$deb" "$out/unpacked"
needed=libsdl2-2.0-0\ libpng16-16
for program in zetstat starduel cometraiders; do
  binary=$out/unpacked/usr/bin/$program
  objdump -h "$binary" | grep -q '\.debug_' && fail "usr/bin/$program is not stripped"
  for soname in $(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    path=$(ldd "$binary" | awk -v so="$soname" '$1 == so && $2 == "=>" { print $3 }')
    # With /lib a link to /usr/lib, dpkg knows a library under one of the two.
    owner=$(dpkg -S "$path" "/usr$path" "${path#/usr}" 2>/dev/null | head -n 1 | cut -d: -f1)
    [ -n "$owner" ] || fail "no installed package has $soname ('$path'), which usr/bin/$program needs"
    needed="$needed $owner"
  done
done
for package in $needed; do
  echo "$names" | grep -qx "$package" || fail "Depends does not name $package: $depends"
done
echo "ok: $(basename "$deb")"
