// The body HMRC's VAT API takes for a return (the nine boxes, the period's
// key and whether the return is final), as JSON written byte for byte
// here: the eleven fields in the API's order, boxes 1 to 5 numbers in
// pounds with two decimals, boxes 6 to 9 whole pounds (the pence dropped),
// `periodKey` a string and `finalised` a boolean. Submitting it needs the
// network and HMRC credentials: a bridging program sends it.
#pragma once
#include <string>
#include <string_view>

#include "period_end/vat_return_boxes.h"

namespace daybook {

// A period key as HMRC issues them: four letters, digits or "#" ("25A1",
// "#001"). Anything else would be refused by HMRC, and is never written
// into the body.
bool valid_period_key(std::string_view key);

// The body, two-space indented, one field a line, ending in a new line.
// The key must be valid or empty (none given yet: the bridging program
// fills it in).
std::string vat_return_body(const VatReturnBoxes& boxes, std::string_view period_key, bool finalised);

// An amount in pence as the body writes it: "1008.50", "-12.05", "0.00".
std::string pounds_and_pence(long long pence);

}  // namespace daybook
