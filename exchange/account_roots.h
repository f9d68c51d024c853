// Where each nominal account of the two daybook summaries stands in the
// journal: under which of the five roots an accountant's tools know
// (assets, liabilities, equity, income, expenses), found from the category
// code the posting table gives the account. The table below says which
// code of which summary goes where, and why; an account's own two-letter
// code is looked up first, then its group (the code's first letter).
#pragma once
#include <optional>
#include <span>
#include <string_view>

namespace daybook {

enum class Root { kAssets, kLiabilities, kEquity, kIncome, kExpenses };

// The root's name as hledger and ledger know it ("assets"), which
// ledger2beancount turns into Beancount's own ("Assets").
std::string_view root_name(Root root);

struct RootPlacement {
    char ledger;             // 'S' the sales summary (SDBSUMM.TAB), 'P' the purchase (PDBSUMM.TAB)
    std::string_view code;   // a group ("F") or a category ("LC") of that posting table
    Root root;
    std::string_view why;
};

// Every code of the shipped posting tables, by group where a group's
// categories all go one way and by category where they do not.
std::span<const RootPlacement> root_placements();

// The root of a nominal account of the ledger's summary whose category code
// is `code`: the code's own row, else its group's; nothing when the table
// places neither.
std::optional<Root> root_of(char ledger, std::string_view code);

}  // namespace daybook
