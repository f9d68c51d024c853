// Laying STOCK out afresh when its category table changes shape (a
// category added at the end, or one given more items): every category's
// block moves to its new place with its items byte for byte, the new item
// slots are created free ("UNUSED"), and the control record and category
// table describe the new layout. The new file is written whole beside
// STOCK ("STOCK.NEW") and then replaces it in one all-or-nothing update,
// so that a stop at any moment leaves STOCK either as it was or as after.
#pragma once
#include <string>
#include <vector>

#include "platform/drives.h"
#include "store/file_access.h"

namespace daybook {

struct StockCategoryPlan {
    std::string code;   // one or two capital letters
    int size = 0;       // item records reserved
};

// The records a layout of these category sizes takes: 3 + their sum.
long stock_records_for(const std::vector<StockCategoryPlan>& plan);

// Rewrites STOCK, open in `files` (on `drives`) as `stock_file` under the DOS name
// `stock_dos_name`, for `plan`, whose first categories are the file's own in
// their order, each at least as large as it was. The file stays open (its
// content is new). A plan that does not fit 32,767 records, has more than
// 48 categories or would shrink a category is run-time error 5, raised
// before anything is written.
void relay_stock_file(FileAccess& files, const Drives& drives, int stock_file, const std::string& stock_dos_name,
                      const std::vector<StockCategoryPlan>& plan);

}  // namespace daybook
