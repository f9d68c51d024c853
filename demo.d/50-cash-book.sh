# A step of the demonstration company, run by ./daybook in the company's
# folder with $BIN naming the built programs and $today the run date.

# One receipt or payment typed into cash book on today's date: reference,
# account, amount, discount (Enter for none), no items skipped, "*" to
# allocate it to the account's items in turn, and "E" to finish (with "Y"
# when cash is left over to go on account).
cash_keys() {
    printf '\r%s\r%s\r%s\r%s\r\r*\rE\r%b' "$1" "$2" "$3" "$4" "$5"
}

# Receipts from two customers and payments to two suppliers through the
# first bank account, each allocated against the invoices entered before;
# the payments run goes on to the remittance advices. The cash book lists,
# the summaries and the advices go to printer.txt.
demo_cash_book() {
    {
        printf '\rB\r1\r\r'
        cash_keys 100231 1 500.00 '' ''
        cash_keys 100232 2 345.00 '' ''
        printf 'E\rE\r'
    } | "$BIN/daybook-run" --date "$today" --ledger S cash_book >/dev/null
    {
        printf '\rB\r1\r\r'
        cash_keys 000501 1 2000.00 '' ''
        cash_keys 000502 3 400.00 12.50 ''
        cash_keys 000503 2 100.00 '' 'Y\r'
        printf 'E\rY\r\rE\r'
    } | "$BIN/daybook-run" --date "$today" --ledger P cash_book >/dev/null
}

demo_cash_book
