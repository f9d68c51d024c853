// Reading the posting table and looking codes up in it.
#include "store/posting_table.h"

#include <cmath>

#include "platform/run_time_error.h"

namespace daybook {

namespace {
// A number item read into an integer variable: rounded, and error 6 when it
// does not fit in 16 bits.
int read_integer(SequentialReader& input) {
    // Rounding comes before the range test, so 32767.4 is accepted as 32767 while 32767.5 becomes
    // 32768 and overflows. In the default rounding mode halves go to the even number: 2.5 gives 2.
    double value = std::nearbyint(input.read_number());
    if (value < -32768 || value > 32767) throw RunTimeError(kOverflow, "posting table");
    return static_cast<int>(value);
}
}  // namespace

PostingTable PostingTable::read(SequentialReader& input, int nominal_account_count) {
    PostingTable table;
    // Nothing but this count separates the category rows from the account codes, so the items must
    // be read in exactly this order. A count of 0 or less reads no categories and goes straight on
    // to the codes.
    const int count = read_integer(input);
    for (int i = 0; i < count; ++i) {
        PostingCategory category;
        category.code = input.read_item();
        category.description = input.read_item();
        category.lowest = read_integer(input);
        category.highest = read_integer(input);
        table.categories_.push_back(std::move(category));
    }
    // The code of account n lands at index n - 1, the shift account_code makes when looking it up.
    for (int n = 1; n <= nominal_account_count; ++n) table.account_codes_.push_back(input.read_item());
    return table;
}

PostingTable PostingTable::load(const std::string& host_path, int nominal_account_count) {
    SequentialReader input(host_path);
    return read(input, nominal_account_count);
}

CategoryRange PostingTable::find_category(std::string_view code) const {
    for (const PostingCategory& c : categories_) {
        // The comparison is exact, including case and blanks. If a code appears twice, the first
        // row wins and the later range is never consulted.
        if (c.code == code) return {c.lowest, c.highest, c.description};
    }
    return {0, 0, std::string(kCategoryNotFound)};
}

std::string PostingTable::account_code(int account) const {
    // Account 0 has to be refused before the index is formed, since 0 - 1 would wrap to a huge
    // unsigned value.
    if (account < 1 || static_cast<std::size_t>(account) > account_codes_.size()) return "";
    return account_codes_[static_cast<std::size_t>(account - 1)];
}

bool PostingTable::in_any_range(int account, std::span<const std::string_view> codes) const {
    // A code missing from the table matches no account, and an empty list of codes gives false.
    for (std::string_view code : codes) {
        if (find_category(code).contains(account)) return true;
    }
    return false;
}

bool usable_for_analysis(const PostingTable& table, std::span<const std::string_view> valid_codes,
                         int account, std::string_view account_name) {
    return table.in_any_range(account, valid_codes) && !account_name.starts_with("UNUSED");
}

}  // namespace daybook
