// The STOCK file as the invoicing programs hold it: the control record and
// category table read once, item records read and rewritten over the bytes
// as read (so the fields other programs own stay exactly as they were), and
// the stock code lookup. Used by invoice production and stock maintenance.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/common_area.h"
#include "platform/drives.h"
#include "store/file_access.h"
#include "store/stock_records.h"

namespace daybook {

// The most records STOCK may hold: record numbers are 2-byte integers.
inline constexpr long kMostStockRecords = 32767;

class StockFile {
public:
    StockFile(FileAccess& files, int file_number, const CommonArea& common);

    void open();
    void close();
    bool is_open() const { return files_.is_open(number_); }
    // Records 1 to 3 again (after the file was laid out afresh).
    void reload_header();
    const StockHeader& header() const { return header_; }
    int category_count() const { return header_.control.category_count; }
    int number() const { return number_; }
    const std::string& dos_name() const { return dos_name_; }

    // The record a typed stock code names, whether in use or not.
    std::optional<long> find(std::string_view stock_code) const {
        return find_stock_code(stock_code, header_.categories, header_.control.category_count);
    }
    // The category (1-based) whose code is `code`, 0 when none.
    int category_of(std::string_view code) const;

    Record read_record(long record) const { return files_.read(number_, record); }
    StockItem read_item(long record) const { return StockItem::decode(read_record(record)); }
    // The item's fields over `as_read`; every other byte stays as read.
    void write_item(long record, const StockItem& item, Record as_read);
    void lock_item(long record) { files_.lock_record(number_, record); }
    void unlock_item(long record) { files_.unlock_record(number_, record); }

    FileAccess& files() { return files_; }

private:
    FileAccess& files_;
    int number_;
    std::string dos_name_;
    StockHeader header_;
};

}  // namespace daybook
