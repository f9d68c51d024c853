// Reading a company's books whole, through the suite's own codecs and file
// access, ledger by ledger as start-up would select each.
#include "exchange/company_books.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/money.h"
#include "core/text.h"
#include "platform/random_file.h"
#include "setup/common_area_fill.h"
#include "store/company_wide_files.h"
#include "store/file_access.h"
#include "store/ledger_books.h"
#include "store/nominal_books.h"
#include "store/nominal_posting.h"
#include "store/posting_table.h"

namespace daybook {

namespace {

// File numbers of the nominal side and the stock file, beside the ledger's own.
constexpr NominalFiles kNominalFiles{6, 7};
constexpr int kStockFile = 8;

// Goes through the account numbers from 1 to the highest the header gives. Free accounts are left
// out, so a place in the result is not an account number: use the number field.
std::vector<LedgerAccount> read_accounts(const LedgerBooks& books) {
    std::vector<LedgerAccount> accounts;
    const LedgerControl header = books.peek_header();
    for (int number = 1; number <= header.highest_account; ++number) {
        LedgerAccount account;
        account.number = number;
        account.name = books.read_account_name(number);
        // Tested on the name alone, before the balance, extension and chain of a free account are
        // read.
        if (is_free_account(account.name)) continue;
        account.balance = books.read_account_balance(number);
        account.extension = books.read_account_extension(number);
        // The chain starts at the record the balance names and is followed from there, so items
        // stand in chain order, not record order. The record number is kept with each item because
        // the exports find its logged entry by it.
        books.for_each_transaction(account.balance.first_transaction, [&](long record, const LedgerTransaction& t) {
            account.items.push_back({record, t});
        });
        accounts.push_back(std::move(account));
    }
    return accounts;
}

// Needs the common area with a ledger already selected. Every account read is kept, unused ones
// too; leaving out the empty ones is left to exported_nominal.
std::vector<NominalLedgerAccount> read_nominal(FileAccess& files, const CommonArea& common) {
    NominalBooks books(files, common, kNominalFiles);
    books.open_accounts();
    books.open_postings();
    std::vector<NominalLedgerAccount> nominal;
    // The smaller of the configured count and the records in the file, so that a file shorter than
    // its configuration is not read past its end.
    const long count = std::min<long>(common.nominal_account_count, books.account_records());
    for (int number = 1; number <= count; ++number) {
        NominalLedgerAccount account;
        account.number = number;
        account.account = books.read_account(number);
        for (const ChainedPosting& posting : books.chain_of(account.account)) {
            account.postings.push_back({posting.record_number, posting.posting});
        }
        nominal.push_back(std::move(account));
    }
    books.close_accounts();
    books.close_postings();
    return nominal;
}

// A missing table is no error here: the caller gets nothing and carries on without one.
std::optional<PostingTable> posting_table_of(const Drives& drives, const CommonArea& common) {
    const std::string table_path = drives.host_path(common.nominal_path + common.posting_table_file_name);
    if (!host_file_exists(table_path)) return std::nullopt;
    return PostingTable::load(table_path, common.nominal_account_count);
}

// The common area is taken by value, so selecting one ledger's files does not disturb the caller's
// copy or the other ledger's reading. The selection must come first, as the file names and the
// sales or purchase choice below are taken from it.
LedgerBooksRead read_ledger(const Drives& drives, CommonArea common, char ledger) {
    select_ledger_files(common, drives, ledger);
    FileAccess files(drives);
    LedgerBooks books(files, common, kAccountProgramFiles);
    books.open_accounts();
    books.open_transactions();

    LedgerBooksRead read;
    read.ledger = ledger;
    read.open_item = books.open_item();
    read.extension_in_use = books.extension_in_use();
    read.capacity = books.peek_header().capacity;
    read.accounts = read_accounts(books);
    read.nominal_file = common.nominal_file_name;
    read.nominal = read_nominal(files, common);
    read.posting_table = posting_table_of(drives, common);
    // Without a table the three accounts keep their 0. With one, each is the lowest account number
    // of its category, and sales and purchase look under different categories for the control and
    // discount accounts.
    if (read.posting_table) {
        read.control_account = read.posting_table->find_category(common.sales() ? "FA" : "GA").lowest;
        read.vat_account = read.posting_table->find_category("FC").lowest;
        read.discount_account = read.posting_table->find_category(common.sales() ? "BC" : "AC").lowest;
    }
    // The entries log is read from the drives and not through this FileAccess, so the ledger's
    // files can be closed before it.
    files.close_all();
    read.entries = EntriesLog::read(drives, common.ledger_path + std::string(entries_file_name(ledger)));
    return read;
}

// Categories count from 1 and the letters may be padded with blanks: letters "S " and item 1 give
// "S1".
std::string stock_code_text(const StockCategories& categories, int category, int item) {
    std::string letters = categories.codes[static_cast<std::size_t>(category - 1)];
    while (!letters.empty() && letters.back() == ' ') letters.pop_back();
    return letters + std::to_string(item);
}

// The control, codes and sizes records must be read before any item, for the sizes set how many
// items a category has and enter into each item's record number.
std::vector<StockItemRead> read_stock(const Drives& drives, const CommonArea& common) {
    FileAccess files(drives);
    files.open(kStockFile, common.stock_path + "STOCK", kStockRecordLength);
    const StockControl control = StockControl::decode(files.read(kStockFile, kStockControlRecord));
    const StockCategories categories =
        StockCategories::decode(files.read(kStockFile, kStockCodesRecord), files.read(kStockFile, kStockSizesRecord));
    std::vector<StockItemRead> items;
    // Held to the slots of the category table, so that a larger count in the control record cannot
    // index past it.
    const int category_count = std::min(control.category_count, kStockCategorySlots);
    for (int category = 1; category <= category_count; ++category) {
        for (int item = 1; item <= categories.sizes[static_cast<std::size_t>(category - 1)]; ++item) {
            const long record = stock_record_number(categories, category, item);
            // Leaves the current category only; the next one is still tried. The check stands
            // before the read, so a record outside the item part of the file is never asked for.
            if (record < kFirstStockItemRecord || record > files.record_count(kStockFile)) break;
            StockItemRead read{stock_code_text(categories, category, item),
                               StockItem::decode(files.read(kStockFile, record))};
            if (!read.item.unused()) items.push_back(std::move(read));
        }
    }
    files.close_all();
    return items;
}

}  // namespace

// The status line goes into the common area first, because both ledgers start from copies of it.
CompanyBooks read_company_books(const Drives& drives) {
    CommonArea common;
    take_status_line(common, read_installation_status(drives));
    CompanyBooks books;
    books.sales = read_ledger(drives, common, 'S');
    books.purchase = read_ledger(drives, common, 'P');
    // The two reads above selected files in their own copies, so this common area still needs a
    // ledger selected before the names and paths below are taken from it.
    select_ledger_files(common, drives, 'S');
    books.company_name = trim_right(common.company_name);
    books.stock = read_stock(drives, common);
    books.units = read_units(drives, units_file_name(common));
    return books;
}

// Balances are compared in pence, not as raw doubles. An account with postings is always shown, so
// each account in the postings export also stands in the nominal one.
bool exported_nominal(const NominalLedgerAccount& n) {
    return !n.unused() || pence_of(n.account.balance_brought_forward) != 0 || pence_of(n.account.current_balance) != 0 ||
           !n.postings.empty();
}

std::string iso_date(float stored) {
    // Written as a negated test so that a value that is not a number is refused along with zero
    // and negatives. The upper limit keeps the date to six digits, which a float holds exactly.
    if (!(stored > 0) || stored > 991231.5f) return "";
    const long number = std::lround(stored);
    const int year = static_cast<int>(number / 10000), month = static_cast<int>(number / 100 % 100),
              day = static_cast<int>(number % 100);
    // February has 29 days here, and the line after the range check refuses the 29th outside leap
    // years: 240229 gives "2024-02-29", but 50229, in 2005, gives "". The month is checked before
    // it is used as an index.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return "";
    // Two digits are enough for this test, as 1900 and 2000 both divide by 4, and in 1980 to 2079
    // the rule has no exception.
    if (month == 2 && day == 29 && year % 4 != 0) return "";
    char text[24];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year >= 80 ? 1900 + year : 2000 + year, month, day);
    return text;
}

}  // namespace daybook
