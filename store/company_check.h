// The structural check of a company's books: both ledgers' account and
// transaction files, the nominal files of each ledger and the VAT file, read
// as the suite finds them (STATUS, then the data drive). Every problem found
// is one line naming the file and record. Used by the daybook-check tool and
// by tests that must prove a company's books are whole after a run.
//
// What must hold in books kept only by the suite's own programs:
// - record 1 of each transaction file: the last record used lies from 1 to
//   the end of the file, the highest account in use from 0 to the capacity,
//   and the account files hold at least the capacity; the nominal control
//   record's account count lies within the nominal account file;
// - every account's chain, and every nominal account's chain, leads from its
//   first link along the next links to its last link, each link inside the
//   records in use, each record's previous link naming the record before it
//   (the first record's: 0, or the account number after month-end), no
//   loop, no record on two chains, and every record from 2 to the last used
//   on some chain;
// - open item, per account: the aged total, the items outstanding (amount
//   less paid over the account's items) and the balance less unallocated
//   cash agree to the penny; balance forward, per account with items: the
//   aged total equals the balance after its last item;
// - per nominal account: each posting's balance-after is the one before (or
//   the brought-forward balance) plus its amount, and the current balance is
//   the last posting's balance-after (the brought-forward balance when it has
//   none); the movements (current less brought forward) of a ledger's
//   nominal accounts add to 0; every balance and posting figure is one the
//   suite can have stored (finite, below 10^15, whole pence);
// - the ledger total (validation's: aged totals, plus unallocated cash under
//   open item) equals the ledger's control account, found through the
//   posting table ("FA" sales, "GA" purchase), when that table is there;
// - each ledger's entries file, when the company has one, holds its entries
//   to the ledger and its run ends to the nominal postings
//   (store/entries_check.h);
// - no run file of a ledger is damaged, and none holds entries not yet on
//   the nominal ledger (a run still open on a terminal, or a stopped one
//   that the next posting program posts; store/run_file.h);
// - on request only: the VAT file's output VAT equals the sales VAT account
//   ("FC") and its input VAT the purchase one. The daybook summary and the
//   VAT figures are zeroised on their own cycles (a month, a VAT quarter), so
//   the two agree only while neither has been cleared since the other was.
// Amounts are compared in whole pence, each side rounded with round_money.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "store/file_access.h"

namespace daybook {

struct CheckProblem {
    std::string file;   // "STRAN", "CUSTCTRL", "SDBSUMM", ...
    long record = 0;        // 0: the file as a whole
    long last_record = 0;   // the end of a run of records ("records 7 to 9"), else 0
    std::string text;
    // "STRAN record 57: next link 900 past the end (last used 120)", or
    // "VAT: 100 bytes, shorter than its 256-byte record".
    std::string line() const;
};

struct CheckOptions {
    // Compare the VAT file's input and output VAT with the VAT accounts.
    bool compare_vat = false;
};

struct LedgerCount {
    int accounts_in_use = 0;
    long transactions = 0;   // records on the account chains
    long postings = 0;       // records on the nominal chains
};

struct CompanyCheck {
    std::vector<CheckProblem> problems;
    // Checks that could not be made, and why ("control account not compared:
    // SDBSUMM.TAB missing").
    std::vector<std::string> notes;
    LedgerCount sales;
    LedgerCount purchase;

    bool clean() const { return problems.empty(); }
    std::vector<std::string> lines() const;
    // One line: "clean" or the number of problems, the counts, the notes.
    std::string summary() const;
};

// The folder holds no STATUS that can be read: not a company to check.
class CheckUnreadable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One ledger's nominal summary, read through a program's own open files
// (the nominal account file and its posting file), checked as
// check_company checks it: the control record, every account's chain, its
// balances along it and every figure stored. The problems found, none when
// it is whole.
std::vector<CheckProblem> check_nominal_summary(const FileAccess& files, int account_file, int posting_file);

// Checks the company whose STATUS is in the drives' working folder. Reads
// only; never writes a byte. Throws CheckUnreadable when STATUS cannot be
// read; every other fault of the files is a problem in the result.
CompanyCheck check_company(const Drives& drives, const CheckOptions& options = {});

}  // namespace daybook
