// Building the nominal reports' lines column by column.
#include "reports/nominal_print_lines.h"

#include <cmath>

#include "core/number_text.h"
#include "core/text.h"
#include "reports/chain_damage.h"
#include "reports/nominal_posting_lines.h"

namespace daybook {

namespace {

constexpr int kCodeListPageLength = 57;
constexpr int kCodeListHeadings = 6;
constexpr int kTrialBalancePageLength = 60;
constexpr int kTrialBalanceHeadings = 7;

std::string rule(char c, int width) { return std::string(static_cast<std::size_t>(width), c); }

std::string line_with(int column, std::string_view text) {
    std::string line = blank_line();
    put_at(line, column, text);
    return line;
}

void common_headings(ReportPage& page, const NominalReportHeading& heading, std::string_view title) {
    page.heading(1) = title_line(heading.company, heading.settings);
    put_at(page.heading(2), 1, heading.run_date);
    page.heading(3) = title_line(title, heading.settings);
}

}  // namespace

// --- code list ------------------------------------------------------------------

void set_up_code_list(ReportPage& page, const NominalReportHeading& heading) {
    page.set_up(kCodeListPageLength, kCodeListHeadings);
    common_headings(page, heading, "NOMINAL CODE LIST");
    put_at(page.heading(4), 1, rule('-', 79));
    put_at(page.heading(5), 1, "GROUP / SUB-GROUP" + std::string(15, ' ') + "CODE     USERS DESCRIPTION");
    put_at(page.heading(6), 1, rule('-', 79));
}

// Walks the accounts in the order given and never sorts them, so an account out of its group's run
// brings that group's heading out again.
std::vector<std::string> code_list_lines(const std::vector<CodeListAccount>& accounts) {
    std::vector<std::string> lines;
    int fixed_assets = 0;
    std::string previous_group;
    std::string previous_sub_group;
    bool first = true;
    for (const CodeListAccount& account : accounts) {
        const std::string& group = account.group.group;
        std::string sub_group = account.group.sub_group.value_or("");
        std::string group_text = group;
        if (group.starts_with(kFixedAssetsGroup)) {
            ++fixed_assets;
            // The first four fixed assets accounts keep their sub-group and add the suffix to the
            // heading text; from the fifth on the sub-group is blanked.
            if (fixed_assets <= 4) group_text += kFixedAssetsSuffix;
            else sub_group.clear();
        }
        // The stored group is compared, not group_text, so losing the suffix at the fifth account
        // does not start a new heading in the middle of the group.
        if (first || group != previous_group) {
            lines.push_back(blank_line());
            lines.push_back(line_with(1, group_text));
            // The rule is measured on the text as printed: "FIXED ASSETS" with its suffix is 12 +
            // 20 characters, so it is underlined by 32 dashes.
            lines.push_back(line_with(1, rule('-', static_cast<int>(group_text.size()))));
        }
        std::string line = blank_line();
        if (sub_group != previous_sub_group) put_at(line, 1, fixed_text(sub_group, 30));
        put_at(line, 32, right_aligned(account.number, 4));
        put_at(line, 42, fixed_text(account.name, 30));
        lines.push_back(line);
        previous_group = group;
        // The sub-group is remembered as printed, after any blanking, because the next account is
        // compared with what the reader last saw.
        previous_sub_group = sub_group;
        first = false;
    }
    return lines;
}

// --- trial balance ----------------------------------------------------------------

void set_up_trial_balance(ReportPage& page, const NominalReportHeading& heading) {
    page.set_up(kTrialBalancePageLength, kTrialBalanceHeadings);
    common_headings(page, heading, "NOMINAL TRIAL BALANCE");
    put_at(page.heading(5), 1, rule('-', 79));
    put_at(page.heading(6), 1, "       ACCOUNT                               DEBIT              CREDIT");
    put_at(page.heading(7), 1, rule('-', 79));
}

// One pass builds the account lines and both totals. Lines are added only for accounts that pass
// the nil test, while the totals block is always added, even for an empty list.
TrialBalance trial_balance(const std::vector<TrialBalanceAccount>& accounts, CountedMoney& money) {
    TrialBalance report;
    for (const TrialBalanceAccount& account : accounts) {
        // A balance left out here is left out of the totals too: 0.009 is skipped, 0.01 is printed
        // and added.
        if (std::fabs(account.balance) <= kTrialBalanceNil) continue;
        std::string line = blank_line();
        if (account.numbers.empty()) {
            put_at(line, 2, "[" + number_text_single(static_cast<float>(account.number)) + "]");
            put_at(line, 8, account.name);
        } else {
            put_at(line, 1, account.numbers);
            // 27 characters from column 13 end at column 39, which keeps the name clear of the
            // debit column at 41.
            put_at(line, 13, account.name.substr(0, 27));
        }
        // Zero cannot reach this test, since the nil check has already dropped it, so the else
        // branch holds credits only.
        if (account.balance > 0) {
            put_at(line, 41, money.plain(account.balance));
            // Rounding after each addition stops binary fractions of a penny from building up over
            // a long list.
            report.debit_total = round_money(report.debit_total + account.balance);
        } else {
            put_at(line, 61, money.plain(account.balance));
            report.credit_total = round_money(report.credit_total + account.balance);
        }
        report.lines.push_back(line);
    }
    report.lines.push_back(rule('-', 80));
    // The 11 letters of "GRAND TOTAL" and 29 blanks put the debit total at column 41, under the
    // debit balances. The 10 blanks bring the credit total to column 61 when the debit text is ten
    // characters wide.
    report.lines.push_back("GRAND TOTAL" + std::string(29, ' ') + money.plain(report.debit_total) +
                           std::string(10, ' ') + money.plain(report.credit_total));
    report.lines.push_back(rule('=', 80));
    return report;
}

// --- ledger sheets ----------------------------------------------------------------

namespace {

// Returns eight lines on every page. `previous` is the balance before the first item of this page,
// which the caller has to carry from page to page.
std::vector<std::string> sheet_heading_block(const NominalReportHeading& heading, int page_number, int number,
                                             const NominalAccount& account, double previous, CountedMoney& money) {
    std::vector<std::string> lines;
    lines.push_back(title_line(heading.company, heading.settings));
    std::string date_line = line_with(1, heading.run_date);
    put_at(date_line, 71, "PAGE");
    put_at(date_line, 75, number_text_single(static_cast<float>(page_number)));
    lines.push_back(date_line);
    std::string title = blank_line();
    put_centred(title, account_title(account, number));
    lines.push_back(title);
    // Page 1 gets an empty line here so that its heading is as tall as that of a continued page.
    lines.push_back(page_number == 1 ? blank_line() : line_with(35, "(CONTINUED)"));
    lines.push_back(rule('-', kPostingRuleWidth));
    lines.push_back(std::string(kPostingColumnHeadings));
    lines.push_back(rule('-', kPostingRuleWidth));
    lines.push_back(balance_line("          PREVIOUS BALANCE", previous, money));
    return lines;
}

}  // namespace

// Works in two passes: first every item line with its running balance, then the split into pages,
// where each heading needs the balance reached at the end of the page before.
std::vector<SheetPage> ledger_sheet(const NominalReportHeading& heading, int number, const NominalAccount& account,
                                    const PostingWalk& walk, CountedMoney& money) {
    // The item lines with the running balance after each.
    struct Item {
        std::string line;
        double running = 0;
    };
    std::vector<Item> items;
    double running = account.balance_brought_forward;
    for (const ChainedPosting& chained : walk.postings) {
        running = running_balance_after(running, chained.posting);
        items.push_back({posting_line(chained.posting, running, money), running});
    }
    // The damage message is an ordinary item and counts towards the page's fifty. It carries the
    // last running balance unchanged, so a page following it would still open with the right
    // figure.
    if (walk.damaged()) items.push_back({line_with(1, chain_damage_message(walk.damaged_at)), running});

    std::vector<SheetPage> pages;
    double previous = account.balance_brought_forward;
    std::size_t next = 0;
    // The body runs at least once, so an account without postings still gets a page with heading
    // and closing block, and pages.back() below has something to return.
    do {
        SheetPage page;
        page.lines = sheet_heading_block(heading, static_cast<int>(pages.size()) + 1, number, account, previous, money);
        // With 51 items, page 1 takes 50 and page 2 takes one, its previous balance being the
        // running balance after item 50. Exactly 50 items make a single page.
        for (int n = 0; n < kSheetItemsPerPage && next < items.size(); ++n, ++next) {
            page.lines.push_back(items[next].line);
            previous = items[next].running;
        }
        pages.push_back(std::move(page));
    } while (next < items.size());
    std::vector<std::string>& last = pages.back().lines;
    last.push_back(rule('-', kPostingRuleWidth));
    // This is the balance stored in the account, not the running figure, which stops at the last
    // posting reached when the chain is damaged.
    last.push_back(balance_line("          BALANCE FORWARD", account.current_balance, money));
    last.push_back(rule('=', kPostingRuleWidth));
    return pages;
}

}  // namespace daybook
