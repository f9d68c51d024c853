// The month-end's files: the ledger's name, balance and transaction files
// (and PTRAN2 when the purchase ledger keeps it), locked whole for the run
// and read in one piece each, and the work files TRAN.WRK and PTRAN2.WRK on
// the data drive, and one of our own beside them, the balance file's name
// with ".WRK" (CUSTCTRL.WRK, SUPPCTRL.WRK): the new balance file, built whole
// and copied over it in the commit like the others, which then removes it.
//
//   CUSTCTRL.WRK / SUPPCTRL.WRK
//   offset        width  form     field
//        0          128  record   account 1's balance record (store/account_records.h)
//      128 x (n-1)  128  record   account n's, for every record of the balance file
//   An account the month-end processes has its new record; every other
//   record is the balance file's as read.
// Before anything is written the books are checked: a
// damaged ledger (record 1's counters, the account files, any account's
// chain; store/ledger_check.h) or payments in REMINFO whose advices are not
// yet printed stop the month-end with nothing changed. The pass takes one
// account at a time, ageing it and (open item) building its kept items in
// their new numbering; commit writes the work files whole and then changes
// the balance records, the transaction file and PTRAN2 together.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/common_area.h"
#include "period_end/month_end_plan.h"
#include "platform/drives.h"
#include "store/company_wide_files.h"
#include "store/file_access.h"
#include "store/ledger_books.h"

namespace daybook {

// Month-end's numbers for the ledger files, then the two work files.
inline constexpr LedgerFileNumbers kMonthEndFiles{.name = 1, .balance = 2, .transactions = 3, .ptran2 = 4};
inline constexpr int kTransactionWorkFile = 5;
inline constexpr int kPtran2WorkFile = 6;
inline constexpr int kRemittanceFile = 7;
inline constexpr int kBalanceWorkFile = 8;
inline constexpr std::string_view kTransactionWorkName = "TRAN.WRK";
inline constexpr std::string_view kPtran2WorkName = "PTRAN2.WRK";

// Why the month-end did not go ahead.
struct MonthEndRefusal {
    enum class Kind {
        kDamagedBooks,       // `problems` names each fault, as daybook-check does
        kAdvicesNotPrinted,  // REMINFO holds `payments` payments not yet advised
    };
    Kind kind = Kind::kDamagedBooks;
    std::vector<std::string> problems;
    int payments = 0;
};

class MonthEndBooks {
public:
    MonthEndBooks(FileAccess& files, const Drives& drives, const CommonArea& common, const MonthEndChoice& choice);

    // Opens, locks and reads the ledger's files and checks them. When they
    // may be rewritten, (open item) starts the work files afresh and returns
    // nothing; otherwise returns why not, having written nothing, and the
    // caller lets the files go.
    std::optional<MonthEndRefusal> open();
    int highest_account() const { return header_.highest_account; }
    // Ages account n and carries its items forward; a free account without
    // items is left as it is.
    void process_account(int account);
    // The balance records, the transaction file and PTRAN2 become the
    // month-end's, all together; then the files are let go and closed.
    void commit();
    // The locks given up and the files closed, after a refusal.
    void let_go();

    long last_record_written() const { return last_written_; }

private:
    std::optional<MonthEndRefusal> advices_not_printed();
    std::optional<MonthEndRefusal> damage_found();
    // A kept item into the new transaction file (and its PTRAN2 record).
    void keep(const KeptItem& kept);
    std::string balance_work_name() const;
    void write_work_files();
    std::string work_path(std::string_view name) const;
    void start_work_file(int number, std::string_view name, std::size_t record_length);
    void remove_work_file(std::string_view name);
    void settle_work_files();

    FileAccess& files_;
    const Drives& drives_;
    LedgerBooks books_;
    MonthEndChoice choice_;
    const CommonArea& common_;
    bool delete_work_file_ = false;
    bool ptran2_ = false;
    std::optional<RemittanceFile> remittances_;   // the purchase ledger's REMINFO, open and locked
    LedgerControl header_;
    Record ptran2_first_;
    long last_written_ = 1;   // W: record 1 of the work file is the header
    // The new transaction file and PTRAN2 as built, record 1 first.
    std::string work_transactions_;
    std::string work_ptran2_;
    // The new balance file: the file as read, each account processed written over it.
    std::string work_balances_;
    Record item_record_;   // one item encoded, its storage kept from one to the next
};

}  // namespace daybook
