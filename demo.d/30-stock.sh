# A step of the demonstration company, run by ./daybook in the company's
# folder with $BIN naming the built programs and $today the run date.

# Stock adjustment on (configuration character 5 of STATUS), so that
# invoices take their quantities out of stock.
stock_adjustment_on() {
    "$BIN/daybook-config" . stock=on >/dev/null
}

# One item typed into stock maintenance's create or amend: the stock code,
# description, unit number, price, VAT code and quantity in stock.
item_keys() {
    printf '%s\r%s\r%s\r%s\r%s\r%s\r' "$1" "$2" "$3" "$4" "$5" "$6"
}

# Two categories added (hardware and garden), items in them and in the
# set-up category S, through stock maintenance; "E" leaves each screen,
# and "E" at the ledger menu ends the run.
demo_stock() {
    {
        printf '4\rHW\r40\r\r'
        printf '4\rGD\r20\r\r'
        printf '2\r'
        item_keys S1 "GENERAL SUNDRIES" 1 1.00 1 0
        item_keys HW1 "CLAW HAMMER 16OZ" 1 12.95 1 25
        item_keys HW2 "WOOD SCREWS 4X40 BOX 200" 6 6.49 1 60
        item_keys HW3 "TAPE MEASURE 5M" 1 7.99 1 30
        item_keys GD1 "MULTI-PURPOSE COMPOST 50L" 1 5.99 1 80
        item_keys GD2 "THE GARDENERS HANDBOOK" 1 14.99 2 12
        item_keys GD3 "SEED POTATOES 2KG" 1 3.49 3 40
        printf 'E\rE\rE\r'
    } | "$BIN/daybook-run" --date "$today" --ledger S stock_maintenance >/dev/null
}

stock_adjustment_on
demo_stock
