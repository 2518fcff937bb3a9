#!/bin/sh
# build-quietly.sh LABEL LOG COMMAND...
# Runs a build COMMAND with its output in the file LOG, showing only its
# percentages ("[ 45%] ...") as one line that updates after LABEL; on failure
# prints the log's last lines and fails.
set -e
label=$1 log=$2
shift 2
status="$log.status"
{ "$@" 2>&1 && echo 0 >"$status" || echo $? >"$status"; } |
  tee "$log" | awk -v label="$label" '
    BEGIN { printf "%s   0%%", label; fflush() }
    match($0, /^\[ *[0-9]+%\]/) { printf "\r%s %3d%%", label, substr($0, 2, RLENGTH - 3) + 0; fflush() }'
code=$(cat "$status")
rm -f "$status"
if [ "$code" != 0 ]; then
  echo " failed"
  tail -n 20 "$log" >&2
  exit 1
fi
printf '\r%s done\n' "$label"
