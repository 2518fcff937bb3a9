#!/bin/sh
# check-deb.sh BUILD_DIR OUT_DIR
# Builds the Debian package with cpack -G DEB into OUT_DIR and checks it:
# - its control fields: name dos-programs, the project's version, a
#   maintainer "Name <address>", a section, a description, and dependencies
#   on the SDL2, libpng and zlib libraries;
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
for library in libsdl2-2.0-0 libpng16-16 zlib1g; do
  echo "$depends" | grep -qE "(^|, )$library( |,|$)" || fail "Depends does not name $library: $depends"
done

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
for program in zetstat starduel cometraiders; do
  objdump -h "$out/unpacked/usr/bin/$program" | grep -q '\.debug_' && fail "usr/bin/$program is not stripped"
done
echo "ok: $(basename "$deb")"
