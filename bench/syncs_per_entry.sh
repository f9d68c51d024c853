#!/bin/sh
# The syncs (fdatasync and fsync) of ledger entry through the real binary,
# counted by strace: a run of N sales invoices on a copy of the
# demonstration company, keys piped on standard input, against a run of
# none, with syncing on (the default).
#   bench/syncs_per_entry.sh [N]
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BIN=${DAYBOOK_BIN_DIR:-"$ROOT/build/bin"}
entries=${1:-1000}
command -v strace >/dev/null || { echo "strace is needed" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
DAYBOOK_BIN_DIR="$BIN" DAYBOOK_DEMO_DIR="$work/demo" "$ROOT/daybook" demo </dev/null >/dev/null 2>&1 || true

keys() {
    printf '\r'
    n=0
    while [ "$n" -lt "$1" ]; do
        printf '\r%s\r1\rB%05d\r115.00\r15.00\r\r\r\r' $((1 + n % 4)) "$n"
        n=$((n + 1))
    done
    printf 'E\rE\r'
}

# The syncs of one run of $1 entries.
syncs_of_run() {
    rm -rf "$work/run" && cp -r "$work/demo" "$work/run"
    keys "$1" > "$work/keys"
    (cd "$work/run" && strace -f -c -e trace=fdatasync,fsync -o "$work/counts" \
        "$BIN/daybook-run" --date 150387 --ledger S ledger_entry < "$work/keys" >/dev/null 2>&1) || true
    awk '$NF == "fdatasync" || $NF == "fsync" { calls += $4 } END { print calls + 0 }' "$work/counts"
}

none=$(syncs_of_run 0)
some=$(syncs_of_run "$entries")
awk -v a="$none" -v b="$some" -v n="$entries" \
    'BEGIN { printf "%d syncs for %d entries, %d for none: %.3f per entry\n", b, n, a, (b - a) / n }'
