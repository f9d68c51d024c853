# A step of the demonstration company, run by ./daybook in the company's
# folder with $BIN naming the built programs and $today the run date.

# Discount group A at 2.5% for settlement within 30 days, through the
# discount table: group 1's rate and days, "E", no printout, and "E" at
# the ledger menu.
demo_discounts() {
    printf '1\r2.5\r30\rE\rN\rE\r' | "$BIN/daybook-run" --date "$today" --ledger S discount_table >/dev/null
}

# One stock line of an invoice: the code, then Enter for the item's own
# description, price, VAT code and the default sales account, and the
# quantity.
stock_line() {
    printf '%s\r\r\r\r\r%s\r' "$1" "$2"
}

# Two invoices and a credit note through invoice production, printed to
# printer.txt: a key for the printer warning; each document's date,
# account, type, order number, discount and no delivery address, its
# lines, "E" and the narrative question; "E" at the date ends the run, a
# key after the stationery change, and "E" at the ledger menu.
demo_invoices() {
    {
        printf '\r'
        printf '\r1\r\rPO 1001\r\r\r'
        stock_line HW1 4
        stock_line HW2 10
        printf '1\rDELIVERY TO SITE\r15.00\r1\r10\r1\r'
        printf '\rTHANK YOU FOR YOUR CUSTOM\r'
        printf 'E\r\r'
        printf '\r2\r\rGC/778\rA\r\r'
        stock_line GD1 10
        stock_line GD2 2
        stock_line GD3 5
        printf 'E\rY\rPAYMENT WITHIN 30 DAYS EARNS THE DISCOUNT SHOWN\r'
        printf '\r1\r2\rPO 1001\r\r\r'
        stock_line HW1 1
        printf 'E\rY\rONE HAMMER RETURNED DAMAGED\r'
        printf 'E\r\rE\r'
    } | "$BIN/daybook-run" --date "$today" --ledger S invoice_production >/dev/null
}

demo_discounts
demo_invoices
