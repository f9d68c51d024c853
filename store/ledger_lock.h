// The lock that keeps posting runs and the work on a ledger as a whole
// apart. Every posting run holds its ledger shared for the whole run, from
// before it completes stopped runs until its run file is gone
// (posting/posting_run.h). What must find a ledger with no run open on it
// (the zeroise of daybook totals and of the VAT memorandum, month-end)
// holds the ledgers it covers exclusively. A backup does not: it is taken
// while runs are open, and holds every file of the company under its
// file locks for its moments instead (backup/held_company.h). Whole-ledger work never waits for the
// lock: while a run is open it is refused, and says what is open
// (posting/open_runs.h). A posting run that starts while whole-ledger work
// holds its ledger waits, with the lock wait notice on the bottom row, for
// the moments that work takes.
//
// The place is a file of our own beside the ledgers' data files, LEDGERS.LCK,
// made when first needed (data set-up makes it with the company's files). It
// holds no records and is never read or written; only its bytes are locked,
// one for each ledger:
//   offset width form   field
//        0     1 lock   sales       the sales ledger's runs and whole-ledger work
//        1     1 lock   purchase    the purchase ledger's
//        2     1 lock   work files  month-end's work files (TRAN.WRK, PTRAN2.WRK),
//                                   which both ledgers' month-ends make under the
//                                   same names on the data drive
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_lock.h"
#include "platform/drives.h"

namespace daybook {

inline constexpr std::string_view kLedgerLockFile = "LEDGERS.LCK";

// Makes LEDGERS.LCK among the ledgers' files when it is not there.
void make_ledger_lock_file(const Drives& drives, std::string_view ledger_path);

class LedgerLock {
public:
    // `ledger_path` is the common area's prefix of the ledger files ("C:"),
    // `ledger` "S" or "P". Waits while whole-ledger work holds the ledger.
    static LedgerLock for_posting_run(const Drives& drives, std::string_view ledger_path, char ledger);
    // Each ledger of `ledgers` ("S", "P" or "SP") held exclusively; nullopt,
    // with none held, while any of them is held by another: a posting run
    // (of this process too) or other whole-ledger work.
    static std::optional<LedgerLock> for_whole_ledgers(const Drives& drives, std::string_view ledger_path,
                                                       std::string_view ledgers);

    // The month-end work files held exclusively, for the month-end of either
    // ledger; nullopt while the other ledger's month-end holds them.
    static std::optional<LedgerLock> for_month_end_work_files(const Drives& drives, std::string_view ledger_path);

private:
    explicit LedgerLock(std::vector<ByteLock> held) : held_(std::move(held)) {}
    std::vector<ByteLock> held_;
};

}  // namespace daybook
