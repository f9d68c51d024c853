// One invoice or credit note of invoice production as its dialogue builds
// it and its posting, printing and stock adjustment use it: the header
// questions, up to 20 lines (stock items, non-stock items, text), and the
// totals by VAT code with the settlement discount.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "store/vat_record.h"

namespace daybook {

inline constexpr int kMostInvoiceLines = 20;
inline constexpr std::size_t kNarrativeWidth = 78;
inline constexpr long kNonStockRecord = 1;   // the stock record of a line that names no item

enum class LineKind { kText, kNonStock, kStock };

struct InvoiceLine {
    LineKind kind = LineKind::kText;
    std::string item_code;                    // as typed; "1" for non-stock, "" for text
    long stock_record = kNonStockRecord;
    std::string description = std::string(30, ' ');
    std::string unit;                         // up to 6 characters; stock lines only
    double unit_price = 0;
    int vat_code = 1;                         // 1 to 6
    int nominal_account = 0;
    double quantity = 0;
    double net = 0;                           // to pence; negated at totalling for a credit note

    bool is_text() const { return kind == LineKind::kText; }
    bool moves_stock() const { return kind == LineKind::kStock && stock_record != kNonStockRecord; }
};

// What the document prints for the customer and the delivery.
struct InvoiceAddress {
    std::string name;                         // 30
    std::array<std::string, 3> lines;         // 25 each
    std::string post_code;                    // 7, or 10 with the long-postcode option
};

struct InvoiceDocument {
    std::string date_text;                    // DD.MM.YY
    float date_number = 0;                    // YYMMDD
    int account = 0;
    InvoiceAddress invoice_address;
    bool credit_note = false;
    std::string order_number;                 // up to 25
    bool discount_applies = false;
    float discount_rate = 0;                  // per cent
    int settlement_days = 0;
    // The prompt-payment rule in force (store/suite_settings.h): VAT on the
    // full price, the discount offered in HMRC's words; otherwise VAT on
    // the price less the discount, which is offered as the settlement offer.
    bool vat_on_full_price = false;
    std::array<std::string, 5> delivery;      // 30, 25, 25, 25, postcode
    bool delivery_given = false;
    std::string narrative = std::string(80, ' ');
    double balance_before = 0;
    double credit_limit = 0;
    std::vector<InvoiceLine> lines;

    // Totals (after total_document).
    std::array<double, kVatCodes> goods{};    // index 0 is VAT code 1
    std::array<double, kVatCodes> vat{};
    double discount_total = 0;
    double goods_total = 0;
    double net_goods_total = 0;               // the lines' nets, in line order
    double vat_total = 0;
    double document_total = 0;

    char type() const { return credit_note ? '2' : '1'; }
};

}  // namespace daybook
