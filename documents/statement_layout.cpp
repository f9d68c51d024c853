// The statement page: heading block, item lines with their period
// sub-totals, continuation pages and the aged footer.
#include "documents/statement_layout.h"

#include <algorithm>

#include "core/dates.h"
#include "core/money.h"
#include "core/number_text.h"
#include "core/text.h"
#include "store/record_bytes.h"

namespace daybook {

namespace {

// Columns of the body and footer.
constexpr int kDateColumn = 1, kTypeColumn = 11, kReferenceColumn = 20, kExtraReferenceColumn = 14;
constexpr int kCodeColumn = 28;
constexpr int kAmountColumn = 33, kPaidColumn = 45, kOutstandingColumn = 57;
constexpr int kAgedColumn = 15;                          // footer lines 5-8
// Twelve apart, like the amount columns of the body: 11 columns for an amount and one between it
// and the next.
constexpr std::array<int, 4> kOneLineAgedColumns = {9, 21, 33, 45};   // footer line 12
constexpr int kAmountWidth = 11;

// Footer lines, counted from 1.
constexpr int kTotalsFooterLine = 2;
constexpr int kCurrentFooterLine = 5;                    // then 6, 7, 8
constexpr int kOneLineFooterLine = 12;
constexpr int kReminderFooterLine = 15;
constexpr int kRemittanceFooterLine = 16;

// The colours of the one, two and three months amounts.
constexpr std::array<char, 4> kAgedColours = {'0', '2', '3', '6'};

const SignSuffix& statement_sign_suffix(bool sales) { return sales ? kSalesSignSuffix : kPurchaseSignSuffix; }

// The 12 characters of a PTRAN2 reference as printed. A record never
// written (past the file's end, or in the gap a later record left) reads as
// NULs, which the printer would drop, pulling the amounts to the left: they
// print as blanks.
std::string printable_extra_reference(std::string_view reference) {
    std::string text = fixed_text(reference, 12);
    std::replace(text.begin(), text.end(), '\0', ' ');
    return text;
}


// "Invoice", "Cr/Note" or "Cash"; any other type reads as a credit note, as
// every line that is not an invoice always has.
std::string_view statement_type_name(char type) {
    return type == kInvoiceType || type == kCashType ? transaction_type_name_mixed(type)
                                                     : transaction_type_name_mixed(kCreditNoteType);
}

// The footer's current, one month, two months and three months and over:
// current takes in the cash not yet allocated.
std::array<double, 4> aged_figures(const AccountBalance& b) {
    return {round_money(b.current_month) + round_money(b.unallocated_cash), b.one_month, b.two_months,
            b.three_months_plus};
}


}  // namespace

// The entries stand in the order of the indexes that reminder_index returns, from nothing overdue
// to three months and over.
Reminders statement_reminders(bool narratives) {
    Reminders reminders = {{
        {" ", '0'},
        {"MAY WE DRAW YOUR ATTENTION TO THE OVERDUE ITEMS PLEASE.", '2'},
        {"OUR TERMS HAVE BEEN EXCEEDED, PLEASE REMIT OVERDUE AMOUNT BY RETURN.", '3'},
        {"IMMEDIATE SETTLEMENT OF ALL OVERDUE ITEMS WILL AVOID FURTHER ACTION.", '6'},
    }};
    // Only the texts are blanked; the colours stay, so the reminder line is still masked by the
    // age of the debt.
    if (!narratives) {
        for (std::size_t i = 1; i < reminders.size(); ++i) reminders[i].text = " ";
    }
    return reminders;
}

// Turns the settings into plain flags once, so that the page code does not look at them again. An
// unexpected letter leaves sub-totals and the company heading on, and the other configured choices
// off.
StatementOptions statement_options(const CommonArea& common, bool narratives) {
    StatementOptions options;
    options.sales = common.sales();
    // Any method but "O" counts as balance forward, which changes what an item's second figure
    // means and how the totals are made.
    options.balance_forward = common.ledger_method != "O";
    options.extra_references = !common.sales() && common.config(46) == 'Y';
    options.weekly = common.config(22) == 'W';
    options.period_subtotals = common.config(26) != 'N';
    options.aged_on_one_line = common.config(44) == 'Y';
    options.company_printed = common.config(6) != 'Y';
    options.long_post_codes = common.config(30) == 'Y';
    options.run_date = common.run_date;
    options.reminders = statement_reminders(narratives);
    return options;
}

// The text goes in at column 28, so even the longest, five characters, ends at column 32, just
// before the amounts. An empty result tells add() to write nothing.
std::string_view statement_code_text(char status) {
    switch (status) {
        case kBroughtForwardStatus: return " B/F ";
        case kJournalStatus: return "Jnl ";
        case kBroughtForwardHeldStatus: return "**  ";
        case kHeldStatus: return "*   ";
        default: return "";
    }
}

// The oldest debt decides: 40.00 at one month and 5.00 at three months give 3. Amounts are rounded
// first, so a fraction that rounds to nothing raises no reminder, and neither does a credit.
int reminder_index(const AccountBalance& balance) {
    if (round_money(balance.three_months_plus) > 0) return 3;
    if (round_money(balance.two_months) > 0) return 2;
    if (round_money(balance.one_month) > 0) return 1;
    return 0;
}

// Uses the same suffix, style and limit as shown(), so an amount formatted here reads as it does
// on the page.
std::string statement_amount(double amount, bool sales) {
    return format_money_signed(amount, statement_sign_suffix(sales), MoneyStyle::kStandard, kReportMoneyLimit);
}

// The calls go begin(), then add() for each item, then finish(). The line buffer may still hold an
// earlier account's lines: next_line() overwrites them one by one and finish() cuts off what is
// left.
StatementDocument::StatementDocument(const StatementOptions& options, const PrintSettings& settings,
                                     const StatementCompany& company, const StatementAccount& account,
                                     std::vector<StatementLine>& out)
    : options_(options), settings_(settings), company_(company), account_(account), out_(out) {}

// --- the page heading --------------------------------------------------------

// The first page's heading, written in its own lines; every later page's
// heading is a copy of them with its own page number.
void StatementDocument::fill_heading_block() {
    // Kept as an index, not a reference, because the buffer can move in memory whenever
    // next_line() adds to it.
    first_heading_ = used_;
    // All the heading lines are taken before any is written, so the references handed out below
    // are not upset by the buffer growing.
    for (int n = 0; n < kStatementHeadingLines; ++n) next_line(n == 0);
    auto line = [this](int n) -> std::string& { return text_to_write(out_[first_heading_ + static_cast<std::size_t>(n - 1)]); };
    auto mask = [this](int n) -> std::string& { return mask_to_write(out_[first_heading_ + static_cast<std::size_t>(n - 1)]); };
    const char company_colour = settings_.heading_colours[0];

    if (options_.company_printed) {
        const int name_length = static_cast<int>(company_.name.size());
        // The name starts at column 55 unless it is too wide, and then moves left to end at column
        // 80. With a title factor of 2, 10 characters stay at 55, while 20 start at 81 - 40 = 41.
        const int column = std::min(55, 81 - name_length * settings_.title_factor);
        const std::string title = settings_.emphasis_on_string + company_.name + settings_.emphasis_off_string;
        // Written whole, never cut at column 80: the emphasis-off string must
        // reach the printer.
        line(2) = std::string(static_cast<std::size_t>(std::max(column, 1) - 1), ' ') + title;
        // The coloured length counts the emphasis strings too, since they are part of the line's
        // text.
        if (settings_.colour_printing) colour_at(mask(2), column, static_cast<int>(title.size()), company_colour);
        for (int n = 0; n < 3; ++n) put_at(line(4 + n), 55, company_.address[static_cast<std::size_t>(n)]);
        put_at(line(7), 55, fixed_text(company_.post_code, 10));
        if (settings_.colour_printing) {
            for (int n = 4; n <= 7; ++n) colour_at(mask(n), 55, 25, company_colour);
        }
    }
    const AccountName& name = account_.name;
    put_at(line(7), 6, name.account_name);
    put_at(line(8), 6, name.address_line_1);
    put_at(line(9), 6, name.address_line_2);
    put_at(line(10), 6, name.address_line_3);
    put_at(line(11), 6, name.post_code);
    if (options_.long_post_codes) put_at(line(11), 13, fixed_text(account_.post_code_tail, 3));
    put_at(line(19), 11, right_aligned(account_.number, 4));
    put_at(line(19), 29, options_.run_date);
}

// Page 1 uses the block that fill_heading_block() has already written, so that must run first;
// later pages take new lines and copy it.
void StatementDocument::print_heading() {
    page_ += 1;
    std::size_t heading = first_heading_;
    if (page_ > 1) {
        heading = used_;
        for (std::size_t n = 0; n < kStatementHeadingLines; ++n) {
            // The new line must be taken before the reference to the first heading: next_line()
            // may move the buffer, which would leave an earlier reference dangling.
            StatementLine& copy = next_line(n == 0);
            const StatementLine& first = out_[first_heading_ + n];
            // Copying just what was written keeps the flags of the new line true; next_line() has
            // already made the rest blank.
            if (!first.blank) text_to_write(copy) = first.text;
            if (!first.plain_mask) mask_to_write(copy) = first.mask;
        }
    }
    put_at(text_to_write(out_[heading + 18]), 78, number_text_single(static_cast<float>(page_)));
    empty_lines(kStatementBodyStart - 1 - kStatementHeadingLines);
    body_lines_ = 0;
}

// --- the body ----------------------------------------------------------------

void StatementDocument::begin() {
    fill_heading_block();
    print_heading();
    const AccountBalance& b = account_.balance;
    // With 100.00 brought forward and 30.00 left, the line shows 100.00, 70.00 allocated and 30.00
    // outstanding. The test on both figures prints it even when all the cash has since been
    // allocated.
    if (b.unallocated_brought_forward != 0 || b.unallocated_cash != 0) {
        const double brought_forward = b.unallocated_brought_forward;
        const double allocated = b.unallocated_brought_forward - b.unallocated_cash;
        std::string& text = body_line().text;
        put_at(text, 1, "Unallocated Cash");
        // Sets the statement totals instead of adding to them, so this must come before any item.
        // The sub-totals are not touched: the cash belongs to no period.
        totals_ = {put_money(text, kAmountColumn, brought_forward), put_money(text, kPaidColumn, allocated),
                   put_money(text, kOutstandingColumn, b.unallocated_cash)};
    }
}

// The age of an item against the run date, in weeks or months; a larger number is an older period.
int StatementDocument::period_of(const std::string& date_text) const {
    if (options_.weekly) return age_in_weeks(day_month_year(date_text), day_month_year(options_.run_date));
    return age_in_months(date_text, options_.run_date);
}

ShownMoney StatementDocument::shown(double amount) const {
    return shown_money(amount, statement_sign_suffix(options_.sales), MoneyStyle::kStandard, kReportMoneyLimit);
}

void StatementDocument::put_shown(std::string& line, int column, const ShownMoney& amount) {
    put_at(line, column, amount.field_text());
    put_at(line, column + kMoneyWidth, amount.suffix);
    // Counts the amounts that came out as a size error, whichever column they were meant for.
    if (is_size_error(amount.field_text())) ++size_errors_;
}

// Prints a zero as a figure, unlike put_amount(), so it serves the totals and the cash line. Both
// return the pence of the amount as shown, and the totals are summed from those whole pence, not
// from the doubles.
long long StatementDocument::put_money(std::string& line, int column, double amount) {
    const ShownMoney text = shown(amount);
    put_shown(line, column, text);
    return text.pence;
}

long long StatementDocument::put_amount(std::string& line, int column, double amount) {
    const ShownMoney text = shown(amount);
    if (text.pence != 0) put_shown(line, column, text);   // an item's 0 prints as blanks
    return text.pence;
}

void StatementDocument::add_to_totals(const std::array<long long, 3>& pence) {
    if (options_.balance_forward) {
        // Balances are not added up: a period's is its last item's.
        totals_[0] += pence[0];
        subtotals_[0] += pence[0];
        // Items of 100.00 and -30.00 with balances 100.00 and 70.00 give a sub-total of 70.00 and
        // a balance of 70.00. The statement's own balance is left alone here, as finish() takes it
        // from the aged figures.
        subtotals_[2] = pence[2];
        return;
    }
    for (std::size_t i = 0; i < pence.size(); ++i) {
        totals_[i] += pence[i];
        subtotals_[i] += pence[i];
    }
}

void StatementDocument::add(const StatementItem& item) {
    const LedgerTransaction& t = item.transaction;
    const std::string date = date_text_from_number(t.date);
    const int period = period_of(date);
    // The first item opens its period without a sub-total, as nothing stands before it.
    if (first_item_) {
        first_item_ = false;
        current_period_ = period;
        subtotals_ = {};
    } else if (current_period_ > period && options_.period_subtotals) {
        // Reached when the age falls, so items are expected oldest first; an item older than the
        // current period is counted in with it. The lines must be printed before the sums and the
        // period are replaced, since they show both.
        subtotal_lines();
        subtotals_ = {};
        current_period_ = period;
    }

    // Taken after any sub-total lines, which may move the buffer. Nothing further down asks for
    // another line, so the reference holds to the end.
    StatementLine& line = body_line();
    std::string& text = line.text;
    put_at(text, kDateColumn, date);
    put_at(text, kTypeColumn, statement_type_name(t.type));
    // Everything but an invoice has its whole line masked with '1'.
    if (t.type != kInvoiceType) mask_to_write(line).assign(kPrintWidth, '1');
    if (options_.extra_references) {
        // Starts at column 14, inside the type name at column 11, and so must be written after it:
        // "Invoice" keeps just "Inv" before the blank.
        put_at(text, kExtraReferenceColumn, " " + t.reference + "/" + printable_extra_reference(item.extra_reference));
    } else {
        put_at(text, kReferenceColumn, t.reference);
    }
    const std::string_view code = statement_code_text(t.status);
    if (!code.empty()) put_at(text, kCodeColumn, code);
    const std::array<long long, 3> pence = put_item_amounts(text, t);
    add_to_totals(pence);
}

std::array<long long, 3> StatementDocument::put_item_amounts(std::string& line, const LedgerTransaction& t) {
    const long long amount = put_amount(line, kAmountColumn, t.amount);
    // On a balance forward ledger the second figure is the balance after the item, so it goes
    // under outstanding and the paid column stays empty.
    if (options_.balance_forward) return {amount, 0, put_amount(line, kOutstandingColumn, t.paid_or_balance)};
    // Otherwise it is what has been paid: 100.00 with 40.00 paid prints 100.00, 40.00 and 60.00.
    return {amount, put_amount(line, kPaidColumn, t.paid_or_balance),
            put_amount(line, kOutstandingColumn, t.amount - t.paid_or_balance)};
}

void StatementDocument::subtotal_lines() {
    // Nothing is paid against an item on a balance forward ledger.
    std::vector<int> ruled = {kAmountColumn, kPaidColumn, kOutstandingColumn};
    if (options_.balance_forward) ruled = {kAmountColumn, kOutstandingColumn};
    // Each of the three lines is finished before the next is taken, because body_line() may turn
    // the page or move the buffer and so end the use of an earlier reference.
    std::string& rule = body_line().text;
    for (int column : ruled) put_at(rule, column, "----------");

    std::string& text = body_line().text;
    // Ages count from 0 but print from 1, so the newest period reads "[ MONTH    1 ]".
    put_at(text, 2, std::string("[ ") + (options_.weekly ? "WEEK " : "MONTH ") + right_aligned(current_period_ + 1, 4) +
                        " ]");
    put_money(text, kAmountColumn, pounds_of(subtotals_[0]));
    if (!options_.balance_forward) put_money(text, kPaidColumn, pounds_of(subtotals_[1]));
    put_money(text, kOutstandingColumn, pounds_of(subtotals_[2]));

    std::string& double_rule = body_line().text;
    for (int column : ruled) put_at(double_rule, column, "==========");
}

StatementLine& StatementDocument::body_line() {
    // The page turns when a further line is wanted, not when the last is used, so a statement that
    // just fills its page goes straight to the footer.
    if (body_lines_ == kStatementBodyLines) continuation();
    body_lines_ += 1;
    StatementLine& line = next_line();
    // Marked as written here because callers fill the text directly, without text_to_write().
    line.blank = false;
    return line;
}

// A full page: two empty lines, then footer lines 1 and 2 with "Continued..."
// on the second (page line 50, a line below the last page's totals), the
// rest of the form left empty so that the next page's heading starts at the
// top of the next form, and the heading again with the next page number.
void StatementDocument::continuation() {
    empty_lines(2);
    next_line();   // footer line 1
    put_at(text_to_write(next_line()), kOutstandingColumn, kContinued);   // footer line 2
    const int printed = kStatementBodyStart - 1 + kStatementBodyLines + 2 + 2;
    // What was printed is the heading, the full body, two empty lines and two footer lines; the
    // rest of the form length is made up with empty lines.
    empty_lines(kStatementFormLength - printed);
    // Also sets the body line count back to 0, without which body_line() would turn the page again
    // at the next line.
    print_heading();
}

// --- the footer --------------------------------------------------------------

void StatementDocument::finish() {
    // Fills up the body and adds one empty line, so the footer falls in the same place however
    // many items there are.
    empty_lines(kStatementBodyLines - body_lines_ + 1);
    const std::size_t first = used_;
    // The whole footer is taken before any of it is written, so the references below stay good.
    for (int n = 0; n < kStatementFooterLines; ++n) next_line();
    auto line = [this, first](int n) -> std::string& { return text_to_write(out_[first + static_cast<std::size_t>(n - 1)]); };
    auto mask = [this, first](int n) -> std::string& { return mask_to_write(out_[first + static_cast<std::size_t>(n - 1)]); };

    if (options_.balance_forward) {
        // Item balances were not summed, so the outstanding total is taken from the aged figures,
        // and the paid total is cleared and not printed.
        totals_[1] = 0;
        totals_[2] = aged_total();
    }
    put_money(line(kTotalsFooterLine), kAmountColumn, pounds_of(totals_[0]));
    if (!options_.balance_forward) put_money(line(kTotalsFooterLine), kPaidColumn, pounds_of(totals_[1]));
    put_money(line(kTotalsFooterLine), kOutstandingColumn, pounds_of(totals_[2]));

    const AccountBalance& b = account_.balance;
    const std::array<double, 4> aged = aged_figures(b);
    // Either four lines in one column or one line in four columns; the colour follows the amount
    // to whichever place it takes.
    for (std::size_t i = 0; i < aged.size(); ++i) {
        const int n = kCurrentFooterLine + static_cast<int>(i);
        const int column = options_.aged_on_one_line ? kOneLineAgedColumns[i] : kAgedColumn;
        const int footer_line = options_.aged_on_one_line ? kOneLineFooterLine : n;
        put_money(line(footer_line), column, aged[i]);
        // '0' is what an untouched mask already holds, so the current figure needs no colouring.
        if (kAgedColours[i] != '0') colour_at(mask(footer_line), column, kAmountWidth, kAgedColours[i]);
    }
    if (options_.sales) {
        const Reminder& reminder = options_.reminders[static_cast<std::size_t>(reminder_index(b))];
        put_centred(line(kReminderFooterLine), reminder.text);
        mask(kReminderFooterLine).assign(kPrintWidth, reminder.colour);
        put_centred(line(kRemittanceFooterLine), kRemittanceSentence);
    }
    // Drops the lines that a longer earlier statement left beyond this one's end.
    out_.resize(used_);
}

long long StatementDocument::aged_total() const {
    long long pence = 0;
    // Added in whole pence figure by figure, so the total agrees with the four amounts in the
    // footer.
    for (double figure : aged_figures(account_.balance)) pence += pence_of(figure);
    return pence;
}

void StatementDocument::empty_lines(int count) {
    for (int n = 0; n < count; ++n) next_line();
}

// A line an earlier account left blank is still 80 blanks, and a mask it
// never wrote still 80 "0": only what was written is cleared.
StatementLine& StatementDocument::next_line(bool page_start) {
    // Adding a line can move the whole buffer, so a reference to an earlier line must not be used
    // after this call.
    if (used_ == out_.size()) out_.push_back({blank_line(), blank_mask()});
    StatementLine& line = out_[used_++];
    if (!line.blank) line.text.assign(kPrintWidth, ' ');
    if (!line.plain_mask) line.mask.assign(kPrintWidth, '0');
    line.page_start = page_start;
    // The new line starts out as unwritten. Whoever fills it must clear the matching flag, or the
    // next account to reuse the line would keep the old contents.
    line.blank = true;
    line.plain_mask = true;
    return line;
}

// Text changes go through here, or through body_line(), so that the blank flag stays true to the
// line.
std::string& StatementDocument::text_to_write(StatementLine& line) {
    line.blank = false;
    return line.text;
}

// The same for the mask, which has a flag of its own because many lines have text but no colour.
std::string& StatementDocument::mask_to_write(StatementLine& line) {
    line.plain_mask = false;
    return line.mask;
}

}  // namespace daybook
