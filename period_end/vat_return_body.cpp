// Writing HMRC's return body.
#include "period_end/vat_return_body.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace daybook {

namespace {

// The API's name of each box, in its order.
constexpr std::pair<int, std::string_view> kFields[] = {
    {1, "vatDueSales"},
    {2, "vatDueAcquisitions"},
    {3, "totalVatDue"},
    {4, "vatReclaimedCurrPeriod"},
    {5, "netVatDue"},
    {6, "totalValueSalesExVAT"},
    {7, "totalValuePurchasesExVAT"},
    {8, "totalValueGoodsSuppliedExVAT"},
    {9, "totalAcquisitionsExVAT"},
};

// Boxes up to this number are written with their pence; the later ones go through whole_pounds.
constexpr int kLastBoxInPence = 5;

// Neither a quote nor a backslash passes, so a valid key can stand in the JSON string without
// escaping.
bool key_character(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '#';
}

}  // namespace

// An empty key is not valid here; a caller that allows one tests for it first.
bool valid_period_key(std::string_view key) {
    if (key.size() != 4) return false;
    for (char c : key) {
        if (!key_character(c)) return false;
    }
    return true;
}

std::string pounds_and_pence(long long pence) {
    // The sign is set apart before dividing, as -5 / 100 is 0 and would lose its minus. So -5
    // gives "-0.05", and -1205 gives 12 and "5", padded to "-12.05".
    const long long magnitude = std::llabs(pence);
    std::string cents = std::to_string(magnitude % 100);
    if (cents.size() < 2) cents.insert(0, "0");
    return (pence < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." + cents;
}

std::string vat_return_body(const VatReturnBoxes& boxes, std::string_view period_key, bool finalised) {
    // Checked before anything is built, so a bad key throws and yields no partial body.
    if (!period_key.empty() && !valid_period_key(period_key)) throw std::invalid_argument("not a period key");
    std::string out = "{\n  \"periodKey\": \"" + std::string(period_key) + "\",\n";
    for (const auto& [box, name] : kFields) {
        const std::string value =
            box <= kLastBoxInPence ? pounds_and_pence(boxes.box(box)) : std::to_string(boxes.whole_pounds(box));
        // Each box can end in a comma because "finalised" always follows the last of them.
        out += "  \"" + std::string(name) + "\": " + value + ",\n";
    }
    out += std::string("  \"finalised\": ") + (finalised ? "true" : "false") + "\n}\n";
    return out;
}

}  // namespace daybook
