// Both nominal summaries of the business read together, for what spans
// them: the bank reconciliation and the combined trial balance. Each
// summary keeps its own bank, cash and V.A.T. accounts under its own
// numbers (SDBSUMM's bank account 1 is 26, PDBSUMM's 126); the business's
// account is the pair, found through the posting tables' categories in the
// order the cash book offers them ("FD" banks, "FE" cash, "FC" V.A.T.).
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drives.h"
#include "store/nominal_records.h"
#include "store/posting_table.h"

namespace daybook {

struct SummaryBooks {
    char ledger = 'S';                    // 'S' SDBSUMM, 'P' PDBSUMM
    std::vector<NominalAccount> accounts;  // account n at n - 1
    std::optional<PostingTable> table;     // none when the folder has no table

    int account_count() const { return static_cast<int>(accounts.size()); }
    // Its name without the padding; "" outside the file.
    std::string name(int account) const;
    double balance(int account) const;
    // The accounts of the category's range, lowest first (none without a table).
    std::vector<int> accounts_of(std::string_view code) const;
};

struct BusinessSummaries {
    SummaryBooks sales;
    SummaryBooks purchase;
    const SummaryBooks& of(char ledger) const { return ledger == 'P' ? purchase : sales; }
};

// Both summaries under the data files' path prefix ("C:"): their accounts
// (as many as each nominal transaction file's control record says) and
// their posting tables.
BusinessSummaries read_business_summaries(const Drives& drives, const std::string& prefix);

// One of the business's accounts that both summaries keep: bank account n,
// cash account n, or the V.A.T. account.
struct BusinessAccount {
    std::string code;     // "FD", "FE", "FC"
    int number = 1;       // its place in the category, from 1
    int sales = 0;        // its account in SDBSUMM; 0 when that summary has none
    int purchase = 0;     // in PDBSUMM
    std::string name;     // the sales summary's name (the purchase one's when the sales has none)

    int in(char ledger) const { return ledger == 'P' ? purchase : sales; }
};

// The accounts of the category in both summaries, paired by their place:
// as many as the longer list has.
std::vector<BusinessAccount> business_accounts(const BusinessSummaries& summaries, std::string_view code);
// The bank and the cash accounts, banks first.
std::vector<BusinessAccount> bank_and_cash_accounts(const BusinessSummaries& summaries);

}  // namespace daybook
