#!/usr/bin/env bash
# What the supervisor costs while it waits, measured side by side: vudizoda offscreen (nobody
# can see it), vudizoda shown under Xvfb, vudizoda minimised under Xvfb (by twm, from outside,
# a second or so after start), vudizoda hidden in the tray (minimised the same way on a second
# Xvfb that has a tray, trayer, so the program hides it), vudizodad (the daemon, no window),
# a bare Qt window, a Qt window that rewrites one label a second, a bare QCoreApplication with
# one idle 60 s timer (what the daemon is measured against), and a C loop that wakes once a
# second (the floor). All run at the same time for the same span; each row gives CPU
# milliseconds per hour and wake-ups per second, each with the ratio to the floor loop, and
# memory: private (clean and dirty), private dirty alone, and resident.
# --runs N repeats the whole measurement N times, each time with fresh programs started in a
# rotated order, and ends with the median of each column over the runs: one run can catch the
# machine in a cheap or a dear moment, and the floor loop moves with it.
# The five supervisors start a fifth of a feed cycle apart (12 s; a quarter would bring the
# fifth back to 2 s before the first's next feed). A PC runs one supervisor; several started
# together feed in the same millisecond and compete for what one would have to itself (the
# kernel's per-CPU stock of free huge pages for the memory test, the journal flush of the
# serial lock file), which charges them for the bench's own crowding.
# Builds nothing: build vudizoda, vudizodad, virtual_board, bare_window, bare_core,
# label_window and wake_loop first.
# Needs Xvfb, twm, trayer, xdotool and xprop (scripts/install-deps installs them).
# Qt's serial port keeps a lock file in /var/lock while the port is open and writes it through
# (fdatasync), once per feed. On a systemd machine that folder is on a tmpfs; in a container it
# may be on disk, which costs a feed cycle a block-device flush. --lock-tmpfs runs the whole
# measurement in a mount namespace of its own with a tmpfs on /run/lock, as on such a machine
# (needs root and unshare). The first line of the output names what the lock folder is on.
# The span should be a whole number of feed cycles, 62 s each at interval 60 (60 ticks and the
# 2 s the feed takes): otherwise it holds one cycle more or less than its share, depending on
# where it falls, and the hourly figure is off by up to a cycle's worth.
# Usage: bench/idle_cost.sh [--lock-tmpfs] [--runs N] [build dir (default build)]
#        [seconds (default 248)]
set -euo pipefail

if [ "${1:-}" = --lock-tmpfs ]; then
  shift
  # shellcheck source=bench/own_lock_tmpfs.sh
  . "$(dirname "${BASH_SOURCE[0]}")/own_lock_tmpfs.sh"
  own_lock_tmpfs "$0" "$@"
fi
runs=1
if [ "${1:-}" = --runs ]; then
  runs=${2:-}
  shift 2 || true
  if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then
    echo "idle_cost: --runs needs a whole number of runs, at least 1" >&2
    exit 1
  fi
fi

build=${1:-build}
seconds=${2:-248}
supervisor="$build/vudizoda"
daemon="$build/vudizodad"
board="$build/tools/virtual_board/virtual_board"
programs=("$supervisor" "$daemon" "$board" "$build/bench/bare_window" "$build/bench/bare_core"
  "$build/bench/label_window" "$build/bench/wake_loop")
for program in "${programs[@]}"; do
  if [ ! -x "$program" ]; then
    echo "idle_cost: $program is missing; build it first" >&2
    exit 1
  fi
done
for tool in Xvfb twm trayer xdotool xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "idle_cost: $tool is missing; scripts/install-deps installs it" >&2
    exit 1
  fi
done
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 10 ]; then
  echo "idle_cost: the duration must be a whole number of seconds, at least 10" >&2
  exit 1
fi
build=$(cd "$build" && pwd)  # the programs start in folders of their own
supervisor="$build/vudizoda"
daemon="$build/vudizodad"
board="$build/tools/virtual_board/virtual_board"

