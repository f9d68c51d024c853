# A step of the demonstration company, run by ./daybook in the company's
# folder with $BIN naming the built programs and $today the run date.

# One invoice ("1") or credit note ("2") typed into ledger entry: the run
# date, account, type, reference, total and VAT, then the whole net to the
# ledger's default analysis account at VAT code 1.
ledger_entry_keys() {
    printf '\r%s\r%s\r%s\r%s\r%s\r\r\r\r' "$1" "$2" "$3" "$4" "$5"
}

# A few invoices and credit notes on both ledgers, through ledger entry: a
# key for the printer warning, the entries, "E" to post the run to the
# nominal ledger, and "E" at the ledger menu. The daybooks go to printer.txt.
demo_entries() {
    {
        printf '\r'
        ledger_entry_keys 1 1 INV101 1150.00 150.00
        ledger_entry_keys 2 1 INV102 345.00 45.00
        ledger_entry_keys 3 1 INV103 5750.00 750.00
        ledger_entry_keys 1 2 CN0011 115.00 15.00
        printf 'E\rE\r'
    } | "$BIN/daybook-run" --date "$today" --ledger S ledger_entry >/dev/null
    {
        printf '\r'
        ledger_entry_keys 1 1 NT4471 2300.00 300.00
        ledger_entry_keys 2 1 OE0982 86.25 11.25
        ledger_entry_keys 3 1 WE5521 412.50 61.44
        ledger_entry_keys 2 2 OE0990 23.00 3.00
        printf 'E\rE\r'
    } | "$BIN/daybook-run" --date "$today" --ledger P ledger_entry >/dev/null
}

demo_entries
