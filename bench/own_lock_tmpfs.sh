# Sourced by the benchmarks' --lock-tmpfs: reruns the calling script (with --lock-tmpfs and its
# other arguments) in a mount namespace of its own with a tmpfs on /run/lock, as on a systemd
# machine. Needs root and unshare. Returns at once when already inside.
# Usage: own_lock_tmpfs "$0" "$@"
own_lock_tmpfs() {
  [ -n "${BENCH_OWN_LOCK_TMPFS:-}" ] && return 0
  exec unshare --mount --propagation private -- env BENCH_OWN_LOCK_TMPFS=1 bash -c \
    'mount -t tmpfs -o mode=1777 bench-lock /run/lock && exec "$0" --lock-tmpfs "$@"' "$@"
}
