// The end-of-run nominal update shared by the posting programs: every
// nominal account whose run total is not 0 gets one posting of that total,
// dated and referenced for the run ("S.D.B.", "P.D.B."), through
// post_nominal; its name is remembered for the posting summary.
#pragma once
#include <string_view>

#include "posting/nominal_run_totals.h"
#include "store/file_access.h"
#include "store/nominal_posting.h"

namespace daybook {

// Posts accounts 1 to totals.account_count() in order. Returns how many
// postings were made.
int update_nominal(FileAccess& files, NominalFiles nominal, NominalRunTotals& totals, float date,
                   std::string_view reference);

}  // namespace daybook
