// invoice_production: sales invoices and credit notes from stock. Each
// document is asked for, numbered and posted to the customer's account,
// printed on the invoice stationery and its stock adjusted; "E" at the
// date ends the run, and the nominal ledger, the VAT totals and the
// posting summary are brought up to date once. Chains to the ledger menu.
#pragma once
#include <string>

#include "ui/station.h"

namespace daybook {

std::string invoice_production(Station& station);

}  // namespace daybook
