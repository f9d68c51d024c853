#!/bin/sh
# Time per entry and peak memory of ledger entry through the real binary: a
# run of N sales invoices on a copy of the demonstration company, keys piped
# on standard input, against a run of none; with syncing off (DAYBOOK_SYNC=0)
# and on (the default).
#   bench/real_binary_entries.sh [N]
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BIN=${DAYBOOK_BIN_DIR:-"$ROOT/build/bin"}
entries=${1:-2000}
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

# Seconds and peak RSS (KB) of one run of $1 entries with DAYBOOK_SYNC=$2.
one_run() {
    rm -rf "$work/run" && cp -r "$work/demo" "$work/run"
    keys "$1" > "$work/keys"
    (cd "$work/run" && DAYBOOK_SYNC=$2 /usr/bin/time -f '%e %M' -o "$work/time" \
        "$BIN/daybook-run" --date 150387 --ledger S ledger_entry < "$work/keys" >/dev/null 2>&1) || true
    cat "$work/time"
}

for sync in 0 1; do
    set -- $(one_run 0 "$sync") $(one_run "$entries" "$sync")
    awk -v a="$1" -v b="$3" -v m="$4" -v n="$entries" -v s="$sync" \
        'BEGIN { printf "syncing %s: %.1f us per entry over %d entries, peak RSS %d KB\n", s ? "on" : "off", (b - a) * 1e6 / n, n, m }'
done
