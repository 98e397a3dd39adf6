#!/bin/sh
# systemd's own checks of the shipped unit, with the program and its manual where the unit
# expects them: verify, and the sandbox's exposure score (at most 2.0). Then the unit's
# ExecStart run the way systemd runs it (its working folder, its environment) against a
# virtual board, which must get the start-up feed.
# Usage: verify_service.sh UNIT DAEMON VIRTUAL_BOARD MANUAL. Exit 77 (skipped) without
# systemd-analyze.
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
mkdir -p "$dir/man/man8"
cp "$4" "$dir/man/man8/"
sed -e "s|/usr/bin/vudizodad|$dir/vudizodad|g" -e "s|/var/lib/vudizoda|$dir/state|g" \
  "$1" > "$dir/vudizoda.service"
# verify says what it dislikes but exits 0 for most of it: any output is a failure. It also
# looks up the Documentation= manual.
out=$(MANPATH="$dir/man" systemd-analyze verify "$dir/vudizoda.service" 2>&1) ||
  { echo "$out"; exit 1; }
[ -z "$out" ] || { echo "$out"; exit 1; }
grep -q "^ExecStart=$dir/vudizodad " "$dir/vudizoda.service"
# The exposure score is in tenths here: 20 is the 2.0 it prints.
systemd-analyze security --offline=yes --threshold=20 "$1" > "$dir/security.out" 2>&1 ||
  { cat "$dir/security.out"; exit 1; }

value() { sed -n "s/^$1=//p" "$dir/vudizoda.service"; }
mkdir "$dir/ports" "$dir/state"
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
  if grep -q '"hex":"30"' "$dir/board.out"; then
    [ -f "$dir/state/dog.ini" ] && exit 0
    echo "dog.ini is not in the state folder"; ls -R "$dir"; exit 1
  fi
  sleep 0.1
done
echo "the unit's ExecStart never fed the board"
cat "$dir/daemon.out" "$dir/board.out"
exit 1
