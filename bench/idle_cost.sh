#!/usr/bin/env bash
# What the supervisor costs while it waits: CPU seconds and peak memory of vudizoda running
# offscreen against the virtual board, next to a bare Qt window measured the same way.
# Builds nothing: build the targets vudizoda, virtual_board and bare_window first.
# Usage: bench/idle_cost.sh [build dir (default /work/main/build)] [seconds (default 60)]
set -euo pipefail

build=${1:-/work/main/build}
seconds=${2:-60}
supervisor="$build/vudizoda"
board="$build/tools/virtual_board/virtual_board"
bare="$build/bench/bare_window"

for program in "$supervisor" "$board" "$bare"; do
  if [ ! -x "$program" ]; then
    echo "idle_cost: $program is missing; build it first" >&2
    exit 1
  fi
done
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "idle_cost: the duration must be a whole number of seconds" >&2
  exit 1
fi

work=$(mktemp -d -t vudizoda-idle.XXXXXX)
started=()  # every process this script started, stopped again on exit

stop() {
  kill -TERM "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

cleanup() {
  for pid in "${started[@]}"; do stop "$pid"; done
  rm -rf "$work"
  return 0
}
trap cleanup EXIT
trap 'exit 130' INT TERM

clock_ticks=$(getconf CLK_TCK)

# Prints "cpu_seconds peak_rss_kib" for a running process. utime and stime are fields 14 and
# 15 of /proc/PID/stat; counting starts after the command name, which may hold blanks.
usage_of() {
  local stat rest
  stat=$(<"/proc/$1/stat")
  rest=${stat##*) }
  read -r -a fields <<<"$rest"
  local ticks=$((fields[11] + fields[12]))  # fields 14 and 15 of the whole line
  local hwm
  hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$1/status")
  awk -v t="$ticks" -v hz="$clock_ticks" -v kib="$hwm" 'BEGIN { printf "%.2f %d\n", t / hz, kib }'
}

# measure NAME FOLDER COMMAND...: runs COMMAND in FOLDER for the duration, prints one row.
measure() {
  local name=$1 folder=$2
  shift 2
  (cd "$folder" && exec "$@") >"$work/$name.out" 2>&1 &
  local pid=$!
  started+=("$pid")
  sleep "$seconds"
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "idle_cost: $name ended early; its output:" >&2
    cat "$work/$name.out" >&2
    exit 1
  fi
  local cpu kib
  read -r cpu kib < <(usage_of "$pid")
  stop "$pid"
  awk -v n="$name" -v s="$seconds" -v c="$cpu" -v k="$kib" \
    'BEGIN { printf "%-12s %8d %12.2f %12.3f %14.1f\n", n, s, c, 100 * c / s, k / 1024 }'
}

# The virtual board on com3 of a ports folder of our own.
mkdir -p "$work/ports" "$work/program"
"$board" --ports-dir "$work/ports" --port 3 >"$work/board.out" 2>&1 &
started+=("$!")
for _ in $(seq 50); do [ -e "$work/ports/com3" ] && break; sleep 0.1; done
if [ ! -e "$work/ports/com3" ]; then
  echo "idle_cost: the virtual board did not come up" >&2
  exit 1
fi

# The supervisor writes dog.ini, log/ and disk.tmp beside itself, and reads task.txt from
# the current folder: both are the temporary program folder.
cp "$supervisor" "$work/program/vudizoda"

export QT_QPA_PLATFORM=offscreen
echo "idle cost over $seconds s, offscreen, on $(nproc) cores"
printf "%-12s %8s %12s %12s %14s\n" program seconds cpu_seconds "%_of_a_core" peak_rss_MiB
measure vudizoda "$work/program" env VUDIZODA_PORTS_DIR="$work/ports" ./vudizoda
measure bare_window "$work" "$bare"
# Start-up sends one feed; a run longer than about a minute also holds feed cycles.
feeds=$(grep -cE '^[0-9:.]+ +30 +feed' "$work/board.out" || true)
echo "vudizoda fed the board $feeds time(s) during its run"
