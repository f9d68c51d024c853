# A step of the demonstration company, run by ./daybook in the company's
# folder with $BIN naming the built programs and $today the run date.

# The check before a month-end: validation of both ledgers (its first key
# goes on, a key for the printer warning, "E" at the ledger menu); the
# reports go to printer.txt. The month-end itself is left for the user to
# run from the ledger menu, so the demonstration keeps this month's items.
demo_period_end() {
    printf 'Y\rE\r' | "$BIN/daybook-run" --date "$today" --ledger S validation >/dev/null
    printf 'Y\rE\r' | "$BIN/daybook-run" --date "$today" --ledger P validation >/dev/null
}

demo_period_end
