// Choosing, keying, sorting and paging the accounts of an account list.
#include "documents/account_list_selection.h"

#include <algorithm>
#include <utility>

#include "core/text.h"

namespace daybook {

std::string list_sort_key(std::string_view account_name, int number) {
    std::string digits = std::to_string(number);
    // Blanks sort before digits, so where the first four letters agree account 3 comes before
    // account 12.
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), ' ');
    // Keeps the key at 8 characters: a number such as 12345 would go in as "2345".
    return fixed_text(account_name, 4) + digits.substr(digits.size() - 4);
}

AccountSelection collect_accounts(const LedgerBooks& books, int highest, std::optional<char> category) {
    AccountSelection selection;
    for (int number = 1; number <= highest; ++number) {
        const AccountName name = books.read_account_name(number);
        if (is_free_account(name)) continue;
        const AccountBalance balance = books.read_account_balance(number);
        const char account_category = balance.category.empty() ? ' ' : balance.category[0];
        if (category && account_category != *category) continue;
        // Tested after the filters and before adding, so exactly 2000 matching accounts give no
        // overflow; the next match sets it and ends the reading.
        if (selection.accounts.size() == kListCapacity) {
            selection.overflow = true;
            break;
        }
        ListedAccount listed;
        listed.number = number;
        listed.key = list_sort_key(name.account_name, number);
        listed.category = account_category;
        listed.name = name;
        if (books.extension_in_use()) listed.extension = books.read_account_extension(number);
        selection.accounts.push_back(std::move(listed));
    }
    return selection;
}

void sort_by_key(std::vector<ListedAccount>& accounts) {
    const std::size_t n = accounts.size();
    // 1-based as the sort is written: entry(i) is accounts[i - 1].
    auto key = [&](std::size_t i) -> const std::string& { return accounts[i - 1].key; };
    std::size_t gap = n;
    // Five entries are passed with gaps 2 and 1; an empty list or a single entry gives gap 0 at
    // once. The last pass, with gap 1, is a plain insertion sort and guarantees the order.
    while ((gap /= 2) != 0) {
        for (std::size_t i = 1; i + 1 <= n; ++i) {
            std::size_t j = i;
            while (true) {
                // Near the end the partner is the last entry, closer than the gap. As j stays
                // below n, no entry meets itself.
                const std::size_t k = std::min(j + gap, n);
                if (!(key(j) > key(k))) break;
                std::swap(accounts[j - 1], accounts[k - 1]);
                // Stops before the unsigned j could reach 0 or wrap round.
                if (j <= gap) break;
                j -= gap;
            }
        }
    }
}

std::vector<std::vector<ShortListLine>> short_list_pages(std::size_t count) {
    constexpr std::size_t kPerPage = 2 * kShortListLinesPerPage;
    std::vector<std::vector<ShortListLine>> pages;
    for (std::size_t first = 0; first < count; first += kPerPage) {
        std::vector<ShortListLine> lines;
        const std::size_t left_end = std::min(first + kShortListLinesPerPage, count);
        for (std::size_t left = first; left < left_end; ++left) {
            ShortListLine line{left, std::nullopt};
            const std::size_t right = left + kShortListLinesPerPage;
            // With 70 entries the first 20 lines get a right-hand entry, 50 to 69, and the other
            // 30 stay single.
            if (right < std::min(first + kPerPage, count)) line.right = right;
            lines.push_back(line);
        }
        pages.push_back(std::move(lines));
    }
    return pages;
}

}  // namespace daybook
