// A bank statement exported as CSV, read as the other imports read CSV
// (exchange/import_rows.h: columns by their header's names, UTF-8 or
// Windows-1252): `date` (YYYY-MM-DD or DD/MM/YYYY), `description` and
// `amount` (money in positive) on every row; `balance` (the bank's balance
// after the row, blank where it gives none), `reference` and `id` (the
// bank's own id of the line) where the bank gives them. A row that cannot
// be read is a problem with its line and reason.
#pragma once
#include <string_view>

#include "exchange/bank_statement_text.h"

namespace daybook {

BankFileStatement read_csv_statement(std::string_view bytes, FileEncoding encoding, ImportReport& report);

}  // namespace daybook
