#!/usr/bin/env bash
# Where a feed cycle of the daemon goes, step by step. vudizodad (interval 60, no checks on)
# runs from a program folder of its own and feeds a virtual board of its own, as in
# idle_cost.sh, while perf records its system calls and its thread's switches on and off the
# CPU (trace points filtered in the kernel, no ptrace: the program runs at its own pace). Each
# feed cycle is cut at the system calls that end its steps; a step runs from the end of the one
# before, so the program's own work leading up to a system call counts with that call's step.
# Its CPU time is its wall time less the time the thread was off the CPU. Medians over the
# cycles; the three-minute log save, which comes before every third feed, is a row of its own.
# The trace points cost each cycle some 150 events of a few microseconds, so the CPU figures
# are a little high; compare the sum with the daemon's row of idle_cost.sh.
# Needs perf and root, on x86-64 (the system call numbers below are its own). Builds nothing:
# build vudizodad and virtual_board first.
# --lock-tmpfs: /run/lock on a tmpfs of its own, as on a systemd machine (see idle_cost.sh).
# Usage: bench/feed_steps.sh [--lock-tmpfs] [build dir (default build)]
#        [seconds (default 372: six feed cycles, two log saves)]
set -euo pipefail

if [ "${1:-}" = --lock-tmpfs ]; then
  shift
  # shellcheck source=bench/own_lock_tmpfs.sh
  . "$(dirname "${BASH_SOURCE[0]}")/own_lock_tmpfs.sh"
  own_lock_tmpfs "$0" "$@"
fi
build=${1:-build}
seconds=${2:-372}
daemon="$build/vudizodad"
board="$build/tools/virtual_board/virtual_board"
for program in "$daemon" "$board"; do
  if [ ! -x "$program" ]; then
    echo "feed_steps: $program is missing; build it first" >&2
    exit 1
  fi
done
if ! command -v perf >/dev/null || [ "$(uname -m)" != x86_64 ] || [ "$(id -u)" != 0 ]; then
  echo "feed_steps: needs perf, x86-64 and root" >&2
  exit 1
fi
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 70 ]; then
  echo "feed_steps: the span must be a whole number of seconds, at least 70 (one cycle)" >&2
  exit 1
fi

