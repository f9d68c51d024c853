// Reading and rewriting STOCK's records.
#include "invoicing/stock_file.h"

namespace daybook {

StockFile::StockFile(FileAccess& files, int file_number, const CommonArea& common)
    : files_(files), number_(file_number), dos_name_(common.stock_path + "STOCK") {}

void StockFile::open() {
    files_.open(number_, dos_name_, kStockRecordLength);
    // find() and category_of() work from the header held in memory, so it is read as part of
    // opening.
    reload_header();
}

void StockFile::close() { files_.close(number_); }

void StockFile::reload_header() { header_ = read_stock_header(files_, number_); }

int StockFile::category_of(std::string_view code) const {
    // The count comes from the file, so it is capped at the table's slots to stay inside the
    // table.
    for (int k = 1; k <= std::min(category_count(), kStockCategorySlots); ++k) {
        if (header_.categories.code(k) == code) return k;
    }
    return 0;
}

void StockFile::write_item(long record, const StockItem& item, Record as_read) {
    // as_read came by value, so the caller's bytes are left alone.
    item.encode(as_read);
    files_.write(number_, record, as_read);
}

}  // namespace daybook
