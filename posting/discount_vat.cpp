// Sharing a discount over its VAT codes.
#include "posting/discount_vat.h"

#include <cmath>
#include <cstdlib>

#include "core/money.h"

namespace daybook {

InvoiceVatShares invoice_vat_shares(const LoggedEntry& invoice) {
    InvoiceVatShares shares;
    shares.total = invoice.head.gross;
    // A document that charged its VAT on the price less the discount it
    // offered (worked under the rule "discounted"): its VAT is already what
    // is due on the discounted price, and the discount holds none of it.
    const bool vat_already_discounted = invoice.document && invoice.document->notes.discount_applies &&
                                        !invoice.document->notes.vat_on_full_price;
    for (const EntryLine& line : invoice.lines) {
        const auto code = static_cast<std::size_t>(line.vat_code - 1);
        shares.gross[code] += line.net + line.vat;
        if (!vat_already_discounted) shares.vat[code] += line.vat;
    }
    return shares;
}

std::vector<EntryLine> discount_vat_lines(double discount, const std::vector<SettledItem>& items, float first_rate,
                                          int discount_account) {
    const long long discount_pence = pence_of(discount);
    if (discount_pence == 0) return {};
    // What of each pound of the discount is each code's gross and VAT.
    std::array<double, kVatCodes> gross_part{}, vat_part{};
    const auto add = [&](double weight, const std::optional<InvoiceVatShares>& invoice) {
        if (invoice && invoice->total != 0) {
            for (std::size_t code = 0; code < kVatCodes; ++code) {
                gross_part[code] += weight * invoice->gross[code] / invoice->total;
                vat_part[code] += weight * invoice->vat[code] / invoice->total;
            }
        } else {
            const double rate = first_rate;
            gross_part[0] += weight;
            vat_part[0] += weight * rate / (1.0 + rate);
        }
    };
    double allocated = 0;
    for (const SettledItem& item : items) allocated += std::fabs(item.allocated);
    if (allocated == 0) {
        add(1.0, std::nullopt);
    } else {
        for (const SettledItem& item : items) add(std::fabs(item.allocated) / allocated, item.invoice);
    }
    // Whole pence by code; what the codes' shares leave over goes to the largest.
    std::array<long long, kVatCodes> gross{}, vat{};
    long long given = 0;
    std::size_t largest = 0;
    for (std::size_t code = 0; code < kVatCodes; ++code) {
        gross[code] = std::llround(static_cast<double>(discount_pence) * gross_part[code]);
        vat[code] = std::llround(static_cast<double>(discount_pence) * vat_part[code]);
        given += gross[code];
        if (std::llabs(gross[code]) > std::llabs(gross[largest])) largest = code;
    }
    gross[largest] += discount_pence - given;
    std::vector<EntryLine> lines;
    for (std::size_t code = 0; code < kVatCodes; ++code) {
        if (gross[code] == 0 && vat[code] == 0) continue;
        EntryLine line;
        line.nominal_account = discount_account;
        line.vat_code = static_cast<int>(code) + 1;
        line.net = pounds_of(gross[code] - vat[code]);
        line.vat = pounds_of(vat[code]);
        lines.push_back(line);
    }
    return lines;
}

}  // namespace daybook
