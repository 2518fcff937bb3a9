#!/bin/sh
# check-install-deps.sh
# Runs scripts/install-deps.sh against stand-ins for dpkg-query, apt-get and
# sudo (a folder first on PATH) and checks that:
# - packages whose state is "install ok installed" or "install ok
#   triggers-pending" count as installed: nothing is installed, nothing said;
# - "run" asks only for what a program needs to be built and run (no test
#   tools), "test" for those as well;
# - while another process holds the package lock the script says so in one
#   line and waits, and installs only once the lock is free.
set -u
script=$(cd "$(dirname "$0")/.." && pwd)/install-deps.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
mkdir "$work/bin"
# dpkg-query -W -f=... PACKAGE: the state listed in $work/states, else not installed.
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
for last; do :; done
state=$(sed -n "s/^$last=//p" "$STUB_DIR/states")
[ -n "$state" ] || { echo "dpkg-query: no packages found matching $last" >&2; exit 1; }
printf '%s' "$state"
STUB
# apt-get: notes its arguments, and whether the lock holder was still running.
cat >"$work/bin/apt-get" <<'STUB'
#!/bin/sh
echo "$*" >>"$STUB_DIR/apt-get.calls"
[ -n "${HOLDER:-}" ] && kill -0 "$HOLDER" 2>/dev/null && echo "while locked" >>"$STUB_DIR/apt-get.calls"
exit 0
STUB
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/"*
run() {
  rm -f "$work/apt-get.calls"
  STUB_DIR=$work PATH="$work/bin:$PATH" PACKAGE_LOCKS=$work/lock sh "$script" "$@" >"$work/out" 2>&1
}
packages() { sed -n 's/.*--no-install-recommends//p' "$work/apt-get.calls" | tr ' ' '\n' | grep . | sort | tr '\n' ' '; }
RUN_PACKAGES="cmake console-setup-linux g++ hershey-fonts-data libpng-dev libsdl2-dev libx11-dev make pkg-config zlib1g-dev "

# Every package installed, half of them with triggers pending.
: >"$work/states"
n=0
for p in $RUN_PACKAGES scdoc libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool openbox man-db groff-base \
    desktop-file-utils dpkg-dev lintian appstream; do
  n=$((n + 1))
  if [ $((n % 2)) -eq 0 ]; then echo "$p=install ok triggers-pending"; else echo "$p=install ok installed"; fi
done >"$work/states"
run test || fail "with everything installed: $(cat "$work/out")"
[ ! -e "$work/apt-get.calls" ] || fail "apt-get ran though everything is installed: $(cat "$work/apt-get.calls")"
[ ! -s "$work/out" ] || fail "said something though everything is installed: $(cat "$work/out")"

# Nothing installed: "run" asks only for the programs' needs.
echo "cmake=deinstall ok config-files" >"$work/states"
run run || fail "run: $(cat "$work/out")"
[ "$(packages)" = "$RUN_PACKAGES" ] || fail "run installs '$(packages)', expected '$RUN_PACKAGES'"
run test || fail "test: $(cat "$work/out")"
packages | grep -q 'libgtest-dev' || fail "test does not install GoogleTest: $(packages)"
packages | grep -q 'lintian' || fail "test does not install lintian: $(packages)"

grep -q 'Waiting' "$work/out" && fail "said it waits for a lock nobody holds: $(cat "$work/out")"

# Packages missing while another process holds the lock for two seconds.
: >"$work/lock"
flock "$work/lock" sleep 2 &
holder=$!
sleep 0.5
HOLDER=$holder run run || fail "with the lock held: $(cat "$work/out")"
wait "$holder"
[ "$(grep -c 'Waiting for another package manager' "$work/out")" = 1 ] ||
  fail "did not say once that it waits for the lock: $(cat "$work/out")"
grep -q "while locked" "$work/apt-get.calls" && fail "apt-get ran while the lock was held"
grep -q "install" "$work/apt-get.calls" || fail "nothing was installed after the lock was freed"
echo "ok: install-deps.sh"
