// The VAT return: the nine boxes of a period, worked from the record of
// every entry (store/entries_file.h), on the screen with HMRC's labels;
// printed with the company's name, VAT registration number and the period;
// and, on request, the records behind the boxes printed: the entries of the
// period by VAT code. Writes nothing. Chains back to the ledger menu, or
// to the integrated menu when chosen there.
#pragma once
#include <string>

#include "ui/station.h"

namespace daybook {

std::string vat_return(Station& station);

}  // namespace daybook
