#!/bin/sh
# Virtual boards for tests under Wine: each one's pseudo-terminal is linked as com<N> in the
# Wine prefix's dosdevices, so Windows programs there open it as COM<N>. Each board prints one
# JSON line per command to <dir>/com<N>.jsonl.
#
#   wine_boards.sh start <wine-run> <prefix> <dir> <virtual_board> <N>...
#   wine_boards.sh stop <dir>
set -eu
action=$1
shift
case "$action" in
start)
    wine_run=$1 prefix=$2 dir=$3 board=$4
    shift 4
    rm -rf "$dir"
    mkdir -p "$dir"
    # The prefix must exist before links go into it.
    VUDIZODA_WINEPREFIX="$prefix" "$wine_run" cmd /c exit
    for n in "$@"; do
        setsid "$board" --ports-dir "$prefix/dosdevices" --port "$n" --json \
            </dev/null >"$dir/com$n.jsonl" 2>&1 &
        echo $! >>"$dir/pids"
    done
    for n in "$@"; do
        i=0
        until grep -q '"event":"ready"' "$dir/com$n.jsonl" 2>/dev/null; do
            i=$((i + 1))
            if [ $i -gt 100 ]; then
                echo "the board on com$n did not start:" >&2
                cat "$dir/com$n.jsonl" >&2
                exit 1
            fi
            sleep 0.1
        done
    done
    ;;
stop)
    dir=$1
    [ -f "$dir/pids" ] || exit 0
    while read -r pid; do kill -TERM "$pid" 2>/dev/null || true; done <"$dir/pids"
    rm -f "$dir/pids"
    ;;
*)
    echo "usage: wine_boards.sh start|stop ..." >&2
    exit 2
    ;;
esac
