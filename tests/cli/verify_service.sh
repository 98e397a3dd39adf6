#!/bin/sh
# systemd's own check of the shipped unit, with the program where the unit expects it; then the
# unit's ExecStart run the way systemd runs it (its working folder, its environment) against a
# virtual board, which must get the start-up feed.
# Usage: verify_service.sh UNIT DAEMON VIRTUAL_BOARD. Exit 77 (skipped) without systemd-analyze.
set -eu
command -v systemd-analyze >/dev/null 2>&1 || { echo "systemd-analyze not installed"; exit 77; }
dir=$(mktemp -d)
board_pid=""
daemon_pid=""
cleanup() {
  for pid in $daemon_pid $board_pid; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
cp "$2" "$dir/vudizodad"
sed "s|/opt/vudizoda|$dir|g" "$1" > "$dir/vudizoda.service"
# verify says what it dislikes but exits 0 for most of it: any output is a failure.
out=$(systemd-analyze verify "$dir/vudizoda.service" 2>&1) || { echo "$out"; exit 1; }
[ -z "$out" ] || { echo "$out"; exit 1; }
grep -q "^ExecStart=$dir/vudizodad\$" "$dir/vudizoda.service"

value() { sed -n "s/^$1=//p" "$dir/vudizoda.service"; }
mkdir "$dir/ports"
"$3" --json --ports-dir "$dir/ports" --port 3 > "$dir/board.out" 2>&1 &
board_pid=$!
for _ in $(seq 50); do [ -e "$dir/ports/com3" ] && break; sleep 0.1; done
# Environment= lines as the service gets them; the ports folder stands in for /dev/ttyUSB*.
env_lines=$(value Environment)
(
  cd "$(value WorkingDirectory)"
  # shellcheck disable=SC2086
  exec env -i PATH=/usr/bin:/bin VUDIZODA_PORTS_DIR="$dir/ports" $env_lines $(value ExecStart)
) > "$dir/daemon.out" 2>&1 &
daemon_pid=$!
for _ in $(seq 100); do
  grep -q '"hex":"30"' "$dir/board.out" && exit 0
  sleep 0.1
done
echo "the unit's ExecStart never fed the board"
cat "$dir/daemon.out" "$dir/board.out"
exit 1
