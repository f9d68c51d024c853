// A company's books read whole into memory for the tools beside the suite
// (export): both ledgers' accounts with their items in chain order, each
// ledger's nominal summary with its postings in chain order, and the stock
// items. Files are found as start-up finds them: STATUS in the folder, then
// every data file on the data drive. Nothing is written.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "store/account_records.h"
#include "store/entries_file.h"
#include "store/nominal_records.h"
#include "store/posting_table.h"
#include "store/stock_records.h"
#include "store/transaction_records.h"

namespace daybook {

struct LedgerItem {
    long record = 0;
    LedgerTransaction transaction;
};

struct LedgerAccount {
    int number = 0;
    AccountName name;
    AccountBalance balance;
    AccountExtension extension;   // the free record when extension files are off
    std::vector<LedgerItem> items;
};

struct NominalPostingRecord {
    long record = 0;
    NominalPosting posting;
};

struct NominalLedgerAccount {
    int number = 0;
    NominalAccount account;
    std::vector<NominalPostingRecord> postings;
    bool unused() const { return account.name.starts_with("UNUSED"); }
};

// A nominal account the exports show: one in use, or one with figures
// (a balance, or postings) though its name says "UNUSED".
bool exported_nominal(const NominalLedgerAccount& account);

struct LedgerBooksRead {
    char ledger = 'S';               // 'S' sales, 'P' purchase
    bool open_item = false;
    bool extension_in_use = false;                 // configuration character 30
    int capacity = 0;                              // accounts the files have room for
    std::vector<LedgerAccount> accounts;           // live accounts in number order
    std::string nominal_file;                      // "SDBSUMM" / "PDBSUMM"
    std::vector<NominalLedgerAccount> nominal;     // every nominal account of the summary
    int control_account = 0;                       // "FA" / "GA" of the posting table (0: no table)
    int vat_account = 0;                           // "FC"
    int discount_account = 0;                      // "BC" / "AC": the cash book's discounts
    std::optional<PostingTable> posting_table;     // SDBSUMM.TAB / PDBSUMM.TAB, when the folder has it
    EntriesLog entries;                            // SENTRIES / PENTRIES: none before the file existed
};

struct StockItemRead {
    std::string code;   // category letters and item number, "S1"
    StockItem item;
};

struct CompanyBooks {
    std::string company_name;
    LedgerBooksRead sales;
    LedgerBooksRead purchase;
    std::vector<StockItemRead> stock;   // items in use, in file order
    UnitNames units;                     // UNITS, the names stock items point into
};

// Reads the company of the drives' working folder. A missing file or a
// damaged chain is the run-time error the suite's own programs would raise.
CompanyBooks read_company_books(const Drives& drives);

// A stored YYMMDD date as ISO 8601 ("1987-03-15"): years 80 to 99 are the
// 1900s, 00 to 79 the 2000s. An empty date (0), or one that names no day
// of the calendar (every year divisible by 4 a leap year, as the suite
// has it), gives "".
std::string iso_date(float stored);

}  // namespace daybook
