// Following the doubly linked chains of a transaction file for the company
// check: the ledger transactions hanging from the account balance records,
// and the nominal postings hanging from the nominal accounts. Both files
// keep the previous link at offset 28 and the next at 30 of a 32-byte
// record. Reads only what it is given; a damaged chain never loops or
// leaves the file, it becomes problem lines.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "store/company_check.h"
#include "store/record_bytes.h"

namespace daybook {

// A data file read whole, its records by number however short it is.
struct CheckedFile {
    std::string name;   // "STRAN", as the problems name it
    std::size_t record_length = 0;
    bool present = false;
    std::string bytes;
    // A file a program holds read whole, looked at where it lies instead
    // of copied into `bytes` (checked_file_in_place); it must outlive this.
    const std::string* held = nullptr;

    const std::string& content() const { return held ? *held : bytes; }
    long records() const { return record_length == 0 ? 0 : static_cast<long>(content().size() / record_length); }
    // Record n, 1 to records().
    Record record(long n) const;
};

// How few records a whole file holds. Most files start with a record
// every reader needs (a transaction file's header, the VAT record). In an
// account file record n is account n, and a ledger made for no accounts
// has none: how many it must hold is the capacity in record 1 of the
// ledger's transaction file, which the ledger check compares it with.
enum class FewestRecords { kOne, kNone };

// A file's bytes as read by its program. A size that is not a whole
// number of records (or less than `fewest`) is a problem.
CheckedFile checked_file(std::string name, std::size_t record_length, std::string bytes,
                         std::vector<CheckProblem>& problems, FewestRecords fewest = FewestRecords::kOne);
// The same for the bytes a program holds, without a copy.
CheckedFile checked_file_in_place(std::string name, std::size_t record_length, const std::string& held,
                                  std::vector<CheckProblem>& problems, FewestRecords fewest = FewestRecords::kOne);

// Reads the file at the DOS name through the drives. A missing file, and a
// size that is not a whole number of records (or less than `fewest`), are
// problems.
CheckedFile read_checked_file(const Drives& drives, const std::string& dos_name, const std::string& name,
                              std::size_t record_length, std::vector<CheckProblem>& problems,
                              FewestRecords fewest = FewestRecords::kOne);

// The records a chain runs through, read as the walk reaches them: a file
// read whole for the check, or a program's open file for one chain.
struct ChainRecords {
    ChainRecords(const CheckedFile& file);   // NOLINT: a file read whole is such records
    ChainRecords(std::string name, long records, std::function<Record(long)> read);

    std::string name;                    // "STRAN", as the problems name it
    long records = 0;                    // records in the file
    std::function<Record(long)> read;    // record n, 1 to records
    // A file read whole: its bytes, which the walk reads its links from
    // in place instead of through `read` (empty otherwise).
    std::string_view whole;
    std::size_t record_length = 0;
};

// The chain ends an account holds: account n's first and last links.
struct ChainHead {
    long account = 0;
    int first = 0;
    int last = 0;
};

struct ChainSpace {
    ChainRecords file;              // the transaction file the chains run through
    long last_used = 0;             // record 1's last record used, as stored
    const std::string& owner_file;  // the file holding the heads: "CUSTCTRL", "SDBSUMM"
    // Month-end rewrites an account's chain with the account number as the
    // first record's previous link; posting writes 0.
    bool first_previous_may_be_account = false;
    // Whether each walk keeps the records it reached (ChainWalk::records),
    // or only whether its chain is whole.
    bool keep_walks = true;
};

struct ChainWalk {
    std::vector<long> records;   // in chain order, as far as it could be followed
    bool whole = true;           // no problem found on this chain
};

// Follows every head's chain, then names every record from 2 to the last
// used that no chain reached. One walk per head, in the heads' order.
std::vector<ChainWalk> check_chains(const ChainSpace& space, const std::vector<ChainHead>& heads,
                                    std::vector<CheckProblem>& problems);

// One account's chain followed alone, as check_chains follows each (the
// records on other chains not looked at): what is wrong with it, nothing
// when it is whole. For a posting program about to add to the chain.
std::vector<CheckProblem> check_one_chain(const ChainSpace& space, const ChainHead& head);

}  // namespace daybook
