#!/bin/sh
# Counts the write() calls ledger entry makes to the screen per entry: a run
# of N sales invoices through the real binary on a copy of the demonstration
# company, keys piped on standard input, under strace. Prints the screen
# writes and keys of a run of 0 and of N entries and the difference per entry.
#   bench/screen_writes.sh [N] [typed]
# With "typed" the keys arrive one at a time, 3 ms apart, as a fast typist's
# would; otherwise they are all waiting from the start (typeahead).
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BIN=${DAYBOOK_BIN_DIR:-"$ROOT/build/bin"}
entries=${1:-100}
mode=${2:-typeahead}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
DAYBOOK_DEMO_DIR="$work/demo" "$ROOT/daybook" demo </dev/null >/dev/null 2>&1 || true

keys() {
    printf '\r'
    n=0
    while [ "$n" -lt "$1" ]; do
        printf '\r%s\r1\rB%05d\r115.00\r15.00\r\r\r\r' $((1 + n % 4)) "$n"
        n=$((n + 1))
    done
    printf 'E\rE\r'
}

feed() {
    if [ "$mode" = typed ]; then
        python3 -c '
import sys, time
data = sys.stdin.buffer.read()
for b in data:
    sys.stdout.buffer.write(bytes([b])); sys.stdout.buffer.flush(); time.sleep(0.003)'
    else
        cat
    fi
}

# Screen writes (file descriptor 1) of one run of $1 entries.
screen_writes() {
    rm -rf "$work/run" && cp -r "$work/demo" "$work/run"
    keys "$1" > "$work/keys"
    (cd "$work/run" && feed < "$work/keys" |
        strace -f -e trace=write -o "$work/trace" "$BIN/daybook-run" --date 150387 --ledger S ledger_entry \
        >/dev/null 2>&1) || true
    echo "$(grep -c '^[0-9]* *write(1,' "$work/trace") $(grep -c '^[0-9]* *write(' "$work/trace")"
}

set -- $(screen_writes 0) $(screen_writes "$entries")
keys_per_entry=$(( ($(keys "$entries" | wc -c) - $(keys 0 | wc -c)) / entries ))
echo "mode $mode: screen writes $1 for 0 entries, $3 for $entries entries (all write() calls: $2 and $4)"
echo "keys per entry: $keys_per_entry"
awk -v a="$1" -v b="$3" -v c="$2" -v d="$4" -v n="$entries" \
    'BEGIN { printf "per entry: %.2f screen writes, %.2f write() calls in all\n", (b - a) / n, (d - c) / n }'