work=$(mktemp -d -t vudizoda-steps.XXXXXX)
started=()
cleanup() {
  for pid in "${started[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -f "/var/lock/LCK..${work//\//_}_ports_com3"
  rm -rf "$work"
  return 0
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mkdir -p "$work/ports" "$work/program"
"$board" --ports-dir "$work/ports" --port 3 >"$work/board.out" 2>&1 &
started+=("$!")
for _ in $(seq 50); do [ -e "$work/ports/com3" ] && break; sleep 0.1; done
cp "$daemon" "$work/program/vudizodad"
(cd "$work/program" && exec env VUDIZODA_PORTS_DIR="$work/ports" ./vudizodad) \
  >"$work/daemon.out" 2>&1 &
started+=("$!")
pid=$!
sleep 5  # start-up and its first byte are not what this measures
if [ "$(awk '/^Threads:/ { print $2 }' "/proc/$pid/status")" != 1 ]; then
  echo "feed_steps: the daemon runs more than one thread; this reads one" >&2
  exit 1
fi

echo "feed cycle steps of vudizodad over $seconds s, lock folder /var/lock on" \
  "$(stat -f -L -c %T /var/lock), disk test in $(stat -f -L -c %T "$work/program")"
perf record -q -a -o "$work/perf.data" \
  -e raw_syscalls:sys_enter --filter "common_pid == $pid" \
  -e raw_syscalls:sys_exit --filter "common_pid == $pid" \
  -e sched:sched_switch --filter "prev_pid == $pid || next_pid == $pid" \
  -- sleep "$seconds" 2>"$work/perf.err"
if ! kill -0 "$pid" 2>/dev/null; then
  echo "feed_steps: the daemon ended early; its output:" >&2
  cat "$work/daemon.out" >&2
  exit 1
fi

# The steps, each ended by a system call (x86-64 numbers): 0 read, 3 close, 7 poll, 9 mmap,
# 11 munmap, 21 access, 28 madvise, 75 fdatasync, 83 mkdir, 87 unlink, 230 clock_nanosleep.
# A cycle starts when the event loop's poll comes back with nothing ready (the tick's timer)
# and ends where the loop polls to wait again.
perf script -i "$work/perf.data" -F time,event,trace 2>/dev/null | awk -v pid="$pid" '
  function mark(step) {  # the step ending now: its wall and CPU since the last mark
    wall[step, ++n[step]] = t - mark_t; cpu[step, n[step]] = on - mark_on
    mark_t = t; mark_on = on
    if (!(step in seen)) { seen[step] = 1; order[++steps] = step }
  }
  function median(a, step,   m, i, j, v, x) {
    m = n[step]
    for (i = 1; i <= m; ++i) v[i] = a[step, i]
    for (i = 2; i <= m; ++i) for (j = i; j > 1 && v[j - 1] > v[j]; --j) {
      x = v[j]; v[j] = v[j - 1]; v[j - 1] = x }
    return m % 2 ? v[(m + 1) / 2] : (v[m / 2] + v[m / 2 + 1]) / 2
  }
  {
    t = $1 + 0
    if (!running && last_t) off += t - last_t
    if (running) on += t - last_t
    last_t = t
  }
  $2 == "sched:sched_switch:" {
    if ($0 ~ "next_pid=" pid " ") running = 1
    else if ($0 ~ "prev_pid=" pid " ") running = 0
    next
  }
  { running = 1; call = $4 + 0 }  # any system call of its own: it is on the CPU
  $2 == "raw_syscalls:sys_enter:" {
    if (!in_cycle) next
    if (state == "tick") {  # the tick'"'"'s own work, up to the save or the memory test
      if (call == 83 || call == 9) { mark("the tick, up to the first step"); state = call == 9 ? "mem" : "save" }
      else in_cycle = 0  # a wake with no feed
    }
    else if (call == 7 && state == "loop") { mark("back to the event loop"); in_cycle = 0; ++cycles }
    else if (call == 9 && state == "save") { mark("log save (last3min.log, every third cycle)"); state = "mem" }
    else if (call == 21 && state == "lines") { mark("the box'"'"'s lines, the feed line"); state = "lock" }
    else if (call == 230 && state == "setup") { mark("port open, set-up (2 tcsetattr)"); state = "wait1" }
    else if (call == 230 && state == "write") { mark("write the byte"); state = "wait2" }
    next
  }
  $2 == "raw_syscalls:sys_exit:" {
    ret = $6
    if (call == 7 && ret == 0) {  # the timer: a cycle, or a wake without a feed
      in_cycle = 1; state = "tick"; mark_t = t; mark_on = on; next
    }
    if (!in_cycle) next
    if (state == "mem" && call == 28) state = "mem2"
    else if (state == "mem2" && call == 11) { mark("memory test"); state = "disk" }
    else if (state == "disk" && call == 0) state = "disk2"
    else if (state == "disk2" && call == 3) { mark("disk test"); state = "lines" }
    else if (state == "lock" && call == 75) { mark("lock file LCK.. taken (written, fdatasync)"); state = "setup" }
    else if (state == "wait1" && call == 230) { mark("wait 1 s (port open)"); state = "write" }
    else if (state == "wait2" && call == 230) { mark("wait 1 s (byte written)"); state = "close" }
    else if (state == "close" && call == 3) { mark("port close (settings restored)"); state = "unlock" }
    else if (state == "unlock" && call == 87) { mark("lock file removed (unlink)"); state = "loop" }
  }
  END {
    printf "%-44s %6s %10s %10s\n", "step (medians over the cycles)", "cycles", "wall_ms", "cpu_ms"
    for (i = 1; i <= steps; ++i) {
      s = order[i]
      printf "%-44s %6d %10.3f %10.3f\n", s, n[s], median(wall, s) * 1000, median(cpu, s) * 1000
      if (s !~ /^log save/) { total_wall += median(wall, s); total_cpu += median(cpu, s) }
    }
    printf "%-44s %6d %10.3f %10.3f\n", "a feed cycle (sum of the medians, no save)", cycles,
      total_wall * 1000, total_cpu * 1000
  }'
