// The VAT of each analysis line of an entry, for its record: a VAT-registered
// business keeps the VAT of every supply by rate, while ledger entry asks
// one VAT amount for the whole entry and invoice production works VAT by
// code. Pure, and exact to the penny: the shares of an amount always add
// back to it.
#pragma once
#include <array>
#include <vector>

#include "store/vat_record.h"

namespace daybook {

struct VatLine {
    int vat_code = 1;   // 1 to 6
    double net = 0;
};

// The entry's one VAT amount by code: each code's net at its rate, to the
// penny, and what the rates leave over (the supplier's rounding, a rate
// changed since) on the code with the most VAT, or on the first line's code
// when the rates give none.
std::array<double, kVatCodes> vat_by_code_at_rates(const std::vector<VatLine>& lines,
                                                    const std::array<float, kVatCodes>& rates, double vat);

// Each code's VAT shared over the lines of that code by their nets; what
// the shares leave over to the penny goes to the line of the largest net.
std::vector<double> line_vat_shares(const std::vector<VatLine>& lines, const std::array<double, kVatCodes>& vat_by_code);

}  // namespace daybook
