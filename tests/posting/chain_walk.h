// A structural check of a company's chains for the crash and failure
// tests: every account's transaction chain and every nominal account's
// posting chain followed forwards, each link's way back checked, the last
// pointer at the chain's end, every link in range, no loop, no record on two
// chains, and every record up to the last used on some chain.
#pragma once
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace daybook::testing {

struct ChainReport {
    std::vector<std::string> problems;   // "STRAN record 7: on the chains of accounts 1 and 2"
};

ChainReport walk_ledger_chains(const TempFolder& folder, const std::string& control_file,
                               const std::string& transaction_file, int accounts);
ChainReport walk_nominal_chains(const TempFolder& folder, const std::string& account_file,
                                const std::string& transaction_file, int accounts);

}  // namespace daybook::testing
