// The arithmetic of an invoice or credit note: each line's net and VAT,
// and the document's goods and VAT by VAT code with the settlement
// discount lowering the VAT base only, the totals, and the document's part
// of the run's nominal movements and net goods by VAT code. Pure: no file,
// no screen.
#pragma once
#include <array>

#include "invoicing/invoice_document.h"
#include "posting/nominal_run_totals.h"
#include "store/vat_record.h"

namespace daybook {

using VatRates = std::array<float, kVatCodes>;   // fractions: 0.15 is 15%

// Brings an amount to pence as the money text shows it: 0.126 is 0.13 but
// 0.125 is 0.12; the sign of the amount is kept.
double round_pence(double amount);

// The line's net, round_pence(quantity x price), and its VAT at its code's
// rate, round_pence(rate x net).
double line_net(double quantity, double unit_price);
double line_vat(double net, int vat_code, const VatRates& rates);

// The postings of a run: the accounts the document moves besides its lines.
struct InvoiceRunAccounts {
    int vat_account = 0;       // "FC"
    int control_account = 0;   // "FA"
};

// What a run gathers from its documents for the end of the run.
struct InvoiceRunTotals {
    explicit InvoiceRunTotals(int nominal_account_count) : nominal(nominal_account_count) {}
    NominalRunTotals nominal;                         // debit positive
    std::array<double, kVatCodes> net_goods{};        // signed, by VAT code
};

// Totals the document: a credit note's line nets change sign; goods by
// code; VAT by code on the goods less the settlement discount (the
// discount worked in single precision), or on the goods themselves when
// the document charges VAT on the full price; the discount offered; the
// goods, VAT and document totals.
void total_document(InvoiceDocument& document, const VatRates& rates);
// The totalled document's part of the run: the lines' accounts, "FC" and
// "FA" move in the run totals, and the net goods by code grow.
void add_document_to_run(InvoiceRunTotals& run, const InvoiceDocument& totalled, const InvoiceRunAccounts& accounts);
// Both: the document totalled and added to the run.
inline void total_document(InvoiceDocument& document, const VatRates& rates, const InvoiceRunAccounts& accounts,
                           InvoiceRunTotals& run) {
    total_document(document, rates);
    add_document_to_run(run, document, accounts);
}

}  // namespace daybook
