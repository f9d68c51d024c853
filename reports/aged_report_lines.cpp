// The aged report's amounts, selection and printed lines.
#include "reports/aged_report_lines.h"

#include <cstdlib>

#include "core/money.h"
#include "core/text.h"
#include "store/record_bytes.h"

namespace daybook {

namespace {

// Turns one account's ledger amounts into report lines and adds them up for the closing block.
// aged_amounts rounds to whole pence first, and the selection test, the limit test, the account
// line and the totals work from its result, so the printed columns and the balance agree. Text and
// colour mask travel together in an AgedLine, with the same column numbers used for both. The
// sales flag chooses the sign suffix, the side a minimum applies to and the wording. No state is
// kept here: the running totals belong to the caller, who adds each printed account before asking
// for the totals block.
constexpr int kBalanceColumn = 26;
// Each amount column starts 11 after the one before, so the balance fills 26 to 36, the current
// amount 37 to 47 and the last 70 to 80. Changing a start or kAmountWidth means changing heading 6
// too.
constexpr std::array<int, 4> kAgedColumns = {37, 48, 59, 70};
constexpr int kAmountWidth = 11;

const SignSuffix& ledger_suffix(bool sales) { return sales ? kSalesSignSuffix : kPurchaseSignSuffix; }

AgedLine blank_aged_line() { return {blank_line(), blank_mask()}; }

}  // namespace

AgedAmounts aged_amounts(const AccountBalance& balance) {
    AgedAmounts amounts;
    // Each field is rounded before it is added: 10.00 current with -2.50 unallocated gives 1000 -
    // 250 = 750 pence.
    amounts.aged_pence = {pence_of(balance.current_month) + pence_of(balance.unallocated_cash),
                          pence_of(balance.one_month), pence_of(balance.two_months),
                          pence_of(balance.three_months_plus)};
    for (std::size_t i = 0; i < amounts.aged.size(); ++i) {
        // The balance is the sum of the rounded parts, so it equals the four printed columns to
        // the penny.
        amounts.balance_pence += amounts.aged_pence[i];
        amounts.aged[i] = pounds_of(amounts.aged_pence[i]);
    }
    amounts.balance = pounds_of(amounts.balance_pence);
    return amounts;
}

bool over_credit_limit(const AgedAmounts& amounts, double credit_limit) {
    // Sizes are compared in pence, so one test serves both ledgers: -150.00 against 100.00 is
    // 15000 > 10000, over. A balance equal to the limit is not over.
    return std::llabs(amounts.balance_pence) > std::llabs(pence_of(credit_limit));
}

bool aged_selected(const AgedSelection& selection, char category, const AgedAmounts& amounts) {
    if (selection.category && *selection.category != category) return false;
    if (amounts.balance == 0) return false;
    if (selection.minimum) {
        if (selection.sales) return amounts.balance >= *selection.minimum;
        // With a minimum of 50, a balance of -60 passes and -40 does not.
        return amounts.balance <= -*selection.minimum;
    }
    return true;
}

void put_aged_amount(AgedLine& line, int column, double amount, bool sales) {
    const std::string text = format_money_signed(amount, ledger_suffix(sales), MoneyStyle::kStandard, kReportMoneyLimit);
    put_at(line.text, column, text);
    // The suffix is the last character of the text, so the colour follows the sign as printed on
    // this ledger, not the sign of the number.
    if (text.back() == '-') colour_at(line.mask, column, kAmountWidth, '1');
}

AgedLine aged_account_line(int account, std::string_view name, const AgedAmounts& amounts, bool over_limit,
                           bool sales) {
    AgedLine line = blank_aged_line();
    put_at(line.text, 1, right_aligned(account, 4));
    if (over_limit) {
        put_at(line.text, 5, "*");
        // Columns 5 to 24 are coloured, the marker and the name, which stops short of the
        // balance's own colouring from 26.
        colour_at(line.mask, 5, 20, '2');
    }
    // 19 characters from column 6 end at 24, leaving 25 blank before the balance.
    put_at(line.text, 6, name.substr(0, 19));
    put_aged_amount(line, kBalanceColumn, amounts.balance, sales);
    for (std::size_t i = 0; i < kAgedColumns.size(); ++i) put_aged_amount(line, kAgedColumns[i], amounts.aged[i], sales);
    return line;
}

AgedLine telephone_line(std::string_view telephone) {
    AgedLine line = blank_aged_line();
    const std::string number = trim_right(telephone);
    // An account without a number still gets a line, left blank, so the caller can count on one
    // line per call.
    if (!number.empty()) put_at(line.text, 6, "[ Tel. " + number + " ]");
    return line;
}

void AgedTotals::add(const AgedAmounts& amounts) {
    // Whole pence are added, so no rounding error builds up over a long run of accounts.
    balance += amounts.balance_pence;
    for (std::size_t i = 0; i < aged.size(); ++i) aged[i] += amounts.aged_pence[i];
}

// Gives three lines, or seven when the note is wanted.
std::vector<AgedLine> aged_totals_block(const AgedTotals& totals, bool any_over_limit, bool sales) {
    std::vector<AgedLine> block;
    const AgedLine rule{std::string(kPrintWidth, '-'), blank_mask()};
    block.push_back(rule);
    AgedLine line = blank_aged_line();
    put_at(line.text, 14, "T O T A L S");
    put_aged_amount(line, kBalanceColumn, pounds_of(totals.balance), sales);
    for (std::size_t i = 0; i < kAgedColumns.size(); ++i)
        put_aged_amount(line, kAgedColumns[i], pounds_of(totals.aged[i]), sales);
    block.push_back(line);
    block.push_back(rule);
    if (any_over_limit) {
        block.push_back(blank_aged_line());
        block.push_back(blank_aged_line());
        AgedLine note = blank_aged_line();
        put_at(note.text, 1, kCreditLimitNote);
        note.mask = std::string(kPrintWidth, '2');
        block.push_back(note);
        block.push_back(blank_aged_line());
    }
    return block;
}

std::string aged_selection_text(const AgedSelection& selection) {
    std::string text = "[ CATEGORY - ";
    text += selection.category ? std::string(1, *selection.category) : std::string("ALL");
    if (selection.minimum) {
        text += "    (WITH BALANCES ABOVE - " + format_money(*selection.minimum) + " )";
    }
    return text + " ]";
}

void set_up_aged_headings(ReportPage& page, const PrintSettings& settings, std::string_view company_name,
                          std::string_view run_date, const AgedSelection& selection) {
    page.set_up(kAgedPageLength, kAgedHeadingCount);
    page.heading(1) = title_line(company_name, settings);
    put_at(page.heading(2), 1, run_date.substr(0, 8));
    page.heading(3) = title_line(selection.sales ? "AGED DEBTORS REPORT" : "AGED CREDITORS REPORT", settings);
    const std::string selection_text = aged_selection_text(selection);
    // The same text is centred here and measured again below for its colour, so both must use
    // selection_text.
    put_centred(page.heading(4), selection_text);
    page.heading(5) = std::string(kPrintWidth, '-');
    // CUSTOMER and SUPPLIER are both eight letters, so the rest of the heading stays in place. The
    // column titles end at 35, 46, 57, 68 and 79, one short of each amount's end, where the sign
    // goes.
    page.heading(6) = std::string(" A/C      ") + (selection.sales ? "CUSTOMER" : "SUPPLIER") +
                      "          BALANCE    CURRENT    1 MONTH   2 MONTHS   3+MONTHS ";
    page.heading(7) = std::string(kPrintWidth, '-');

    // The colour widths are taken from the finished heading texts, so this must come after they
    // are filled in.
    colour_at(page.heading_mask(1), 1, static_cast<int>(page.heading(1).size()), settings.heading_colours[0]);
    colour_at(page.heading_mask(3), 1, static_cast<int>(page.heading(3).size()), settings.heading_colours[1]);
    // Keeps the first coloured column at 1 or more when the centring offset comes out lower.
    colour_at(page.heading_mask(4), std::max(1, centre_offset(selection_text, 1)),
              static_cast<int>(selection_text.size()), settings.heading_colours[2]);
    for (int n = 5; n <= kAgedHeadingCount; ++n) colour_at(page.heading_mask(n), 1, kPrintWidth, settings.heading_colours[2]);
}

}  // namespace daybook
