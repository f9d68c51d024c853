// Postings put straight into a company's nominal files by the posting
// programs' own post_nominal, and a posting table of the tests' own, for
// the nominal report tests.
#pragma once
#include <string>
#include <string_view>

#include "store/file_access.h"
#include "store/nominal_posting.h"
#include "tests/support/company.h"

namespace daybook::testing {

// The files of a nominal summary: 'S' SDBSUMM / SDBTRANS, 'P' PDBSUMM / PDBTRANS.
struct NominalSummary {
    std::string accounts, postings, table;
};
inline NominalSummary nominal_summary(char ledger) {
    if (ledger == 'P') return {"PDBSUMM", "PDBTRANS", "PDBSUMM.TAB"};
    return {"SDBSUMM", "SDBTRANS", "SDBSUMM.TAB"};
}

// One posting of `amount` to nominal account `account`; returns its record.
inline long post(Workstation& ws, char ledger, int account, double amount, float date = 870315,
                 std::string_view reference = "S.D.B.") {
    const NominalSummary summary = nominal_summary(ledger);
    FileAccess files(ws.drives);
    files.open(1, summary.accounts, kNominalAccountRecordLength);
    files.open(2, summary.postings, kNominalTransactionRecordLength);
    return post_nominal(files, NominalFiles{1, 2}, account, date, reference, amount);
}

// Rewrites the next link of a stored posting.
inline void spoil_next(Workstation& ws, char ledger, long record, int next) {
    const std::string file = nominal_summary(ledger).postings;
    Record bytes = raw_record(ws, file, record);
    NominalPosting::set_next(bytes, next);
    write_raw_record(ws, file, record, bytes);
}

// A sales posting table of 29 accounts: 1-8 FIXED ASSETS (1-4 PLANT, 5-8
// VEHICLES), 9-18 and 21-29 INCOME / SALES, 19 INCOME with a one-letter
// code, 20 a code the table does not hold.
inline std::string test_posting_table() {
    std::string table = "5\r\n\"E\",\"FIXED ASSETS\",1,8\r\n\"EA\",\"PLANT\",1,4\r\n\"EB\",\"VEHICLES\",5,8\r\n"
                        "\"A\",\"INCOME\",9,29\r\n\"AA\",\"SALES\",9,29\r\n";
    for (int n = 1; n <= 29; ++n) {
        const char* code = n <= 4 ? "EA" : n <= 8 ? "EB" : n == 19 ? "A" : n == 20 ? "QQ" : "AA";
        table += std::string("\"") + code + "\"" + (n % 10 == 0 || n == 29 ? "\r\n" : ",");
    }
    return table;
}

}  // namespace daybook::testing
