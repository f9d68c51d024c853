// Printing again, from the sales ledger's entries file, an invoice or
// credit note that invoice production posted: asked for by its number, the
// same form as the original (the document as posted, at the rates it was
// worked at) marked "COPY", on the sales ledger menu beside invoice
// production. Writes nothing; chains back to LDGMAIN.
#pragma once
#include <string>

#include "ui/station.h"

namespace daybook {

// Its texts on the screen.
inline constexpr std::string_view kReprintTitle = "REPRINT AN INVOICE OR CREDIT NOTE";
inline constexpr std::string_view kDocumentNumberLabel = "Document number ";
inline constexpr std::string_view kPrintCopyQuestion = "PRINT A COPY (Y/N) ? ";

std::string invoice_reprint(Station& station);

}  // namespace daybook
