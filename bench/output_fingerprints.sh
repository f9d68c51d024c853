#!/bin/sh
# What statements print and what the month-end leaves on the disk, as one
# checksum a run, through the real programs: on the demonstration company
# and on the generated trading company (bench/make_trading_company), each
# ledger, with the configuration characters that change a statement (6, 22,
# 26, 30, 44, 46, and 37 for a colour printer; the installation's line has
# 26 "N", no sub-totals) or a month-end (2 balance
# forward, 34 the work files kept, 46 PTRAN2, a year-end); the journals'
# own bookkeeping (JOURNALS) is left out. Run it with the
# programs before a change and after it: the two lists must be the same.
#   bench/output_fingerprints.sh [WORK]
# WORK keeps the two companies between runs (made on the first), so that
# both lists come from the same books; by default a fresh folder each time.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BIN=$(cd "${DAYBOOK_BIN_DIR:-"$ROOT/build/bin"}" && pwd)
work=${1:-}
if [ -z "$work" ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work"
run_date=150387

[ -f "$work/demo/NAME" ] ||
    DAYBOOK_BIN_DIR="$BIN" DAYBOOK_DEMO_DIR="$work/demo" "$ROOT/daybook" demo </dev/null >/dev/null 2>&1 || true
[ -f "$work/demo/NAME" ] || { echo "the demonstration company was not made" >&2; exit 1; }
[ -f "$work/trading/NAME" ] || "$BIN/make_trading_company" "$work/trading" 2000 30000

# A copy of company $1 in $work/run with configuration characters set:
# pairs of position and character.
copy_of() {
    rm -rf "$work/run" && cp -r "$work/$1" "$work/run"
    rm -f "$work/run/printer.txt"
    shift
    while [ $# -ge 2 ]; do
        status=$(head -c 50 "$work/run/STATUS")
        printf '%s%s%s\r\n' "$(printf '%s' "$status" | cut -c1-$(($1 - 1)))" "$2" \
            "$(printf '%s' "$status" | cut -c$(($1 + 1))-50)" > "$work/run/STATUS"
        shift 2
    done
}

# Statements of every account (option $1), one copy, narratives wanted.
statements() {
    printf '\rN\r\r\r%s\r\r\rE\rE\r' "$1" > "$work/keys"
    (cd "$work/run" && "$BIN/daybook-run" --date "$run_date" --ledger "$ledger" statements < "$work/keys" >/dev/null 2>&1) || true
    sum=$(sha256sum < "$work/run/printer.txt" | cut -c1-16)
    echo "statements $company $ledger option $1 config '$config': $sum $(wc -c < "$work/run/printer.txt") bytes"
}

# The month-end (a year-end too when $1 is YEAREND), then every file of
# the folder.
month_end() {
    printf 'Y\r%s\rY\r E\r' "$1" > "$work/keys"
    (cd "$work/run" && "$BIN/daybook-run" --date "$run_date" --ledger "$ledger" month_end < "$work/keys" >/dev/null 2>&1) || true
    sum=$(cd "$work/run" && find . -path ./JOURNALS -prune -o -type f ! -name printer.txt -print | sort | xargs sha256sum | sha256sum | cut -c1-16)
    echo "month-end $company $ledger $1 config '$config': $sum"
}

for company in demo trading; do
    for ledger in S P; do
        for config in "" "6 Y" "26 Y" "26 Y 22 W" "30 Y" "44 Y" "46 Y" "37 6" "6 Y 22 W 26 Y 44 Y 46 Y 37 6"; do
            # shellcheck disable=SC2086
            copy_of "$company" $config
            statements 1
        done
        config="" && copy_of "$company" && statements 2
        config="" && copy_of "$company" && statements 3
        for config in "" "2 B" "34 N" "46 Y"; do
            # shellcheck disable=SC2086
            copy_of "$company" $config
            month_end ""
        done
        config="" && copy_of "$company" && month_end YEAREND
    done
done
