# A step of the demonstration company, run by ./daybook in the company's
# folder with $BIN naming the built programs and $today the run date.

# The period reports of the demonstration company, printed to printer.txt
# and nothing cleared: the daybook totals of each ledger (Enter to print,
# "N" at the zeroise question) and the VAT memorandum ("E" at its zeroise
# question), each followed by "E" at the ledger menu.
demo_period_reports() {
    for ledger in S P; do
        printf '\rN\rE\r' | "$BIN/daybook-run" --date "$today" --ledger "$ledger" daybook_totals >/dev/null
    done
    printf 'E\rE\r' | "$BIN/daybook-run" --date "$today" --ledger S vat_memo >/dev/null
}

demo_period_reports
