// The printed statement (sales ledger) or ledger copy (purchase ledger) of
// one account, line by line on its fixed page: 20 heading lines and 2 empty
// ones, 24 body lines, an empty line and 16 footer lines, 63 in all, which is
// the form STATMNT.LU describes. Pure: the statements program hands in what
// it read and prints the lines this builds.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/money.h"
#include "store/account_records.h"
#include "store/transaction_records.h"
#include "ui/report_page.h"

namespace daybook {

inline constexpr int kStatementHeadingLines = 20;
inline constexpr int kStatementBodyStart = 23;      // page line of the first body line
inline constexpr int kStatementBodyLines = 24;
inline constexpr int kStatementFooterLines = 16;
inline constexpr int kStatementFormLength = 63;     // 22 + 24 + 1 + 16

// The reminder texts by index 0-3 and their print colours.
struct Reminder {
    std::string text;
    char colour;
};
using Reminders = std::array<Reminder, 4>;
// The four reminders; without narratives 1-3 are blank like 0.
Reminders statement_reminders(bool narratives);
inline constexpr std::string_view kRemittanceSentence =
    "PLEASE ENTER YOUR ALLOCATION & RETURN ONE COPY WITH YOUR REMITTANCE.";
inline constexpr std::string_view kContinued = "Continued...";

// What the configuration and the run decide for every statement of a run.
struct StatementOptions {
    bool sales = true;
    // Bytes 20-27 of an item are the account's balance after it, not what
    // was paid this month: nothing is allocated on such a ledger.
    bool balance_forward = false;
    bool extra_references = false;   // purchase ledger, character 46 "Y": PTRAN2 beside the reference
    bool weekly = false;             // character 22 "W": periods are weeks, else months
    bool period_subtotals = false;   // character 26 not "N"
    bool aged_on_one_line = false;   // character 44 "Y"
    bool company_printed = true;     // character 6 not "Y"
    bool long_post_codes = false;    // character 30 "Y": post code tails from the extension file
    std::string run_date;            // DD.MM.YY
    Reminders reminders = statement_reminders(true);
};
StatementOptions statement_options(const CommonArea& common, bool narratives);

// The company's name and address as the heading prints them.
struct StatementCompany {
    std::string name;                       // without trailing blanks
    std::array<std::string, 3> address;     // 20 characters each
    std::string post_code;                  // 10 characters
};

struct StatementAccount {
    int number = 0;
    AccountName name;
    AccountBalance balance;
    std::string post_code_tail = "   ";     // from the extension file when long post codes are in use
};

// One transaction of the account's chain, with its PTRAN2 reference when
// extra references are printed (12 characters).
struct StatementItem {
    LedgerTransaction transaction;
    std::string extra_reference;
};

// A line as printed: `page_start` sends the page-start string before it.
// `blank` says that nothing was written into it (its text is all blanks),
// so that it prints as an empty line without being looked at;
// `plain_mask` that nothing was written into its mask (all "0").
struct StatementLine {
    std::string text;
    std::string mask;
    bool page_start = false;
    bool blank = true;
    bool plain_mask = true;
};

// The code text of a status character: "4" " B/F ", "5" "Jnl ", "8" "**  ",
// "9" "*   "; others show nothing.
std::string_view statement_code_text(char status);

// The reminder index by the oldest arrears that are not 0: 3 for three
// months and over, 2, 1, else 0.
int reminder_index(const AccountBalance& balance);

// An 11-character amount: format_money with the ledger's one-character
// sign suffix (the statements' limit, "SIZE ERROR" from 10,000,000).
std::string statement_amount(double amount, bool sales);

// Builds one account's pages into `out`: begin() prints the first page's
// heading and the unallocated cash line, add() one transaction (with the
// period sub-totals and continuation pages it brings), finish() the footer.
// After finish() `out` holds exactly the account's lines. Its lines are
// written over whatever `out` held before (an earlier account's), so that a
// run of statements reuses their storage instead of making every line anew.
class StatementDocument {
public:
    StatementDocument(const StatementOptions& options, const PrintSettings& settings,
                      const StatementCompany& company, const StatementAccount& account,
                      std::vector<StatementLine>& out);
    void begin();
    void add(const StatementItem& item);
    void finish();

    int pages() const { return page_; }
    // The amounts put as "SIZE ERROR" so far, each of which rings the bell.
    int size_errors() const { return size_errors_; }
    // The account totals in pence: amount, paid, outstanding. On a balance
    // forward ledger: amount, 0, and (once finished) the balance owed.
    const std::array<long long, 3>& totals() const { return totals_; }

private:
    void fill_heading_block();
    void print_heading();
    // The next line of the body, blank (a page of body lines full: the
    // continuation first).
    StatementLine& body_line();
    void continuation();
    void subtotal_lines();
    void empty_lines(int count);
    // The next line, blank text and mask.
    StatementLine& next_line(bool page_start = false);
    // The text of a line, to be written in place: no longer blank.
    static std::string& text_to_write(StatementLine& line);
    // Its mask, to be written in place: no longer plain.
    static std::string& mask_to_write(StatementLine& line);
    int period_of(const std::string& date_text) const;
    // An amount as statement_amount shows it, with its pence.
    ShownMoney shown(double amount) const;
    // Puts it, counting a "SIZE ERROR".
    void put_shown(std::string& line, int column, const ShownMoney& amount);
    // Puts an amount (statement_amount) and gives it in pence.
    long long put_money(std::string& line, int column, double amount);
    // Puts an item's amount (blanks for 0) and gives it in pence.
    long long put_amount(std::string& line, int column, double amount);
    void add_to_totals(const std::array<long long, 3>& pence);
    // The three amounts of an item's line: open item, the amount, what was
    // paid this month and what is left; balance forward, the amount, a blank
    // and the balance after the item.
    std::array<long long, 3> put_item_amounts(std::string& line, const LedgerTransaction& t);
    // The footer's aged figures added up, in pence: what the account owes.
    long long aged_total() const;

    const StatementOptions& options_;
    const PrintSettings& settings_;
    const StatementCompany& company_;
    const StatementAccount& account_;
    std::vector<StatementLine>& out_;
    std::size_t used_ = 0;            // lines of `out_` written for this account
    std::size_t first_heading_ = 0;   // where the first page's heading lines are
    int page_ = 0;
    int body_lines_ = 0;
    bool first_item_ = true;
    int current_period_ = 999;
    int size_errors_ = 0;
    std::array<long long, 3> totals_{};      // pence
    std::array<long long, 3> subtotals_{};   // pence
};

}  // namespace daybook
