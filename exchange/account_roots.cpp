// The placement of the posting tables' codes under the five roots.
#include "exchange/account_roots.h"

#include <array>

namespace daybook {

namespace {

// Each row: the summary, the code, its root, and why it goes there. The
// summaries keep each ledger's share of the business's nominal ledger, so
// a code goes where that share of the account belongs in the accounts.
constexpr std::array<RootPlacement, 19> kPlacements = {{
    // The sales daybook summary (SDBSUMM.TAB).
    {'S', "A", Root::kIncome, "INCOME: sales (AA) and sundry income (AB) are the business's takings"},
    {'S', "B", Root::kIncome,
     "SALES DEDUCTIONS: discounts given (BC) come off the sales they were given on, so they stand with them as "
     "income, in debit"},
    {'S', "C", Root::kExpenses, "OVERHEADS: bad debts written off (CB) are a cost of the year"},
    {'S', "D", Root::kAssets,
     "OTHER ASSETS: what other assets (goodwill, investments) are sold for (DC) is credited to the asset sold"},
    {'S', "E", Root::kAssets, "FIXED ASSETS: what fixed assets are sold for (ED) is credited to the asset sold"},
    {'S', "F", Root::kAssets,
     "CURRENT ASSETS: the debtors control (FA), V.A.T. (FC), bank (FD) and cash (FE) accounts, as the table "
     "groups them; V.A.T. owed to the Revenue shows as an asset in credit"},
    {'S', "Z", Root::kAssets,
     "SUSPENSE: contras with the purchase ledger (ZB) wait here until set off against the purchase summary's "
     "own; a balance sheet account, kept with the current assets"},
    // The purchase daybook summary (PDBSUMM.TAB).
    {'P', "A", Root::kIncome, "INCOME: discounts received (AC) are income"},
    {'P', "B", Root::kExpenses, "DIRECT COSTS: purchases (BA) and distribution (BB)"},
    {'P', "C", Root::kExpenses, "OVERHEADS: establishment (CA), administration (CD) and motor expenses (CE)"},
    {'P', "D", Root::kExpenses, "OTHER OVERHEADS: insurance and fees (DB)"},
    {'P', "E", Root::kExpenses, "FINANCE COSTS: finance charges (EC)"},
    {'P', "F", Root::kAssets, "CURRENT ASSETS: V.A.T. (FC), bank (FD) and cash (FE), as the table groups them"},
    {'P', "G", Root::kLiabilities, "CURRENT LIABILITIES: the creditors control account (GA)"},
    // Group L, CAPITAL AND PROFESSIONAL, holds both: by category.
    {'P', "LC", Root::kAssets, "FIXED ASSET ACQUISITIONS: fixed assets bought are assets, not costs"},
    {'P', "LD", Root::kAssets, "GOODWILL ACQUISITION: goodwill bought is an asset"},
    {'P', "LB", Root::kExpenses, "DIRECTORS AND AUDIT: directors' pensions, audit and accountancy fees are costs"},
    // Group Z, SUNDRY, holds both: by category.
    {'P', "ZB", Root::kAssets,
     "CONTRAS: contras with the sales ledger wait here until set off against the sales summary's own; kept "
     "beside them with the current assets"},
    {'P', "ZG", Root::kExpenses, "FORMATION EXPENSES: the costs of forming the company, written off"},
}};

const RootPlacement* placement(char ledger, std::string_view code) {
    for (const RootPlacement& p : kPlacements) {
        if (p.ledger == ledger && p.code == code) return &p;
    }
    return nullptr;
}

}  // namespace

std::string_view root_name(Root root) {
    switch (root) {
    case Root::kAssets: return "assets";
    case Root::kLiabilities: return "liabilities";
    case Root::kEquity: return "equity";
    case Root::kIncome: return "income";
    case Root::kExpenses: return "expenses";
    }
    return "equity";
}

std::span<const RootPlacement> root_placements() { return kPlacements; }

std::optional<Root> root_of(char ledger, std::string_view code) {
    if (code.empty()) return std::nullopt;
    if (const RootPlacement* own = placement(ledger, code)) return own->root;
    if (const RootPlacement* group = placement(ledger, code.substr(0, 1))) return group->root;
    return std::nullopt;
}

}  // namespace daybook
