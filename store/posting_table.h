// The posting table (SDBSUMM.TAB, PDBSUMM.TAB): a text file that groups the
// nominal accounts into categories with two-letter codes, so the posting
// programs find the VAT, control, bank and analysis accounts by code, never
// by a fixed account number. Read once at program start, held in memory.
//
// The items, separated by commas or line ends:
//   C                                  the number of categories
//   C x (code, description, lowest, highest)
//   one category code for each nominal account 1 .. nominal_account_count
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sequential_file.h"

namespace daybook {

inline constexpr std::string_view kCategoryNotFound = "NOT FOUND";

struct PostingCategory {
    std::string code;
    std::string description;
    int lowest = 0;
    int highest = 0;
};

// What find_category gives for a code: 0, 0 and "NOT FOUND" when the code is
// not in the table. No range holds account 0, so a missing category refuses
// every account rather than letting 0 through to a record that cannot exist.
struct CategoryRange {
    int lowest = 0;
    int highest = 0;
    std::string description;
    bool contains(int account) const { return account >= 1 && account >= lowest && account <= highest; }
};

class PostingTable {
public:
    // Reads the whole table; a file that ends early is run-time error 62
    // and a missing one error 53, as the run time reports them.
    static PostingTable read(SequentialReader& input, int nominal_account_count);
    static PostingTable load(const std::string& host_path, int nominal_account_count);

    // The first category with exactly this code.
    CategoryRange find_category(std::string_view code) const;
    // The category code of nominal account n (1-based); "" outside the table.
    std::string account_code(int account) const;
    // True when the account lies inside the range of any of the codes.
    bool in_any_range(int account, std::span<const std::string_view> codes) const;

    const std::vector<PostingCategory>& categories() const { return categories_; }
    const std::vector<std::string>& account_codes() const { return account_codes_; }

private:
    std::vector<PostingCategory> categories_;
    std::vector<std::string> account_codes_;
};

// A nominal account may take analysis when it lies in one of the program's
// valid ranges and its name does not begin "UNUSED".
bool usable_for_analysis(const PostingTable& table, std::span<const std::string_view> valid_codes,
                         int account, std::string_view account_name);

}  // namespace daybook
