// Building the combined trial balance from both summaries' balances.
#include "reports/combined_trial_balance.h"

#include <map>

#include "core/money.h"

namespace daybook {

namespace {

constexpr int kPageLength = 60;
constexpr int kHeadings = 7;
constexpr int kNameColumn = 2;
constexpr int kSalesColumn = 27;
constexpr int kPurchaseColumn = 42;
constexpr int kBusinessColumn = 58;

// Right-aligns the number in five columns: 126 gives two blanks and the digits. Account 0, for
// none, gives five blanks. The min keeps the unsigned subtraction from wrapping on a number of
// more than five digits.
std::string number_field(int account) {
    if (account == 0) return std::string(5, ' ');
    const std::string digits = std::to_string(account);
    return std::string(5 - std::min<std::size_t>(digits.size(), 5), ' ') + digits;
}

// One joined account: its name and its balance in each summary (0 where a
// summary has no such account).
struct JoinedAccount {
    std::string name;
    int sales = 0;
    int purchase = 0;
};

// The control accounts, then V.A.T., the banks and the cash accounts.
std::vector<JoinedAccount> joined_accounts(const BusinessSummaries& summaries) {
    std::vector<JoinedAccount> joined;
    // A control account is taken from one summary alone, so its other number is 0 and that column
    // stays blank.
    for (int n : summaries.sales.accounts_of("FA")) joined.push_back({summaries.sales.name(n), n, 0});
    for (int n : summaries.purchase.accounts_of("GA")) joined.push_back({summaries.purchase.name(n), 0, n});
    std::vector<BusinessAccount> shared = business_accounts(summaries, "FC");
    for (BusinessAccount& a : bank_and_cash_accounts(summaries)) shared.push_back(std::move(a));
    for (const BusinessAccount& a : shared) joined.push_back({a.name, a.sales, a.purchase});
    return joined;
}

std::vector<std::string> side_by_side_lines(const BusinessSummaries& summaries, CountedMoney& money) {
    std::vector<std::string> lines;
    lines.push_back(blank_line());
    std::string columns = blank_line();
    put_at(columns, kNameColumn, "ACCOUNT");
    put_at(columns, kSalesColumn + 5, "SALES");
    put_at(columns, kPurchaseColumn + 2, "PURCHASE");
    put_at(columns, kBusinessColumn + 2, "BUSINESS");
    lines.push_back(columns);
    for (const JoinedAccount& a : joined_accounts(summaries)) {
        // The balances are added as whole pence, so the business figure gathers no fractions:
        // 845.00 in sales and -2500.00 in purchase give 84500 - 250000 = -165500, shown as 1655.00
        // Cr.
        const long long sales = a.sales ? pence_of(summaries.sales.balance(a.sales)) : 0;
        const long long purchase = a.purchase ? pence_of(summaries.purchase.balance(a.purchase)) : 0;
        std::string line = blank_line();
        // Cut to 27 - 2 - 1 = 24 characters, so a long name ends at column 25 and a blank parts it
        // from the sales balance.
        put_at(line, kNameColumn, a.name.substr(0, kSalesColumn - kNameColumn - 1));
        if (a.sales) put_at(line, kSalesColumn, money.with_suffix(pounds_of(sales)));
        if (a.purchase) put_at(line, kPurchaseColumn, money.with_suffix(pounds_of(purchase)));
        put_at(line, kBusinessColumn, money.with_suffix(pounds_of(sales + purchase)));
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

void set_up_combined_trial_balance(ReportPage& page, const NominalReportHeading& heading) {
    page.set_up(kPageLength, kHeadings);
    page.heading(1) = title_line(heading.company, heading.settings);
    put_at(page.heading(2), 1, heading.run_date);
    page.heading(3) = title_line("COMBINED TRIAL BALANCE", heading.settings);
    put_at(page.heading(5), 1, std::string(79, '-'));
    // The first eleven characters stand over the key that combined_accounts builds: five columns,
    // a blank and five more.
    put_at(page.heading(6), 1, "SALES PURCH ACCOUNT                          DEBIT              CREDIT");
    put_at(page.heading(7), 1, std::string(79, '-'));
}

// Finds the shared pairs first, then goes through the sales accounts, adding the purchase balance
// where there is a pair, and last through the purchase accounts not yet used. Each balance so
// enters the report once, which the grand totals depend on.
std::vector<TrialBalanceAccount> combined_accounts(const BusinessSummaries& summaries) {
    std::map<int, int> purchase_of_sales;   // a shared account's purchase number by its sales number
    std::map<int, bool> shared_purchase;
    std::vector<BusinessAccount> shared = business_accounts(summaries, "FC");
    for (BusinessAccount& a : bank_and_cash_accounts(summaries)) shared.push_back(std::move(a));
    std::vector<TrialBalanceAccount> accounts;
    for (const BusinessAccount& a : shared) {
        // A pair with one number missing is not joined; its account is listed when its own summary
        // is gone through.
        if (a.sales && a.purchase) {
            purchase_of_sales[a.sales] = a.purchase;
            shared_purchase[a.purchase] = true;
        }
    }
    for (int n = 1; n <= summaries.sales.account_count(); ++n) {
        const auto pair = purchase_of_sales.find(n);
        const int purchase = pair == purchase_of_sales.end() ? 0 : pair->second;
        const long long pence = pence_of(summaries.sales.balance(n)) + (purchase ? pence_of(summaries.purchase.balance(purchase)) : 0);
        accounts.push_back({n, summaries.sales.name(n), pounds_of(pence), number_field(n) + " " + number_field(purchase)});
    }
    for (int n = 1; n <= summaries.purchase.account_count(); ++n) {
        // This balance is already in the sales account's line; listing it again would count it
        // twice in the totals.
        if (shared_purchase.count(n)) continue;
        accounts.push_back({n, summaries.purchase.name(n), summaries.purchase.balance(n), number_field(0) + " " + number_field(n)});
    }
    return accounts;
}

TrialBalance combined_trial_balance(const BusinessSummaries& summaries, CountedMoney& money) {
    TrialBalance report = trial_balance(combined_accounts(summaries), money);
    // Added after trial_balance has made its totals, so these repeated balances do not enter them.
    // Both parts count in the same money, so the caller's bells cover the whole report.
    for (std::string& line : side_by_side_lines(summaries, money)) report.lines.push_back(std::move(line));
    return report;
}

}  // namespace daybook
