// invoice_layout: lining up the invoice stationery. Reads INVOICE.LU,
// asks for the stationery to be loaded, prints as many alignment samples
// as the operator asks for (an "X" in every field of the form), and chains
// to the program the layout file names. A layout file whose lines go
// backwards, or whose field reaches past column 80, ends the program with
// its message.
#pragma once
#include <string>

#include "ui/station.h"

namespace daybook {

std::string invoice_layout(Station& station);

}  // namespace daybook
