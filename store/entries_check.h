// The part of the company check that holds a ledger's entries file to the
// books (store/company_check.h), for the entries it holds:
// - the file reads whole: every record sealed and in its place (damage is
//   one problem naming the record, and the rest of the file goes unchecked);
// - each entry belongs to a run begun at or before it, and each run has one
//   end at most;
// - open item: what each invoice or credit note of an account leaves
//   outstanding (its amount less what the entries' receipts and payments
//   allocated to it) is what the ledger holds for it, or nothing once a
//   month-end has dropped it settled; balance forward: an item the ledger
//   still holds is the entry's amount;
// - each run's end posted what its entries add up to, account by account,
//   with the VAT file's goods by code and VAT; and while the run's postings
//   are in the nominal transaction file (a daybook totals' zeroise clears
//   them), each is there as recorded.
// What the ledger or the nominal file does not hold as an entry says is
// named by that file's record (the account's balance record, the posting);
// what the entries file does not hold together, by its own. Amounts are
// compared in whole pence.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "store/company_check.h"
#include "store/entries_file.h"
#include "store/nominal_records.h"
#include "store/transaction_records.h"

namespace daybook {

struct HeldNominalPosting {
    int account = 0;
    NominalPosting posting;
};

// What of the ledger the entries are held to, as the rest of the check read it.
struct EntriesCheckBooks {
    char ledger = 'S';
    bool open_item = true;
    std::string balance_file;                                   // "CUSTCTRL"
    std::string transaction_file;                               // "STRAN"
    std::string nominal_transaction_file;                       // "SDBTRANS"
    std::map<int, std::vector<LedgerTransaction>> items;        // the accounts whose chains are whole
    std::map<long, HeldNominalPosting> postings;                // on whole chains, by record
    int control_account = 0;                                    // 0: no posting table
    int vat_account = 0;
    int discount_account = 0;
};

std::vector<CheckProblem> check_entries(const std::string& file_name, const std::string& bytes,
                                        const EntriesCheckBooks& books);

}  // namespace daybook
