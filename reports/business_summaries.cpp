// Reading both nominal summaries and pairing their shared accounts.
#include "reports/business_summaries.h"

#include <algorithm>

#include "platform/random_file.h"
#include "store/file_access.h"

namespace daybook {

namespace {

// File numbers within the FileAccess that read_summary opens; they serve both summaries in turn,
// since each call closes its files before it loads the table.
constexpr int kAccountFile = 1;
constexpr int kTransactionFile = 2;

// Reads one summary through a FileAccess of its own, so the numbers 1 and 2 belong to this call
// and not to files the caller holds open. 'S' picks the SDB names, any other letter the PDB names.
SummaryBooks read_summary(const Drives& drives, const std::string& prefix, char ledger) {
    const bool sales = ledger == 'S';
    SummaryBooks books;
    books.ledger = ledger;
    FileAccess files(drives);
    files.open(kTransactionFile, prefix + (sales ? "SDBTRANS" : "PDBTRANS"), kNominalTransactionRecordLength);
    const int count = NominalControl::decode(files.read(kTransactionFile, kNominalControlRecord)).account_count_copy;
    files.open(kAccountFile, prefix + (sales ? "SDBSUMM" : "PDBSUMM"), kNominalAccountRecordLength);
    // The count comes from the transaction file, so it can disagree with the account file's
    // length. The smaller wins: a count of 130 over 120 records reads 120, and account n still
    // lands at n - 1.
    const long held = std::min<long>(count, files.record_count(kAccountFile));
    for (long n = 1; n <= held; ++n) books.accounts.push_back(NominalAccount::decode(files.read(kAccountFile, n)));
    files.close_all();
    const std::string table = drives.host_path(prefix + (sales ? "SDBSUMM.TAB" : "PDBSUMM.TAB"));
    // Without the file the table stays empty, and accounts_of then gives no numbers for this
    // summary.
    if (host_file_exists(table)) books.table = PostingTable::load(table, count);
    return books;
}

}  // namespace

std::string SummaryBooks::name(int account) const {
    if (account < 1 || account > account_count()) return "";
    return trim_right(accounts[static_cast<std::size_t>(account - 1)].name);
}

double SummaryBooks::balance(int account) const {
    if (account < 1 || account > account_count()) return 0;
    return accounts[static_cast<std::size_t>(account - 1)].current_balance;
}

std::vector<int> SummaryBooks::accounts_of(std::string_view code) const {
    std::vector<int> numbers;
    if (!table) return numbers;
    const CategoryRange range = table->find_category(code);
    // Both ends are held to the accounts read: a range of 26 to 30 over 28 accounts gives 26, 27
    // and 28, and a lowest of 0 starts at 1.
    for (int n = std::max(range.lowest, 1); n <= range.highest && n <= account_count(); ++n) numbers.push_back(n);
    return numbers;
}

BusinessSummaries read_business_summaries(const Drives& drives, const std::string& prefix) {
    return {read_summary(drives, prefix, 'S'), read_summary(drives, prefix, 'P')};
}

std::vector<BusinessAccount> business_accounts(const BusinessSummaries& summaries, std::string_view code) {
    const std::vector<int> sales = summaries.sales.accounts_of(code);
    const std::vector<int> purchase = summaries.purchase.accounts_of(code);
    std::vector<BusinessAccount> accounts;
    for (std::size_t i = 0; i < std::max(sales.size(), purchase.size()); ++i) {
        BusinessAccount a;
        a.code = std::string(code);
        a.number = static_cast<int>(i + 1);
        if (i < sales.size()) a.sales = sales[i];
        if (i < purchase.size()) a.purchase = purchase[i];
        // The loop ends with the longer list, so at least one number is set here, and the purchase
        // name is used only when the sales number is 0.
        a.name = a.sales ? summaries.sales.name(a.sales) : summaries.purchase.name(a.purchase);
        accounts.push_back(a);
    }
    return accounts;
}

std::vector<BusinessAccount> bank_and_cash_accounts(const BusinessSummaries& summaries) {
    std::vector<BusinessAccount> accounts = business_accounts(summaries, "FD");
    for (BusinessAccount& cash : business_accounts(summaries, "FE")) accounts.push_back(std::move(cash));
    return accounts;
}

}  // namespace daybook
