// The whole-file rewrite of STOCK: the new bytes are built in memory (at
// most 32,767 records of 128 bytes), written to "<STOCK>.NEW", synced, and
// renamed over STOCK; the folder is synced so the rename itself lasts.
#include "invoicing/stock_relay.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "invoicing/stock_file.h"
#include "platform/random_file.h"
#include "platform/run_time_error.h"
#include "store/stock_records.h"

namespace daybook {

namespace {


void write_all(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw RunTimeError(kDiskFull, "STOCK");
        done += static_cast<std::size_t>(n);
    }
}

void sync_folder_of(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The new file's bytes: records 1 to 3, then every category's block.
std::string laid_out(const RandomFile& old, const std::vector<StockCategoryPlan>& plan) {
    Record control_record = old.read(kStockControlRecord);
    control_record.resize(kStockRecordLength, ' ');
    StockControl control = StockControl::decode(control_record);
    StockCategories categories =
        StockCategories::decode(old.read(kStockCodesRecord), old.read(kStockSizesRecord));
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
        const int kept = static_cast<int>(k) < old_count ? old_categories.sizes[k] : 0;
        for (int item = 0; item < kept; ++item) {
            Record r = old.read(old_first + item);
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
    long records = kFirstStockItemRecord - 1;
    for (const StockCategoryPlan& category : plan) records += std::max(category.size, 0);
    return records;
}

void relay_stock_file(const std::string& host_path, const std::vector<StockCategoryPlan>& plan,
                      const RelayWatch& watch) {
    if (plan.size() > static_cast<std::size_t>(kStockCategorySlots) || stock_records_for(plan) > kMostStockRecords ||
        std::any_of(plan.begin(), plan.end(), [](const StockCategoryPlan& c) { return c.size < 1; })) {
        throw RunTimeError(kIllegalFunctionCall, "STOCK");
    }
    std::string bytes;
    mode_t mode = 0644;
    {
        RandomFile old(host_path, kStockRecordLength);
        bytes = laid_out(old, plan);
        struct stat status {};
        if (::stat(host_path.c_str(), &status) == 0) mode = status.st_mode & 07777;
    }

    const std::string temporary = host_path + ".NEW";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode);
    if (fd < 0) throw RunTimeError(kDiskFull, "STOCK");
    try {
        write_all(fd, bytes);
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    if (watch) watch(RelayStage::kTemporaryWritten);
    if (::fsync(fd) != 0) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw RunTimeError(kDiskFull, "STOCK");
    }
    ::close(fd);
    if (watch) watch(RelayStage::kTemporarySynced);
    if (::rename(temporary.c_str(), host_path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        throw RunTimeError(kDiskFull, "STOCK");
    }
    sync_folder_of(host_path);
    if (watch) watch(RelayStage::kRenamed);
}

}  // namespace daybook
