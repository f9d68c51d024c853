# A step of the demonstration company, run by ./daybook in the company's
# folder with $BIN naming the built programs and $today the run date.

# The books exported beside the company's files, nothing changed in them:
# books.journal for hledger or ledger, and one CSV file of each kind.
demo_export() {
    "$BIN/daybook-export" journal . >books.journal
    for kind in customers suppliers transactions nominal postings stock; do
        "$BIN/daybook-export" csv "$kind" . >"$kind.csv"
    done
}

demo_export
