#!/usr/bin/env bash
# Stops the scheduler that start-cupsd.sh started in DIR, by its PID.
set -euo pipefail

if (($# != 1)); then
  echo "usage: $0 DIR" >&2
  exit 2
fi
pidfile="$1/cupsd.pid"
[[ -f $pidfile ]] || { echo "$0: no $pidfile" >&2; exit 1; }
pid=$(<"$pidfile")
kill -TERM "$pid" 2>/dev/null || true
for _ in $(seq 50); do
  # A stopped scheduler whose parent has not reaped it yet counts as gone.
  state=$(ps -o stat= -p "$pid" 2>/dev/null || true)
  [[ -z $state || $state == Z* ]] && { rm -f "$pidfile"; exit 0; }
  sleep 0.1
done
kill -KILL "$pid" 2>/dev/null || true
rm -f "$pidfile"
