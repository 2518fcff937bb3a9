#!/bin/sh
# build-quietly.sh LABEL LOG COMMAND...
# Runs a build COMMAND with its output in the file LOG, showing only its
# percentages ("[ 45%] ...") as one line that updates after LABEL; on failure
# prints the log's last lines and fails.
set -e
label=$1 log=$2
shift 2
status="$log.status"
# The shell reads the pipe line by line as it comes (awk would wait for
# whole blocks of it).
{ "$@" 2>&1 && echo 0 >"$status" || echo $? >"$status"; } | tee "$log" | {
  printf '%s   0%%' "$label"
  while IFS= read -r line; do
    case $line in
      "["*"%]"*)
        percent=${line#\[}
        percent=${percent%%%]*}
        printf '\r%s %3d%%' "$label" "$percent" ;;
    esac
  done
}
code=$(cat "$status")
rm -f "$status"
if [ "$code" != 0 ]; then
  echo " failed"
  tail -n 20 "$log" >&2
  exit 1
fi
printf '\r%s done\n' "$label"
