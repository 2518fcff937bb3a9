#!/bin/sh
# Measures the programs in a real window under a virtual display server (Xvfb):
# the CPU they use in every state, from the scheduler's own accounting of run
# time (/proc/PID/task/*/schedstat, all threads), tick rates against the wall
# clock, key-press-to-picture latency and start-to-first-picture time, from
# the timing log the window host writes when PC_TIMING_LOG is set. Keys are
# sent with xdotool. Prints one line per figure; docs/performance.md explains
# them.
#
# usage: scripts/measure-window.sh [build-dir]      (about four minutes)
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

# Run time of all threads of a process, in ns. ps and /proc/PID/stat count in
# clock ticks and overstate a process that wakes often on a virtual machine;
# the scheduler's own run time does not.
run_ns() {
  total=0
  for f in /proc/"$1"/task/*/schedstat; do
    read -r ns _ _ < "$f" 2>/dev/null && total=$((total + ns))
  done
  echo "$total"
}

# Percent of one core used by a process over the next SECONDS of wall time.
cpu_share() { # pid seconds
  a=$(run_ns "$1"); t0=$(now_ns)
  sleep "$2"
  b=$(run_ns "$1"); t1=$(now_ns)
  awk -v a="$a" -v b="$b" -v t0="$t0" -v t1="$t1" 'BEGIN { printf "%.2f", 100 * (b - a) / (t1 - t0) }'
}

state() { # program state pid seconds target
  echo "$1 $2: $(cpu_share "$3" "$4") % of one core over $4 s (target $5)"
}

# Presses keys in a window, each held for 100 ms: the games read function keys
# in their timer tick, which a press shorter than a tick may miss.
press() { # window key...
  w=$1; shift
  for k in "$@"; do
    xdotool keydown --window "$w" "$k"; sleep 0.1; xdotool keyup --window "$w" "$k"; sleep 0.05
  done
}

window_of() { xdotool search --sync --pid "$1" | head -1; }

tick_rate() { # timing log, from-ns, to-ns -> ticks per second between the first and last tick lines in that time
  awk -v from="$2" -v to="$3" '$1 == "tick" && $3 >= from && $3 <= to { if (!n) { c0 = $2; t0 = $3 } c1 = $2; t1 = $3; n++ }
       END { if (n > 1) printf "%.4f", (c1 - c0) / ((t1 - t0) / 1e9); else printf "none" }' "$1"
}

first_picture_ms() { # start-ns timing-log
  awk -v s="$1" '$1 == "present" { printf "%.1f", ($3 - s) / 1e6; exit }' "$2"
}

stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }

# From each key's arrival in the program (the log's "key" lines from FROM-NS
# on) to the next picture shown.
key_to_picture() { # label timing-log from-ns target
  awk -v from="$3" -v label="$1" -v target="$4" '
       $1 == "key" && $3 >= from { arrived[++k] = $3 } $1 == "present" { shown[++m] = $3 }
       function after(t,   j) { for (j = 1; j <= m; j++) if (shown[j] > t) return (shown[j] - t) / 1e6; return -1 }
       END { for (i = 1; i <= k; i++) { d = after(arrived[i]); if (d < 0) continue; n++; total += d; if (d > worst) worst = d }
             printf "%s key arrival to changed picture: mean %.1f ms, worst %.1f ms; %d keys (target %s)\n",
                    label, total / (n ? n : 1), worst, n, target }' "$2"
}

# Looks at the picture per second between two moments (the display frames),
# pictures shown per second (a look shows a picture only when it changed), the
# shortest and longest time between two pictures, and how many of those
# times were one frame (under 20 ms).
picture_rate() { # label timing-log from-ns to-ns
  awk -v from="$3" -v to="$4" -v label="$1" '
       $1 == "look" && $3 >= from && $3 <= to { if (!looks) firstLook = $3; lastLook = $3; looks++ }
       $1 == "present" && $3 >= from && $3 <= to { if (n) { d = ($3 - last) / 1e6; if (!shortest || d < shortest) shortest = d; if (d > longest) longest = d; if (d < 20) oneFrame++ }
                                                  if (!n) first = $3; last = $3; n++ }
       END { if (n > 1) printf "%s: looks %.1f a second (target 60); pictures %.1f a second, %.1f to %.1f ms apart, %.0f %% one frame apart\n",
                               label, (looks - 1) / ((lastLook - firstLook) / 1e9), (n - 1) / ((last - first) / 1e9), shortest, longest, 100 * oneFrame / (n - 1) }' "$2"
}

# --- zetstat -------------------------------------------------------------------
if [ -x "$BUILD/zetstat/zetstat" ]; then
  mkdir -p "$WORK/zetstat"; cp "$BUILD"/zetstat/files/*.ZET "$WORK/zetstat/"
  cd "$WORK/zetstat"
  start=$(now_ns)
  PC_TIMING_LOG="$WORK/zetstat.log" "$BUILD/zetstat/zetstat" --scale 1 &
  pid=$!
  window=$(window_of $pid)
  sleep 2
  state zetstat "waiting for a key" $pid 10 "0"
  echo "zetstat start to first picture: $(first_picture_ms "$start" "$WORK/zetstat.log") ms (target under 150 ms)"
  # On the main screen each key changes the picture: an unknown key shows a
  # message, Enter another.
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
  xdotool key --window "$window" F1; sleep 1
  state zetstat "help open" $pid 10 "0"
  xdotool key --window "$window" F3; sleep 0.5
  # A distribution of three classes typed through the data menu, then its bar chart.
  xdotool key --window "$window" --delay 150 F10 Return Return Down Return \
    1 0 Return 2 0 Return 3 0 Return Return 1 Return 2 Return 1 Return F10 Right Return Return
  sleep 1
  state zetstat "a chart drawn" $pid 10 "0"
  stop $pid
  cd "$ROOT"
fi

# --- starduel ------------------------------------------------------------------
if [ -x "$BUILD/starduel/starduel" ]; then
  log="$WORK/starduel.log"
  start=$(now_ns)
  PC_TIMING_LOG="$log" "$BUILD/starduel/starduel" --scale 1 >/dev/null &
  pid=$!
  window=$(window_of $pid)
  sleep 0.3
  # The menu cycle: the title's glyphs fly out and back (about 2.6 s with the
  # delay after them), then the instructions, the keys and the bare stars,
  # still but for the planet turning in the corner (6 s).
  state starduel "title (the title's animation)" $pid 2.6 "3 %"
  state starduel "menu (instructions, keys, stars)" $pid 6 "1 %"
  echo "starduel start to first picture: $(first_picture_ms "$start" "$log") ms (target under 150 ms)"
  # In the menu F5 switches the planet's highlight (read in the timer tick):
  # 20 presses leave it off.
  keys_from=$(now_ns)
  for i in $(seq 1 20); do press "$window" F5; sleep 0.3; done
  key_to_picture "starduel menu" "$log" "$keys_from" "mean 16 ms, worst 31 ms"
  press "$window" F3 F4 F2
  sleep 2
  from=$(now_ns)
  state starduel "robot match" $pid 10 "3 %"
  picture_rate "starduel robot match" "$log" "$from" "$(now_ns)"
  press "$window" F7   # a robot match lasts 24 s or more
  sleep 1
  state starduel "match paused (F7)" $pid 10 "1 %"
  press "$window" F7
  sleep 38
  echo "starduel tick rate: $(tick_rate "$log" "$from" "$(now_ns)") Hz over 60 s of robot matches and the menu (target 72.8011 Hz within 0.05 %)"
  stop $pid

  # A match of two players with the planet: W held cloaks the left ship, which
  # is erased at once; then the match paused with the planet turning.
  log="$WORK/starduel-planet.log"
  PC_TIMING_LOG="$log" "$BUILD/starduel/starduel" --scale 1 >/dev/null &
  pid=$!
  window=$(window_of $pid)
  sleep 0.5
  press "$window" F5 F2
  sleep 1
  keys_from=$(now_ns)
  for i in $(seq 1 20); do
    xdotool keydown --window "$window" w; sleep 0.1; xdotool keyup --window "$window" w; sleep 0.3
  done
  key_to_picture "starduel match" "$log" "$keys_from" "mean 16 ms, worst 31 ms"
  press "$window" F7
  sleep 1.5   # the audio device rests after a second of silence
  state starduel "match paused (F7), planet on" $pid 10 "0.6 %"
  stop $pid
fi

# --- cometraiders --------------------------------------------------------------
if [ -x "$BUILD/cometraiders/cometraiders" ]; then
  log="$WORK/cometraiders.log"
  start=$(now_ns)
  PC_TIMING_LOG="$log" "$BUILD/cometraiders/cometraiders" --scale 1 >/dev/null &
  pid=$!
  window=$(window_of $pid)
  sleep 2
  state cometraiders "title page" $pid 10 "1 %"
  echo "cometraiders start to first picture: $(first_picture_ms "$start" "$log") ms (target under 150 ms)"
  press "$window" Return
  sleep 1
  # Playing: the ship flies round the formation and fires, the attackers die,
  # bombs fall; 60 s for the tick rate, of which the first 10 s for the CPU.
  # Each space fires a missile (one at a time), drawn as it leaves the ship.
  keys_from=$(now_ns)
  for i in $(seq 1 20); do xdotool key --window "$window" space; sleep 0.4; done
  key_to_picture "cometraiders playing" "$log" "$keys_from" "one tick and a frame"
  xdotool keydown --window "$window" space
  xdotool keydown --window "$window" Left
  from=$(now_ns)
  state cometraiders "playing" $pid 10 "3 %"
  picture_rate "cometraiders playing" "$log" "$from" "$(now_ns)"
  xdotool keyup --window "$window" Left
  xdotool keydown --window "$window" Down; sleep 3; xdotool keyup --window "$window" Down
  for i in 1 2 3 4 5; do
    xdotool keydown --window "$window" Right; sleep 4; xdotool keyup --window "$window" Right
    xdotool keydown --window "$window" Left; sleep 4; xdotool keyup --window "$window" Left
  done
  xdotool keyup --window "$window" space
  echo "cometraiders tick rate: $(tick_rate "$log" "$from" "$(now_ns)") Hz over 60 s of a game (target 910.8260 Hz within 0.05 %)"
  press "$window" F12
  sleep 1
  state cometraiders "paused (F12)" $pid 10 "1 %"
  press "$window" F12
  # Every ship flown into the formation: the ship in play from below, the new
  # ones from above. The game ends and asks for the initials.
  xdotool keydown --window "$window" Up; sleep 4; xdotool keyup --window "$window" Up
  xdotool keydown --window "$window" Down; sleep 20; xdotool keyup --window "$window" Down
  sleep 2
  state cometraiders "initials entry" $pid 10 "1 %"
  stop $pid
fi
