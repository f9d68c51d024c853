// The words the account programs put in their titles and messages for the
// ledger in the common area: CUSTOMER / SALES for "S", SUPPLIER / PURCHASE
// for "P".
#pragma once
#include <string>

#include "core/common_area.h"

namespace daybook {

inline std::string account_word(const CommonArea& common) { return common.sales() ? "CUSTOMER" : "SUPPLIER"; }
inline std::string ledger_word(const CommonArea& common) { return common.sales() ? "SALES" : "PURCHASE"; }

// Configuration character 30: telex and contact names, kept in the
// extension files CUSTEXT / SUPPEXT.
inline bool extension_files_in_use(const CommonArea& common) { return common.config(30) == 'Y'; }

}  // namespace daybook
