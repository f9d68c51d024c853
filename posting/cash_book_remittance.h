// What cash book records in REMINFO for each supplier payment, for the
// remittance advice program: an "H" record (the payment's reference, the
// supplier and the discount), a "D" record for each item paid in list
// order, and a "U" record for cash left unallocated. Numbering goes on from
// record 1's count, so the payments of every run stay until the advices are
// printed. Every amount carries the stored purchase ledger sign.
#pragma once
#include <string>
#include <vector>

#include "posting/cash_book_allocation.h"
#include "posting/cash_book_entry.h"
#include "store/file_access.h"
#include "store/transaction_records.h"

namespace daybook {

struct RemittanceDetail {
    long record = 0;      // the PTRAN item paid
    double amount = 0;    // stored sign: negative for an invoice settled
};

struct RemittancePayment {
    std::string reference;
    int supplier = 0;
    double discount = 0;            // stored sign
    std::vector<RemittanceDetail> details;
    double unallocated = 0;         // stored sign of what line 0 took
};

// The payment's records from the finished allocation of a purchase entry.
// Line 0's this posting, the cash put on account, is negated like every
// other line: paid on account reads negative, as an invoice paid does.
RemittancePayment remittance_of(const CashEntry& entry, const Allocation& allocation);

struct WrittenRemittance {
    long record_number;
    RemittanceRecord record;
};

// Writes the payment after the last record counted in record 1, under the
// whole-file lock, and record 1 with the new count and `run_date`. Returns
// the records written, in order. A count below 1, or one that the payment
// would take past the largest record number, is RunTimeError kOverflow
// before anything is written.
std::vector<WrittenRemittance> write_remittance(FileAccess& files, int remittance_file,
                                                const RemittancePayment& payment, const std::string& run_date);

// The debug line printed for a record written: "Rec%-" + number +
// " Type - " + kind + " Tran No%-" + number + " Amount-" + amount.
std::string remittance_debug_line(const WrittenRemittance& written);

}  // namespace daybook
