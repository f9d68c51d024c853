// The month-end's files: the ledger's name, balance and transaction files
// (and PTRAN2 when the purchase ledger keeps it), held whole for the run,
// and the work files TRAN.WRK and PTRAN2.WRK on the data drive. The pass
// takes one account at a time, ageing it and (open item) writing its kept
// items into the work files in their new numbering; commit then changes the
// balance records, the transaction file and PTRAN2 together.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "framework/common_area.h"
#include "platform/drives.h"
#include "period_end/month_end_plan.h"
#include "store/file_access.h"
#include "store/ledger_books.h"

namespace daybook {

// Month-end's numbers for the ledger files, then the two work files.
inline constexpr LedgerFileNumbers kMonthEndFiles{.name = 1, .balance = 2, .transactions = 3, .ptran2 = 4};
inline constexpr int kTransactionWorkFile = 5;
inline constexpr int kPtran2WorkFile = 6;
inline constexpr std::string_view kTransactionWorkName = "TRAN.WRK";
inline constexpr std::string_view kPtran2WorkName = "PTRAN2.WRK";

class MonthEndBooks {
public:
    MonthEndBooks(FileAccess& files, const Drives& drives, const CommonArea& common, const MonthEndChoice& choice);

    // Opens and holds the ledger's files and (open item) starts the work
    // files afresh; returns the highest account in use.
    int open();
    // Ages account n and carries its items forward; a free account without
    // items is left as it is.
    void process_account(int account);
    // The balance records, the transaction file and PTRAN2 become the
    // month-end's, all together; then the files are let go and closed.
    void commit();

    long last_record_written() const { return last_written_; }

private:
    std::vector<ChainItem> chain_of(int first_transaction) const;
    void write_kept(const AccountCarry& carry);
    void write_work_header();
    std::string work_path(std::string_view name) const;
    void start_work_file(int number, std::string_view name);
    void remove_work_file(std::string_view name);
    void settle_work_files();

    FileAccess& files_;
    const Drives& drives_;
    LedgerBooks books_;
    MonthEndChoice choice_;
    bool delete_work_file_ = false;
    bool ptran2_ = false;
    LedgerControl header_;
    Record ptran2_first_;
    long last_written_ = 1;   // W: record 1 of the work file is the header
    std::vector<std::pair<int, Record>> balances_;   // account, new balance record
};

}  // namespace daybook
