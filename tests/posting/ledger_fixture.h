// A company for ledger entry's tests: the files as data set-up creates
// them, the shipped posting tables, a few live accounts on each ledger, and
// the common area as start-up leaves it for the chosen ledger. Readers for
// what the programs then wrote, decoded with the store codecs.
#pragma once
#include <initializer_list>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "store/account_records.h"
#include "store/nominal_records.h"
#include "store/transaction_records.h"
#include "store/vat_record.h"
#include "tests/support/workstation.h"

namespace daybook::testing {

struct FixtureAccount {
    int number;
    std::string name;
    double credit_limit = 0;
};

// Creates the company (40 sales and 40 purchase accounts of room), copies
// the posting tables and makes the accounts live on both ledgers.
void make_company(Workstation& ws, const std::vector<FixtureAccount>& customers,
                  const std::vector<FixtureAccount>& suppliers);
// The common area for the ledger ('S' or 'P') on 15.03.87, with
// configuration characters changed where `settings` says ("14=Y 46=Y").
void start_ledger(Workstation& ws, char ledger, std::string_view settings = "");

// Records as written, decoded.
LedgerControl ledger_control(const Workstation& ws, const std::string& file);
LedgerTransaction transaction(const Workstation& ws, const std::string& file, long record);
AccountBalance balance(const Workstation& ws, const std::string& file, int account);
NominalAccount nominal_account(const Workstation& ws, const std::string& file, int account);
NominalControl nominal_control(const Workstation& ws, const std::string& file);
NominalPosting nominal_posting(const Workstation& ws, const std::string& file, long record);
VatRecord vat_record(const Workstation& ws);
Ptran2Record ptran2(const Workstation& ws, long record);
long record_count(const Workstation& ws, const std::string& file, std::size_t record_length);

// The printed lines that contain `text`.
std::vector<std::string> printed_lines_with(const Workstation& ws, std::string_view text);
// Printed lines without their trailing blanks.
std::vector<std::string> trimmed(const std::vector<std::string>& lines);
// A line of texts at their columns (1-based), as a trimmed printed line.
std::string at(std::initializer_list<std::pair<int, std::string>> fields);
// Text of a printed line from a column (1-based), `width` characters.
std::string columns(const std::string& line, int column, int width);

}  // namespace daybook::testing
