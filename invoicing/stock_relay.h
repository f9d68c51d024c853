// Laying STOCK out afresh when its category table changes shape (a
// category added at the end, or one given more items): every category's
// block moves to its new place with its items byte for byte, the new item
// slots are created free ("UNUSED"), and the control record and category
// table describe the new layout. The file is replaced whole: the new one is
// written beside it, synced, and renamed over it, so that a stop at any
// moment leaves STOCK either as it was or as it is after.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace daybook {

struct StockCategoryPlan {
    std::string code;   // one or two capital letters
    int size = 0;       // item records reserved
};

// The records a layout of these category sizes takes: 3 + their sum.
long stock_records_for(const std::vector<StockCategoryPlan>& plan);

// The moments of a re-lay a test can stop the process at.
enum class RelayStage { kTemporaryWritten, kTemporarySynced, kRenamed };
using RelayWatch = std::function<void(RelayStage)>;

// Rewrites the STOCK file at `host_path` for `plan`, whose first categories
// are the file's own in their order, each at least as large as it was.
// STOCK must not be held open meanwhile: it is a new file afterwards. A
// plan that does not fit 32,767 records, has more than 48 categories or
// would shrink a category is run-time error 5, raised before anything is
// written.
void relay_stock_file(const std::string& host_path, const std::vector<StockCategoryPlan>& plan,
                      const RelayWatch& watch = {});

}  // namespace daybook
