# A step of the demonstration company, run by ./daybook in the company's
# folder with $BIN naming the built programs and $today the run date.

# The month-end paperwork for the demonstration's accounts, to printer.txt:
# the aged debtors report with telephone numbers, statements for every
# customer in debit, the aged creditors report and the suppliers' ledger
# copies. Each run ends with "E" at the ledger menu.

# Aged report: telephones as configured, every category, no minimum, O.K.,
# and a key at the end.
aged_report_keys() {
    printf '\r\r\r\r '
    printf 'E\r'
}

# Statements: the key after loading the stationery, no sample, narratives
# wanted, every account, the given option, one copy, O.K.; then "E" at the
# start account.
statement_keys() {
    printf '\rN\r\r\r%s\r\r\r' "$1"
    printf 'E\rE\r'
}

demo_month_end_paperwork() {
    aged_report_keys | "$BIN/daybook-run" --date "$today" --ledger S aged_report >/dev/null
    statement_keys 2 | "$BIN/daybook-run" --date "$today" --ledger S statements >/dev/null
    aged_report_keys | "$BIN/daybook-run" --date "$today" --ledger P aged_report >/dev/null
    statement_keys 3 | "$BIN/daybook-run" --date "$today" --ledger P statements >/dev/null
}

demo_month_end_paperwork
