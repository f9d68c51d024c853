// The whole-file rewrite of STOCK: the new bytes are built in memory (at
// most 32,767 records of 128 bytes), written to the work file beside
// STOCK, and copied over STOCK at the commit of one update.
#include "invoicing/stock_relay.h"

#include <algorithm>

#include "invoicing/stock_file.h"
#include "platform/host_file.h"
#include "platform/run_time_error.h"
#include "store/stock_records.h"
#include "store/update.h"

namespace daybook {

namespace {

// The new file's bytes: records 1 to 3, then every category's block.
std::string laid_out(const FileAccess& files, int stock_file, const std::vector<StockCategoryPlan>& plan) {
    Record control_record = files.read(stock_file, kStockControlRecord);
    // Filled out to the full record length, since the records are simply joined together: one
    // short record would shift all those after it.
    control_record.resize(kStockRecordLength, ' ');
    StockControl control = StockControl::decode(control_record);
    StockCategories categories =
        StockCategories::decode(files.read(stock_file, kStockCodesRecord), files.read(stock_file, kStockSizesRecord));
    // The count is brought within the table before it is used as an index.
    const int old_count = std::clamp(control.category_count, 0, kStockCategorySlots);
    const StockCategories old_categories = categories;

    for (std::size_t k = 0; k < plan.size(); ++k) {
        if (static_cast<int>(k) < old_count &&
            (old_categories.code(static_cast<int>(k + 1)) != plan[k].code || plan[k].size < old_categories.sizes[k])) {
            throw RunTimeError(kIllegalFunctionCall, "STOCK");
        }
        std::string slot = plan[k].code;
        slot.resize(StockCategories::kSlotWidth, ' ');
        categories.codes[k] = slot;
        categories.sizes[k] = plan[k].size;
    }
    control.category_count = static_cast<int>(plan.size());
    control.encode(control_record);

    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(stock_records_for(plan)) * kStockRecordLength);
    bytes += control_record;
    bytes += categories.encode_codes();
    bytes += categories.encode_sizes();

    const Record free_item = StockItem::created("UNUSED");
    long old_first = kFirstStockItemRecord;
    for (std::size_t k = 0; k < plan.size(); ++k) {
        // old_first follows the old file, so it moves on by the old size, not the new one. With
        // sizes 100 and 50 and the first raised to 120, records 4 to 103 are copied, 20 free ones
        // added, and the second block is read from 104 but lands at 124.
        const int kept = static_cast<int>(k) < old_count ? old_categories.sizes[k] : 0;
        for (int item = 0; item < kept; ++item) {
            Record r = files.read(stock_file, old_first + item);
            r.resize(kStockRecordLength, '\0');
            bytes += r;
        }
        for (int item = kept; item < plan[k].size; ++item) bytes += free_item;
        old_first += kept;
    }
    return bytes;
}

}  // namespace

long stock_records_for(const std::vector<StockCategoryPlan>& plan) {
    // Starts with the records ahead of the first item; a negative size adds nothing.
    long records = kFirstStockItemRecord - 1;
    for (const StockCategoryPlan& category : plan) records += std::max(category.size, 0);
    return records;
}

void relay_stock_file(FileAccess& files, const Drives& drives, int stock_file, const std::string& stock_dos_name,
                      const std::vector<StockCategoryPlan>& plan) {
    // The plan is checked before the update begins and before anything is locked. The limit
    // matters because record numbers must fit in 2 bytes.
    if (plan.size() > static_cast<std::size_t>(kStockCategorySlots) || stock_records_for(plan) > kMostStockRecords ||
        std::any_of(plan.begin(), plan.end(), [](const StockCategoryPlan& c) { return c.size < 1; })) {
        throw RunTimeError(kIllegalFunctionCall, "STOCK");
    }
    Update update(files);
    // The whole file is locked before it is read, so an item changed during the copying cannot be
    // lost from the new layout.
    files.lock_file(stock_file);
    const std::string bytes = laid_out(files, stock_file, plan);

    // The work file, whole: a left-over one from a stopped run is cut first.
    const std::string work_dos_name = stock_dos_name + ".NEW";
    {
        // The block ends this handle's life before replace_from() is given the file by name.
        std::shared_ptr<HostFile> work = HostFile::open(drives.host_path(work_dos_name), true);
        work->set_size(0);
        work->write_at(0, bytes);
    }
    files.replace_from(stock_file, work_dos_name);
    files.unlock_file(stock_file);
    update.commit();
}

}  // namespace daybook
