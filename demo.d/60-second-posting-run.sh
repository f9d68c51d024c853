# A step of the demonstration company, run by ./daybook in the company's
# folder with $BIN naming the built programs and $today the run date.

# One invoice ("1") or credit note ("2") typed into ledger entry: the run
# date, account, type, reference, total and VAT, then the whole net to the
# ledger's default analysis account at VAT code 1.
ledger_entry_keys() {
    printf '\r%s\r%s\r%s\r%s\r%s\r\r\r\r' "$1" "$2" "$3" "$4" "$5"
}

# A second posting run on each ledger, so that the nominal accounts carry
# more than one posting and the ledger sheets, the nominal display and the
# account enquiry show a running balance over several items.
second_run() {
    {
        printf '\r'
        ledger_entry_keys 1 1 INV104 575.00 75.00
        ledger_entry_keys 4 1 INV105 230.00 30.00
        ledger_entry_keys 3 2 CN0012 460.00 60.00
        printf 'E\rE\r'
    } | "$BIN/daybook-run" --date "$today" --ledger S ledger_entry >/dev/null
    {
        printf '\r'
        ledger_entry_keys 1 1 NT4502 1150.00 150.00
        ledger_entry_keys 3 1 WE5600 396.75 59.09
        printf 'E\rE\r'
    } | "$BIN/daybook-run" --date "$today" --ledger P ledger_entry >/dev/null
}

second_run
