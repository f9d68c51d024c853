# A step of the demonstration company, run by ./daybook in the company's
# folder with $BIN naming the built programs and $today the run date.

# The close of the month on the sales ledger: validation first (its first
# key goes on, a key for the printer warning; the report goes to
# printer.txt), then the month-end (go on, no year end, go on, a key at the
# end), "E" at the ledger menu after each. The purchase ledger is validated
# and left open, so the demonstration shows both states.
demo_period_end() {
    printf 'Y\rE\r' | "$BIN/daybook-run" --date "$today" --ledger P validation >/dev/null
    printf 'Y\rE\r' | "$BIN/daybook-run" --date "$today" --ledger S validation >/dev/null
    printf 'Y\r\rY\r\rE\r' | "$BIN/daybook-run" --date "$today" --ledger S month_end >/dev/null
}

demo_period_end
