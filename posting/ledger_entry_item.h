// One invoice or credit note as ledger entry takes it from the screen and
// posts it: the typed fields, the analysis lines, and the goods value by
// VAT code. Amounts are as typed until apply_posting_sign gives them the
// ledger's signs (sales invoices positive, purchase invoices negative).
#pragma once
#include <array>
#include <string>
#include <vector>

#include "store/transaction_records.h"
#include "store/vat_record.h"

namespace daybook {

inline constexpr int kMostAnalysisLines = 9;

struct AnalysisLine {
    double value = 0;
    int vat_code = 1;          // 1 to 6
    int nominal_account = 0;
    // The line's own VAT where the front end has one (the invoice import's
    // rows); the screen asks one VAT amount for the whole entry, and leaves
    // its lines' at 0. Only a record of the entry looks at it.
    double vat = 0;
};

struct LedgerEntryItem {
    std::string date_text;     // DD.MM.YY
    float date_number = 0;     // YYMMDD
    int account = 0;
    std::string account_name;  // 30 characters as stored
    char type = kInvoiceType;  // "1" invoice, "2" credit note
    std::string reference;     // up to 6 characters
    double total = 0;
    double vat = 0;
    std::vector<AnalysisLine> lines;
    std::array<double, kVatCodes> goods_by_code{};   // index 0 is VAT code 1
    // The lines carry their own VAT (the invoice import's rows).
    bool vat_by_line = false;

    double net() const { return total - vat; }
    bool credit_note() const { return type == kCreditNoteType; }
};

// Negates the total, the VAT, every line's value and VAT and the goods by
// code of a credit note, and all of them (again) on the purchase ledger.
void apply_posting_sign(LedgerEntryItem& item, bool sales_ledger);

}  // namespace daybook
