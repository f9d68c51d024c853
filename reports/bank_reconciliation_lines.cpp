// Building the reconciliation's printed and screen lines column by column.
#include "reports/bank_reconciliation_lines.h"

#include "core/dates.h"
#include "ui/report_page.h"
#include "core/text.h"

namespace daybook {

namespace {

// The heading count must agree with set_up_reconciliation_report(), which fills headings 1 to 7.
constexpr int kPageLength = 60;
constexpr int kHeadings = 7;

// The printed statement's columns.
constexpr int kLabelColumn = 3;
constexpr int kDateColumn = 3;
constexpr int kReferenceColumn = 13;
constexpr int kDetailsColumn = 30;
// Details fill columns 30 to 55, which leaves two blanks before the amount at 58.
constexpr int kDetailsWidth = 26;
constexpr int kAmountColumn = 58;
// The sales and purchase columns serve the position table alone. Its third figure shares
// kAmountColumn with the rest of the statement.
constexpr int kSalesColumn = 27;
constexpr int kPurchaseColumn = 42;

// Money out marked "-" in the screen's lists.
const SignSuffix kOutMarked = {"-", " ", " "};

std::string rule(char c, int width) { return std::string(static_cast<std::size_t>(width), c); }

std::string line_with(int column, std::string_view text) {
    std::string line = blank_line();
    put_at(line, column, text);
    return line;
}

std::string figure_line(std::string_view label, const std::string& amount) {
    std::string line = line_with(kLabelColumn, label);
    put_at(line, kAmountColumn, amount);
    return line;
}

std::string item_line(const ReconciliationItem& item, const std::string& amount) {
    std::string line = line_with(kDateColumn, date_text_from_number(item.date));
    // Cuts the reference to 30 - 13 - 1 = 16 characters, columns 13 to 28, so a blank stays before
    // the details.
    put_at(line, kReferenceColumn, item.reference.substr(0, kDetailsColumn - kReferenceColumn - 1));
    put_at(line, kDetailsColumn, item.description.substr(0, kDetailsWidth));
    put_at(line, kAmountColumn, amount);
    return line;
}

// Half of a list row: number, date, details, amount.
std::string half(int number, float date, std::string_view details, double amount, CountedMoney& money) {
    // The number takes columns 1 to 3, the date starts at 5, the details take 14 to 28 and the
    // amount starts at 30.
    std::string out(40, ' ');
    put_at(out, 1, right_aligned(number, 3));
    put_at(out, 5, date_text_from_number(date));
    put_at(out, 14, fixed_text(details, 15));
    put_at(out, 30, money.with_suffix(amount, kOutMarked));
    // Cuts the half back to 40 characters, so that a wide amount can't run into the half printed
    // beside it.
    return out.substr(0, 40);
}

}  // namespace

// --- the printed statement ----------------------------------------------------------

void set_up_reconciliation_report(ReportPage& page, const NominalReportHeading& heading, const std::string& account,
                                  float as_at) {
    page.set_up(kPageLength, kHeadings);
    page.heading(1) = title_line(heading.company, heading.settings);
    put_at(page.heading(2), 1, heading.run_date);
    page.heading(3) = title_line("BANK RECONCILIATION - " + account, heading.settings);
    put_centred(page.heading(4), "AS AT " + date_text_from_number(as_at));
    put_at(page.heading(5), 1, rule('-', 79));
    std::string columns = line_with(kDateColumn, "DATE");
    put_at(columns, kReferenceColumn, "REFERENCE");
    put_at(columns, kDetailsColumn, "DETAILS");
    // Moved four columns to the right so that the word ends at column 67, where the ten-character
    // rules under the amounts end.
    put_at(columns, kAmountColumn + 4, "AMOUNT");
    page.heading(6) = columns;
    put_at(page.heading(7), 1, rule('-', 79));
}

// Gives the statement's lines in printing order: the figures, the three lists of unmatched items,
// and the position of each account. Paging is left to the caller, and amounts that don't fit are
// counted in the caller's money.
std::vector<std::string> reconciliation_lines(const Reconciliation& r, const std::vector<AccountPosition>& positions,
                                              CountedMoney& money) {
    std::vector<std::string> lines;
    const auto signed_money = [&](double amount) { return money.with_suffix(amount); };
    lines.push_back(figure_line("BALANCE PER BANK STATEMENT", signed_money(r.statement_balance)));
    lines.push_back(figure_line("LESS UNPRESENTED PAYMENTS", money.plain(r.unpresented_payments)));
    lines.push_back(figure_line("ADD OUTSTANDING RECEIPTS", money.plain(r.outstanding_receipts)));
    lines.push_back(line_with(kAmountColumn, rule('-', 10)));
    // Worked in pence, as the difference is, so the printed column adds up: 1000.00 less 200.00
    // plus 50.00 gives 850.00, and taking the books' balance from it gives the difference shown.
    const double adjusted = pounds_of(pence_of(r.statement_balance) - pence_of(r.unpresented_payments) +
                                      pence_of(r.outstanding_receipts));
    lines.push_back(figure_line("ADJUSTED BANK BALANCE", signed_money(adjusted)));
    lines.push_back(figure_line("BALANCE PER BOOKS", signed_money(r.book_balance)));
    lines.push_back(line_with(kAmountColumn, rule('-', 10)));
    lines.push_back(figure_line("DIFFERENCE", signed_money(r.difference)));
    lines.push_back(figure_line("STATEMENT LINES IN NO BOOK", signed_money(r.unmatched_statement_lines)));
    lines.push_back(line_with(kAmountColumn, rule('=', 10)));

    const auto section = [&](std::string_view title, const std::vector<const ReconciliationItem*>& items, bool with_sign) {
        // A list with nothing in it leaves no title and no blank line on the paper.
        if (items.empty()) return;
        lines.push_back(blank_line());
        lines.push_back(line_with(kLabelColumn, title));
        for (const ReconciliationItem* item : items)
            lines.push_back(item_line(*item, with_sign ? signed_money(item->amount) : money.plain(item->amount)));
    };
    section("UNPRESENTED PAYMENTS", r.unpresented(), false);
    section("OUTSTANDING RECEIPTS", r.outstanding(), false);
    // These lines may be money in or out, so this list asks for signed amounts. In the other two
    // the title tells the direction.
    section("STATEMENT LINES IN NO BOOK - POST THEM THROUGH THE CASH BOOK'S NOMINAL ENTRY", r.in_no_book(), true);

    lines.push_back(blank_line());
    lines.push_back(line_with(kLabelColumn, "BANK AND CASH POSITION AT " + date_text_from_number(r.as_at)));
    std::string columns = line_with(kLabelColumn, "ACCOUNT");
    // The offsets 5, 2 and 2 end each heading at the tenth character of its column: SALES at 36,
    // PURCHASE at 51 and POSITION at 67.
    put_at(columns, kSalesColumn + 5, "SALES");
    put_at(columns, kPurchaseColumn + 2, "PURCHASE");
    put_at(columns, kAmountColumn + 2, "POSITION");
    lines.push_back(columns);
    for (const AccountPosition& p : positions) {
        // Keeps 27 - 3 - 1 = 23 characters of the name, so it ends at column 25 and a blank stays
        // before the sales figure.
        std::string line = line_with(kLabelColumn, p.account.name.substr(0, kSalesColumn - kLabelColumn - 1));
        put_at(line, kSalesColumn, signed_money(p.sales));
        put_at(line, kPurchaseColumn, signed_money(p.purchase));
        put_at(line, kAmountColumn, signed_money(p.position));
        lines.push_back(line);
    }
    return lines;
}

// --- the screen ------------------------------------------------------------------------

std::vector<std::string> reconciliation_figure_rows(const Reconciliation& r, CountedMoney& money) {
    // The left amount is signed here, while the right one comes ready made, since two of the three
    // rows want it plain and the last wants its sign.
    const auto row = [&](std::string_view left, double left_amount, std::string_view right, const std::string& amount) {
        std::string line = line_with(1, left);
        put_at(line, 20, money.with_suffix(left_amount));
        put_at(line, 40, right);
        put_at(line, 67, amount);
        return line;
    };
    // The screen puts these three rows at 6 to 8, above the list titles at row 10. A further row
    // would take the blank line between them.
    return {
        row("STATEMENT BALANCE", r.statement_balance, "LESS UNPRESENTED PAYMENTS", money.plain(r.unpresented_payments)),
        row("BOOK BALANCE", r.book_balance, "ADD OUTSTANDING RECEIPTS", money.plain(r.outstanding_receipts)),
        row("DIFFERENCE", r.difference, "STATEMENT LINES IN NO BOOK", money.with_suffix(r.unmatched_statement_lines)),
    };
}

std::string statement_half(int number, const ReconciliationItem& item, CountedMoney& money) {
    return half(number, item.date, item.description, item.amount, money);
}

std::string book_half(int number, const ReconciliationItem& item, CountedMoney& money) {
    // The details have 15 places: six for the reference, one blank, and so the first eight
    // characters of the name.
    return half(number, item.date, fixed_text(item.reference, 6) + " " + item.description, item.amount, money);
}

// One row stands for the whole match: the first line and the first movement are shown, and a "+"
// with a number tells how many more are on that side.
std::string match_row(int number, const MatchShown& shown, CountedMoney& money) {
    std::string row = blank_line();
    long long pence = 0;
    // The amount is the total of all the match's lines, not just of the first one shown.
    for (const FiledLine* l : shown.lines) pence += pence_of(l->line.amount);
    const FiledLine* first = shown.lines.empty() ? nullptr : shown.lines.front();
    std::string details = first ? first->line.description : "?";
    // Three lines show as the first description with " +2". Cutting it to 11 characters leaves
    // four places for the count, enough for up to 99 more within the 15 of the details.
    if (shown.lines.size() > 1) details = details.substr(0, 11) + " +" + std::to_string(shown.lines.size() - 1);
    put_at(row, 1, half(number, first ? first->line.date : 0, details, pounds_of(pence), money));
    put_at(row, 42, "=");
    // The first movement may be null as well as absent. Both cases show "?" in place of the date,
    // reference and name.
    const BookMovement* book = shown.movements.empty() ? nullptr : shown.movements.front();
    if (book) {
        put_at(row, 44, date_text_from_number(book->date));
        put_at(row, 53, fixed_text(book->reference, 6));
        put_at(row, 60, book->name.substr(0, 14));
    } else {
        put_at(row, 44, "?");
    }
    // The name ends by column 73, so the count at 75 has three places before the letter at 78.
    if (shown.movements.size() > 1) put_at(row, 75, "+" + std::to_string(shown.movements.size() - 1));
    // "H" marks a match made by hand, and "A" stands for the others.
    put_at(row, 78, shown.match->head.how == BankMatchHead::kByHand ? "H" : "A");
    return row;
}

}  // namespace daybook
