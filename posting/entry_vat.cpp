// Sharing VAT out in whole pence.
#include "posting/entry_vat.h"

#include <cmath>
#include <cstdlib>

namespace daybook {

namespace {

// Rounds to the nearest penny, halves away from zero. Truncating would lose a penny whenever the
// product falls just under a whole number, as 19.99 times 100 can.
long long pence(double amount) { return std::llround(amount * 100.0); }
double pounds(long long amount) { return static_cast<double>(amount) / 100.0; }
std::size_t index_of(int code) { return static_cast<std::size_t>(code - 1); }
bool known_code(int code) { return code >= 1 && code <= kVatCodes; }

}  // namespace

std::array<double, kVatCodes> vat_by_code_at_rates(const std::vector<VatLine>& lines,
                                                    const std::array<float, kVatCodes>& rates, double vat) {
    std::array<long long, kVatCodes> net{};
    for (const VatLine& line : lines) {
        // A line whose code is out of range adds to no net, so its VAT ends up in the remainder
        // placed below.
        if (known_code(line.vat_code)) net[index_of(line.vat_code)] += pence(line.net);
    }
    std::array<long long, kVatCodes> at_rate{};
    long long given = 0;
    for (std::size_t code = 0; code < at_rate.size(); ++code) {
        at_rate[code] = std::llround(static_cast<double>(net[code]) * static_cast<double>(rates[code]));
        given += at_rate[code];
    }
    std::size_t rest_to = lines.empty() || !known_code(lines.front().vat_code) ? 0 : index_of(lines.front().vat_code);
    bool any = false;
    for (std::size_t code = 0; code < at_rate.size(); ++code) {
        // The first code with any VAT displaces the fallback, whatever its size. After that only a
        // strictly larger amount does, so a tie stays with the lower code. Sizes are compared
        // without sign, so credit notes work the same way.
        if (at_rate[code] != 0 && (!any || std::llabs(at_rate[code]) > std::llabs(at_rate[rest_to]))) {
            rest_to = code;
            any = true;
        }
    }
    // Makes the codes add back to the amount typed. Nets of 100.00 at 0.20 and 50.00 at 0.05 give
    // 2000 and 250 pence; with 22.49 typed, the first becomes 1999.
    at_rate[rest_to] += pence(vat) - given;
    std::array<double, kVatCodes> out{};
    for (std::size_t code = 0; code < out.size(); ++code) out[code] = pounds(at_rate[code]);
    return out;
}

std::vector<double> line_vat_shares(const std::vector<VatLine>& lines, const std::array<double, kVatCodes>& vat_by_code) {
    std::vector<long long> shares(lines.size(), 0);
    for (int code = 1; code <= kVatCodes; ++code) {
        const long long vat = pence(vat_by_code[index_of(code)]);
        long long net = 0;
        std::size_t largest = lines.size();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].vat_code != code) continue;
            net += pence(lines[i].net);
            if (largest == lines.size() || std::llabs(pence(lines[i].net)) > std::llabs(pence(lines[largest].net))) largest = i;
        }
        if (largest == lines.size()) continue;   // no line of the code: its VAT stays unshared
        long long given = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Lines of a code can cancel to a net of zero, which cannot be divided by; the whole
            // VAT then goes to the largest line.
            if (lines[i].vat_code != code || net == 0) continue;
            shares[i] = std::llround(static_cast<double>(vat) * static_cast<double>(pence(lines[i].net)) /
                                     static_cast<double>(net));
            given += shares[i];
        }
        // VAT of 1.00 over three lines of 10.00 gives 33 pence each; the odd penny makes the first
        // 34, as equal nets keep the earliest line.
        shares[largest] += vat - given;
    }
    std::vector<double> out;
    out.reserve(shares.size());
    for (long long share : shares) out.push_back(pounds(share));
    return out;
}

}  // namespace daybook