work=$(mktemp -d -t vudizoda-idle.XXXXXX)
started=()  # every process this script started, stopped again on exit
# stop PID...: ends them and removes the lock files they may leave. A supervisor stopped in
# the middle of a send leaves Qt's lock file for its port; stale ones pile up in the lock
# folder and slow every later lock there.
stop() {
  for pid in "$@"; do kill -TERM "$pid" 2>/dev/null || true; done
  for pid in "$@"; do wait "$pid" 2>/dev/null || true; done
  rm -f /var/lock/LCK..${work//\//_}_*_com3
}
cleanup() {
  stop "${started[@]}"
  rm -rf "$work"
  return 0
}
trap cleanup EXIT
trap 'exit 130' INT TERM
# "thread:value" for every thread of a process: the nanoseconds it ran (first field of
# schedstat, exact where utime + stime come in 10 ms ticks) or its context switches (a
# wake-up is a context switch).
thread_cpu_ns() {
  for stat in /proc/"$1"/task/*/schedstat; do
    read -r ns _ <"$stat" || continue
    t=${stat%/schedstat}
    echo "${t##*/}:$ns"
  done
}
thread_switches() {
  for status in /proc/"$1"/task/*/status; do
    awk -v t="${status%/status}" '/ctxt_switches/ { n += $2 } END { sub(".*/", "", t); print t ":" n }' "$status"
  done
}
# The growth since the first list, over the threads alive at the second (new ones count whole;
# a thread that ended in between is not counted: these programs keep theirs).
growth_since() {
  awk 'NR == FNR { split($0, a, ":"); b[a[1]] = a[2]; next }
       { split($0, a, ":"); n += a[2] - (a[1] in b ? b[a[1]] : 0) } END { printf "%d\n", n + 0 }' "$1" "$2"
}
# "private dirty resident" in KiB: Private_Clean + Private_Dirty (what the process alone
# holds), Private_Dirty (what it has written, which no other process or file can give back) and
# Rss (everything mapped in, shared libraries included).
memory_kib() {
  awk '/^Private_(Clean|Dirty):/ { p += $2 } /^Private_Dirty:/ { d = $2 } /^Rss:/ { r = $2 }
       END { print p + 0, d + 0, r + 0 }' "/proc/$1/smaps_rollup"
}

# A virtual X server for the shown windows, with twm so that a window can be minimised from
# outside (it has no tray, so a minimised window stays minimised). twm is given the server's
# own fixed font, as Xvfb has none of its default ones, and places windows without a click.
# A second one, with a tray too, for the copy that hides in it.
display=":$((90 + RANDOM % 100))"
tray_display=":$((200 + RANDOM % 100))"
printf '%s\n' RandomPlacement NoGrabServer 'TitleFont "fixed"' 'ResizeFont "fixed"' \
  'MenuFont "fixed"' 'IconFont "fixed"' 'IconManagerFont "fixed"' >"$work/twmrc"
for d in "$display" "$tray_display"; do
  Xvfb "$d" -screen 0 1400x900x24 -nolisten tcp >"$work/xvfb$d.out" 2>&1 &
  started+=("$!")
done
sleep 1
for d in "$display" "$tray_display"; do
  LC_ALL=C twm -display "$d" -f "$work/twmrc" >"$work/twm$d.out" 2>&1 &
  started+=("$!")
done
DISPLAY="$tray_display" trayer --edge top --align right >"$work/trayer.out" 2>&1 &
started+=("$!")
sleep 1

