// The VAT memorandum: the VAT file's figures by code on the screen and the
// printer, the zeroise of the inputs, the outputs or both, and the six VAT
// rates changed. Run-time errors are trapped and reported with the line
// that raised them. Chains to the ledger menu through the program disk check.
#pragma once
#include <string>

#include "ui/station.h"

namespace daybook {

std::string vat_memo(Station& station);

}  // namespace daybook
