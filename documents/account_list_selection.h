// The accounts an account list prints: collected in account-number order
// with an optional category, keyed for name order (the first four letters
// of the name and the account number), sorted by the list's diminishing-gap
// exchange sort, and laid out 100 to a page in two columns for the short
// list. Nothing here prints, so the order and the pages can be checked alone.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/account_records.h"
#include "store/ledger_books.h"

namespace daybook {

inline constexpr std::size_t kListCapacity = 2000;

struct ListedAccount {
    int number = 0;
    std::string key;        // 8 characters: name characters 1-4, number right-aligned in 4
    char category = ' ';
    AccountName name;
    AccountExtension extension;   // blank when extension files are off
};

// "SMIT" + "   3" for SMITHERS, account 3.
std::string list_sort_key(std::string_view account_name, int number);

struct AccountSelection {
    std::vector<ListedAccount> accounts;   // at most kListCapacity, in number order
    bool overflow = false;                 // a further account did not fit
};

// Accounts 1 to `highest` that are not free and, when a category is given,
// whose category character is that one. Reads the name and balance files
// and, when it is open, the extension file.
AccountSelection collect_accounts(const LedgerBooks& books, int highest, std::optional<char> category);

// Ascending by key: gap = n, halved until 0; for each gap, for i = 1 to
// n - 1, entry i sinks against entry min(i + gap, n) and on down by gap while
// it compares greater.
void sort_by_key(std::vector<ListedAccount>& accounts);

// One line of the short list: the entry on the left and, when there is one,
// the entry 50 places further on the right (indices into the list).
struct ShortListLine {
    std::size_t left = 0;
    std::optional<std::size_t> right;
};
inline constexpr std::size_t kShortListLinesPerPage = 50;

// Pages of the short list for `count` entries: entries p to p + 49 on the
// left beside p + 50 to p + 99 on the right, 100 to a page.
std::vector<std::vector<ShortListLine>> short_list_pages(std::size_t count);

}  // namespace daybook