# WM_STATE of window $2 on display $1, as twm set it: Normal, Iconic, or Withdrawn once the
# program has hidden it.
wm_state() {
  DISPLAY="$1" xprop -id "$2" WM_STATE 2>/dev/null | awk '/window state:/ { print $3 }'
}
# minimise PID DISPLAY STATE: minimised as a user would, once twm has the main window (after
# the start-up feed); STATE is what the window must then be in.
minimise() {
  local pid=$1 on=$2 state=$3 window="" w
  for _ in $(seq 100); do
    for w in $(DISPLAY="$on" xdotool search --pid "$pid" 2>/dev/null); do
      [ "$(wm_state "$on" "$w")" = Normal ] && window=$w
    done
    [ -n "$window" ] && break
    sleep 0.1
  done
  if [ -z "$window" ]; then
    echo "idle_cost: twm on $on never took the window to minimise; its output:" >&2
    cat "$work/twm$on.out" >&2
    exit 1
  fi
  DISPLAY="$on" xdotool windowminimize "$window"
  sleep 1
  if [ "$(wm_state "$on" "$window")" != "$state" ]; then
    echo "idle_cost: the window on $on is $(wm_state "$on" "$window"), not $state" >&2
    exit 1
  fi
}
# kind_of NAME: what names a supervisor's ports and program folders (offscreen, shown,
# minimised, hidden, daemon).
kind_of() {
  case "$1" in
    vudizodad) echo daemon ;;
    *) echo "${1#vudizoda-}" ;;
  esac
}
# launch NAME PLATFORM COMMAND...: starts COMMAND in a folder of its own.
launch() {
  local name=$1 platform=$2
  shift 2
  mkdir -p "$run_dir/$name"
  (cd "$run_dir/$name" && exec env QT_QPA_PLATFORM="$platform" DISPLAY="${on_display:-$display}" \
    VUDIZODA_PORTS_DIR="$run_dir/ports-$(kind_of "$name")" "$@") >"$run_dir/$name.out" 2>&1 &
  started+=("$!")
  run_started+=("$!")
  pid_of[$name]=$!
}
# start NAME: one of the nine, as the rows name them. A supervisor runs from a program folder
# of its own (dog.ini, log/, disk.tmp beside it), feeding a virtual board on com3 of a ports
# folder of its own; the minimised and hidden ones are minimised once twm has their window.
start() {
  local name=$1 copy
  case "$name" in
    vudizoda-* | vudizodad)
      local kind
      kind=$(kind_of "$name")
      mkdir -p "$run_dir/ports-$kind" "$run_dir/program-$kind"
      "$board" --ports-dir "$run_dir/ports-$kind" --port 3 >"$run_dir/board-$kind.out" 2>&1 &
      started+=("$!")
      run_started+=("$!")
      for _ in $(seq 50); do [ -e "$run_dir/ports-$kind/com3" ] && break; sleep 0.1; done
      if [ ! -e "$run_dir/ports-$kind/com3" ]; then
        echo "idle_cost: a virtual board did not come up" >&2
        exit 1
      fi
      if [ "$kind" = daemon ]; then
        copy="$run_dir/program-$kind/vudizodad"
        cp "$daemon" "$copy"
      else
        copy="$run_dir/program-$kind/vudizoda"
        cp "$supervisor" "$copy"
      fi
      case "$kind" in
        daemon) launch "$name" offscreen "$copy" ;;  # QtCore only: reads no platform
        offscreen) launch "$name" offscreen "$copy" ;;
        shown) launch "$name" xcb "$copy" ;;
        minimised) launch "$name" xcb "$copy"; minimise "$!" "$display" Iconic ;;
        # hidden in the tray by the program itself
        hidden) on_display=$tray_display launch "$name" xcb "$copy"
          minimise "$!" "$tray_display" Withdrawn ;;
      esac
      ;;
    wake_loop | bare_core) launch "$name" offscreen "$build/bench/$name" ;;
    *) launch "$name" xcb "$build/bench/$name" ;;
  esac
}

# One run: all nine started (in an order rotated by the run's number, the supervisors a
# fifth of a cycle apart), measured for the span, stopped. Its rows go to rows-RUN, as
# "name cpu_ms_per_hour cpu_ratio wakeups_per_s wakeup_ratio private_MiB dirty_MiB rss_MiB",
# floor last.
order=(vudizoda-offscreen vudizoda-shown vudizoda-minimised vudizoda-hidden vudizodad
  bare_window label_window bare_core wake_loop)
