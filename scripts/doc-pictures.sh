#!/bin/sh
# Takes the pictures of the documentation anew from the programs as they are
# today, headless: every docs/pictures/zetstat-NAME.keys on each adapter its
# page shows (docs/images/zetstat-NAME-ADAPTER.png), and the games' own
# screenshot scripts. Run it after a change that shows on screen, look at
# every picture, then commit them.
#   sh scripts/doc-pictures.sh [BUILD_DIR]
set -e
cd "$(dirname "$0")/.."
build=${1:-build}
sh scripts/install-deps.sh
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target zetstat zetstat_files starduel cometraiders >/dev/null
root=$(pwd)
zetstat=$root/$build/zetstat/zetstat
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The adapters each picture is shown on.
adapters() {
  case $1 in
    help|pie|bar|regression) echo vga ega cga hercules ;;
    strips|distribution|save) echo vga cga ;;
    *) echo vga ;;
  esac
}

for keys in docs/pictures/zetstat-*.keys; do
  name=$(basename "$keys" .keys)
  name=${name#zetstat-}
  for adapter in $(adapters "$name"); do
    rm -rf "$work/run" && mkdir "$work/run"
    cp "$root/$build/zetstat/files/"*.ZET "$work/run/"
    # The error screen is shown after a save into a folder in the archive's place.
    [ "$name" = fatal-error ] && rm "$work/run/DATISTAT.ZET" && mkdir "$work/run/DATISTAT.ZET"
    out=docs/images/zetstat-$name.png
    [ "$name" = fatal-error ] || out=docs/images/zetstat-$name-$adapter.png
    (cd "$work/run" && "$zetstat" --headless --adapter "$adapter" --keys "$root/$keys" \
      --screenshot "$root/$out" >/dev/null 2>&1) || true
    echo "$out"
  done
done

"$build/starduel/starduel" --headless --keys starduel/screenshots.keys >/dev/null 2>&1 || true
echo "docs/images/starduel-*.png"
if [ -f cometraiders/screenshots.keys ]; then
  "$build/cometraiders/cometraiders" --headless --keys cometraiders/screenshots.keys >/dev/null 2>&1 || true
  echo "docs/images/cometraiders-*.png"
fi
