#!/bin/sh
# Measures the programs in a real window under a virtual display server (Xvfb):
# CPU time from the kernel's accounting of the process, tick rates against the
# wall clock, key-press-to-picture latency and start-to-first-picture time,
# from the timing log the window host writes when PC_TIMING_LOG is set.
# Prints one line per figure; docs/performance.md explains them.
#
# usage: scripts/measure-window.sh [build-dir]      (about three minutes)
set -eu
cd "$(dirname "$0")/.."
ROOT="$(pwd)"
BUILD="${1:-build}"
case "$BUILD" in /*) ;; *) BUILD="$ROOT/$BUILD" ;; esac

need=""
command -v Xvfb >/dev/null || need="$need xvfb"
command -v xdotool >/dev/null || need="$need xdotool"
if [ -n "$need" ]; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get install -y -qq $need >/dev/null
fi

WORK="$(mktemp -d)"
DISPLAY_NUMBER=97
Xvfb ":$DISPLAY_NUMBER" -screen 0 1280x1024x24 >/dev/null 2>&1 &
XVFB=$!
trap 'kill $XVFB 2>/dev/null; rm -rf "$WORK"' EXIT
export DISPLAY=":$DISPLAY_NUMBER" SDL_AUDIODRIVER=dummy
sleep 1

now_ns() { date +%s%N; }
clock_ticks() { getconf CLK_TCK; }
# utime + stime of a process, in clock ticks
cpu_of() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# CPU share of a process over SECONDS, measured after it has started up.
cpu_share() { # pid seconds
  sleep 2
  a=$(cpu_of "$1"); sleep "$2"; b=$(cpu_of "$1")
  awk -v a="$a" -v b="$b" -v s="$2" -v hz="$(clock_ticks)" 'BEGIN { printf "%.2f", 100 * (b - a) / hz / s }'
}

tick_rate() { # timing log -> ticks per second between the first and last tick lines
  awk '$1 == "tick" { if (!n) { c0 = $2; t0 = $3 } c1 = $2; t1 = $3; n++ }
       END { if (n > 1) printf "%.4f", (c1 - c0) / ((t1 - t0) / 1e9); else printf "none" }' "$1"
}

first_picture_ms() { # start-ns timing-log
  awk -v s="$1" '$1 == "present" { printf "%.1f", ($3 - s) / 1e6; exit }' "$2"
}

# --- zetstat -------------------------------------------------------------------
if [ -x "$BUILD/zetstat/zetstat" ]; then
  mkdir -p "$WORK/zetstat"; cp "$BUILD"/zetstat/files/*.ZET "$WORK/zetstat/"
  cd "$WORK/zetstat"
  start=$(now_ns)
  PC_TIMING_LOG="$WORK/zetstat.log" "$BUILD/zetstat/zetstat" --scale 1 &
  pid=$!
  share=$(cpu_share $pid 10)
  echo "zetstat waiting for a key: ${share} % of one core over 10 s (target below 1 %)"
  echo "zetstat start to first picture: $(first_picture_ms "$start" "$WORK/zetstat.log") ms (target under 150 ms)"
  # Each key changes the picture: an unknown key shows a message, Enter another.
  window=$(xdotool search --sync --pid $pid | head -1)
  : > "$WORK/keys.log"
  for i in $(seq 1 20); do
    for key in x Return; do
      echo "$(now_ns)" >> "$WORK/keys.log"
      xdotool key --window "$window" "$key"
      sleep 0.4   # the beep of the refusal lasts 250 ms
    done
  done
  # From the key's sending (including xdotool's own start) and from its arrival
  # in the program, to the next picture shown.
  awk 'NR == FNR { sent[++n] = $1; next }
       $1 == "key" { arrived[++k] = $3 } $1 == "present" { shown[++m] = $3 }
       function after(t,   j) { for (j = 1; j <= m; j++) if (shown[j] > t) return (shown[j] - t) / 1e6; return -1 }
       END { for (i = 1; i <= n; i++) { d = after(sent[i]); if (d > worst) worst = d; total += d }
             for (i = 1; i <= k; i++) { d = after(arrived[i]); if (d > worstIn) worstIn = d; totalIn += d }
             printf "zetstat key press to changed picture: from sending mean %.1f ms, worst %.1f ms; from arrival mean %.1f ms, worst %.1f ms; %d keys (target under 17 ms)\n",
                    total / n, worst, totalIn / (k ? k : 1), worstIn, n }' \
      "$WORK/keys.log" "$WORK/zetstat.log"
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  cd "$ROOT"
fi

# --- the games -----------------------------------------------------------------
game() { # name script seconds
  name=$1; script=$2; seconds=$3
  [ -x "$BUILD/$name/$name" ] || return 0
  printf '%s\n' "$script" > "$WORK/$name.keys"
  start=$(now_ns)
  PC_TIMING_LOG="$WORK/$name.log" "$BUILD/$name/$name" --scale 1 --keys "$WORK/$name.keys" >/dev/null &
  pid=$!
  share=$(cpu_share $pid "$seconds")
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  echo "$name playing in a window: ${share} % of one core over $seconds s (target below 10 %)"
  echo "$name start to first picture: $(first_picture_ms "$start" "$WORK/$name.log") ms (target under 150 ms)"
  echo "$name tick rate: $(tick_rate "$WORK/$name.log") Hz over ${seconds} s (target $4 Hz within 0.05 %)"
}

# starduel: both robots fight matches; cometraiders: a game with moving and firing.
game starduel "F3 F4 F2 wait 5000" 60 72.8011
game cometraiders "Enter down Space down Left wait 20000 up Left down Right wait 20000 up Right wait 20000" 60 910.8260
