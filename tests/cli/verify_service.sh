#!/bin/sh
# systemd's own check of the shipped unit, with the program where the unit expects it.
# Usage: verify_service.sh UNIT PROGRAM. Exit 77 (skipped) without systemd-analyze.
set -eu
command -v systemd-analyze >/dev/null 2>&1 || { echo "systemd-analyze not installed"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$2" "$dir/vudizoda"
sed "s|/opt/vudizoda|$dir|g" "$1" > "$dir/vudizoda.service"
# verify says what it dislikes but exits 0 for most of it: any output is a failure.
out=$(systemd-analyze verify "$dir/vudizoda.service" 2>&1) || { echo "$out"; exit 1; }
[ -z "$out" ] || { echo "$out"; exit 1; }
grep -q "^ExecStart=$dir/vudizoda\$" "$dir/vudizoda.service"
