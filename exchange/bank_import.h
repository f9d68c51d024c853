// A bank statement imported into the bank statement file of one of the
// business's bank accounts (store/bank_statement_records.h), CSV or OFX
// (found from the bytes): every line read and checked first, and a file
// with any bad line imports nothing, each bad line listed with its line
// and reason. The lines already in the file (the same date, amount and
// description, and the same bank's id where both have one; as many times
// as the file holds them) are not added again; the others go in with the
// bank's balance in one update. The bank's balance is its balance column's
// last value or OFX's ledger balance; with neither, the opening balance
// given plus the lines. A first import whose lines do not start from
// nothing keeps the balance before its first line as a line of its own
// ("OPENING BALANCE"), to be matched as any other. Then the automatic
// matching of what is unmatched, in an update of its own.
#pragma once
#include <optional>
#include <string_view>

#include "exchange/import_rows.h"
#include "platform/clock.h"
#include "platform/drives.h"

namespace daybook {

struct BankImportOptions {
    int account = 1;                          // the business's bank account, from 1
    std::optional<double> opening;            // the balance before the file's first line, when it gives none
    FileEncoding encoding = FileEncoding::kDetect;
    const Clock* clock = nullptr;             // dates the records made; the system's when none
};

inline constexpr std::string_view kOpeningBalanceText = "OPENING BALANCE";

// What was added and matched is in the report's notes; `written` counts the
// lines added.
ImportReport import_bank_statement(const Drives& drives, std::string_view bytes, const BankImportOptions& options);

}  // namespace daybook
