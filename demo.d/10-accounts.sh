# A step of the demonstration company, run by ./daybook in the company's
# folder with $BIN naming the built programs and $today the run date.

# One new account typed into account create: "N" for the next number, then
# lines 1 to 7 in turn (name, three address lines, post code, telephone,
# credit limit) and "E" to write it.
account_keys() {
    printf 'N\r'
    for answer in "$@"; do printf '\r%s\r' "$answer"; done
    printf 'E\r'
}

# The sample customers and suppliers, created through account create; "E"
# leaves it for the maintenance menu and "QQ" ends the run there.
demo_accounts() {
    {
        account_keys "ACME BUILDERS LTD" "UNIT 4 RIVERSIDE ESTATE" "NEWTOWN" "WESSEX" "NT4 7QR" "01234 661100" "5000.00"
        account_keys "BRIGHTWELL GARDEN CENTRE" "THE NURSERIES" "OLD ROAD" "LITTLE MARTON" "LM2 9PD" "01234 778812" "2500.00"
        account_keys "CASTLE HOTELS PLC" "CASTLE STREET" "NEWTOWN" "WESSEX" "NT1 1CA" "01234 500500" "10000.00"
        account_keys "DAWSON & SONS" "17 MILL LANE" "EASTBY" "WESSEX" "EB3 2LL" "01235 412345" "1000.00"
        printf 'E\rQQ\r'
    } | "$BIN/daybook-run" --date "$today" --ledger S LDG11 >/dev/null
    {
        account_keys "NORTHERN TIMBER SUPPLIES" "DOCK ROAD" "PORTHAVEN" "WESSEX" "PH8 1DR" "01239 220022" "20000.00"
        account_keys "OFFICE ESSENTIALS LTD" "3 STATION PARADE" "NEWTOWN" "WESSEX" "NT2 5SP" "01234 987654" "1500.00"
        account_keys "WESSEX ELECTRICITY" "PO BOX 12" "WESTBURY" "WESSEX" "WB1 1EE" "0800 123123" ""
        printf 'E\rQQ\r'
    } | "$BIN/daybook-run" --date "$today" --ledger P LDG11 >/dev/null
}

demo_accounts