stagger=12  # seconds: about a fifth of the 62 s feed cycle
one_run() {
  local run=$1 k name pid
  run_dir="$work/run-$run"
  mkdir -p "$run_dir"
  run_started=()
  declare -gA pid_of=()
  for k in "${!order[@]}"; do
    name=${order[$(((k + run) % ${#order[@]}))]}
    start "$name"
    if [[ "$name" == vudizoda* ]]; then sleep "$stagger"; fi
  done
  sleep 5  # start-up (and its feed) is not what this measures
  for name in "${order[@]}"; do
    thread_cpu_ns "${pid_of[$name]}" >"$run_dir/cpu-$name.before"
    thread_switches "${pid_of[$name]}" >"$run_dir/switches-$name.before"
  done
  sleep "$seconds"

  # Rows in the fixed order, whatever the start order was; the floor, last, is what the
  # ratios are to.
  local rows=() ns switches
  for name in "${order[@]}"; do
    pid=${pid_of[$name]}
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "idle_cost: $name ended early; its output:" >&2
      cat "$run_dir/$name.out" >&2
      exit 1
    fi
    thread_cpu_ns "$pid" >"$run_dir/cpu-$name.after"
    thread_switches "$pid" >"$run_dir/switches-$name.after"
    ns=$(growth_since "$run_dir/cpu-$name.before" "$run_dir/cpu-$name.after")
    switches=$(growth_since "$run_dir/switches-$name.before" "$run_dir/switches-$name.after")
    rows+=("$name $((ns / 1000)) $switches $(memory_kib "$pid")")
  done
  local floor_us floor_switches
  read -r _ floor_us floor_switches _ <<<"${rows[${#rows[@]}-1]}"
  for row in "${rows[@]}"; do
    read -r name us switches private dirty rss <<<"$row"
    awk -v n="$name" -v us="$us" -v sw="$switches" -v p="$private" -v d="$dirty" -v r="$rss" \
      -v s="$seconds" -v fus="$floor_us" -v fsw="$floor_switches" 'BEGIN {
        per_hour = us * 3.6 / s; floor_hour = fus * 3.6 / s
        printf "%s %.1f %.2f %.2f %.2f %.2f %.2f %.2f\n", n, per_hour,
          (floor_hour > 0 ? per_hour / floor_hour : 0), sw / s, (fsw > 0 ? sw / fsw : 0),
          p / 1024, d / 1024, r / 1024 }'
  done >"$work/rows-$run"
  for kind in offscreen shown minimised hidden daemon; do
    echo "board of the $kind supervisor: $(grep -c 'feed' "$run_dir/board-$kind.out" || true)" \
      "line(s) naming a feed"
  done >"$run_dir/boards"
  stop "${run_started[@]}"
}

# print_table FILE...: the rows as a table; with several files, each column's median over them
# (the median of the ratios too: each run's ratio is to the floor measured beside it).
print_table() {
  printf "%-20s %12s %8s %10s %8s %12s %10s %8s\n" program cpu_ms/hour ratio wakeups/s ratio \
    private_MiB dirty_MiB rss_MiB
  awk 'BEGIN { split("-| %12.1f| %8.2f| %10.2f| %8.2f| %12.2f| %10.2f| %8.2f", fmt, "|") }
       { for (c = 2; c <= 8; ++c) v[$1, c, ++n[$1, c]] = $c
         if (!($1 in first)) { first[$1] = ++rows; name[rows] = $1 } }
       END {
         for (r = 1; r <= rows; ++r) {
           k = name[r]; line = sprintf("%-20s", k)
           for (c = 2; c <= 8; ++c) {
             m = n[k, c]
             for (i = 1; i <= m; ++i) a[i] = v[k, c, i]
             for (i = 2; i <= m; ++i) for (j = i; j > 1 && a[j - 1] > a[j]; --j) {
               t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
             med = (m % 2 ? a[(m + 1) / 2] : (a[m / 2] + a[m / 2 + 1]) / 2)
             line = line sprintf(fmt[c], med)
           }
           print line } }' "$@"
}

echo "idle cost over $seconds s, side by side, on $(nproc) cores (Xvfb and twm for the windows)," \
  "lock folder /var/lock on $(stat -f -L -c %T /var/lock), $runs run(s)"
for run in $(seq 0 $((runs - 1))); do
  one_run "$run"
  echo "run $((run + 1)) of $runs:"
  print_table "$work/rows-$run"
  cat "$work/run-$run/boards"
done
if [ "$runs" -gt 1 ]; then
  echo "medians over the $runs runs:"
  print_table "$work"/rows-*
fi
