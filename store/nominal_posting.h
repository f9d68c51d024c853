// Appending one posting to a nominal account's chain, as every posting
// program does once per touched account at the end of its run, and walking
// an account's chain for the nominal reports and validation.
#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "store/file_access.h"
#include "store/nominal_records.h"

namespace daybook {

// The two nominal files of a ledger, already opened through file access.
struct NominalFiles {
    int account_file;       // SDBSUMM / PDBSUMM / NOMINAL, 64-byte records
    int transaction_file;   // SDBTRANS / PDBTRANS / NOMTRANS, 32-byte records
};

// Appends a posting of `amount` to nominal account `account`: the posting
// takes the record after the last used, is linked after the account's last
// posting and carries the account's balance after it; the account's current
// balance and chain ends are rewritten, its brought-forward balance kept and
// its spare bytes blanked. Record 1 of the transaction file is locked for the
// whole update, each rewritten posting around its write. Returns the new
// posting's record number. The posting is one update (store/update.h), or
// part of the caller's open one. A last-used number below 1, a new record
// that is not free (record 1 set behind), an account whose last posting is
// record 1, past the end of the file or not below the new record, or whose
// chain has a last posting but no first, and an account or control record
// the file does not reach, are RunTimeError(kCorruptChain, "<file> record
// <n>"); a last-used number of 32767 is kOverflow; all before anything is
// written.
long post_nominal(FileAccess& files, NominalFiles nominal, int account, float date,
                  std::string_view reference, double amount);

// The cash book's form: the account's new current balance is rounded to
// pence, while the posting's balance-after keeps the unrounded sum.
long post_nominal_cash(FileAccess& files, NominalFiles nominal, int account, float date,
                       std::string_view reference, double amount);

struct ChainedPosting {
    long record_number;
    NominalPosting posting;
};

// The account's postings from its first, following the next pointers to 0.
// A link to the control record, outside the file, or back into the chain is
// run-time error kCorruptChain naming "<file_name> record <n>", n being the
// record the link leads to.
std::vector<ChainedPosting> nominal_chain(const FileAccess& files, int transaction_file,
                                          const NominalAccount& account, std::string_view file_name);
// The same walk, handing each posting to the visitor as it is reached, so
// a caller that meets the damage still has every posting before it.
void for_each_nominal_posting(const FileAccess& files, int transaction_file, const NominalAccount& account,
                              std::string_view file_name, const std::function<void(const ChainedPosting&)>& visit);

}  // namespace daybook
