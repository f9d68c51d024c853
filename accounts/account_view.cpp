// The display layout of one account.
#include "accounts/account_view.h"

#include <array>

#include "accounts/ledger_words.h"

namespace daybook {

namespace {

// Lays out one account for reading only. show_account_view collects the label lines, the rule, the
// left-hand texts and the head office in one string and prints it, then prints the nine amounts
// one by one and the terms last. Labels must go out before values, because the label lines run
// across the blanks where the left-hand values stand. A label's place in this table fixes its row,
// so the row numbers used for the values depend on the order here.
constexpr std::array<std::string_view, 11> kLabelLines = {
    "NAME                                          CREDIT LIMIT",
    "                                              TOTAL OUTSTANDING",
    "ADDRESS                                       BALANCE B/FWD",
    "                                              THIS MONTH",
    "                                              ONE MONTH ",
    "POSTCODE                                      TWO MONTHS",
    "TEL.                                          THREE MONTHS + ",
    "                       ",
    "TERMS                                         T/OVER Y.T.D. ",
    "CAT.                                          T/OVER LAST YEAR",
    "               ",
};
// Index 0 is on row 8, so TERMS, at index 8, falls on row 16, where the terms and this year's
// turnover are put.
constexpr int kFirstLabelRow = 8;
constexpr int kLeftValueColumn = 11, kRightValueColumn = 66;
constexpr int kHeadOfficeRow = 6;

}  // namespace

std::string account_number_text(int account) {
    std::string text = std::to_string(account);
    // Longer numbers are kept whole: 42 gives "  42", 12345 stays as it is.
    return text.size() >= 4 ? text : std::string(4 - text.size(), ' ') + text;
}

void show_account_view(Console& console, const DiscountTerms& terms, const AccountRecords& account,
                       int highest_account, int rule_row) {
    const CommonArea& common = console.common();
    const bool extension = extension_files_in_use(common);
    const AccountName& n = account.name;
    const AccountBalance& b = account.balance;
    const AccountExtension& e = account.extension;

    std::string out;
    for (std::size_t i = 0; i < kLabelLines.size(); ++i)
        out += console.cursor(kFirstLabelRow + static_cast<int>(i), 1) + std::string(kLabelLines[i]);
    out += console.cursor(rule_row, 1) + std::string(80, '-');

    auto left = [&](int row, const std::string& text) { out += console.cursor(row, kLeftValueColumn) + text; };
    left(8, n.account_name);
    left(10, n.address_line_1);
    left(11, n.address_line_2);
    left(12, n.address_line_3);
    left(13, extension ? n.post_code + e.post_code_tail : n.post_code);
    left(14, n.telephone);
    left(17, b.category);
    if (extension) {
        left(9, "( " + e.contact + " )");
        left(15, "[ Telex : " + e.telex + " ]");
        // Turned into 0, the value for none, so the one test below leaves it out: with 50 as the
        // highest account, a head office of 60 is not shown.
        const int head_office = e.head_office > highest_account ? 0 : e.head_office;
        if (head_office != 0) {
            const std::string text = std::string(8, ' ') + std::string(account_word(common).size(), ' ') +
                                     "             Head Office " + account_number_text(head_office);
            // 81 less the length makes the text end in column 80: 45 characters would start at
            // column 36. The bold codes are added outside text, so they do not count in its
            // length.
            out += console.cursor(kHeadOfficeRow, 81 - static_cast<int>(text.size())) + console.bold_on() + text +
                   console.bold_off();
        }
    }

    const std::array<std::pair<int, double>, 9> amounts = {{
        {8, b.credit_limit},
        {9, total_outstanding(b)},
        {10, b.balance_brought_forward},
        {11, b.current_month},
        {12, b.one_month},
        {13, b.two_months},
        {14, b.three_months_plus},
        {16, b.turnover_ytd},
        {17, b.turnover_last_year},
    }};
    console.print(out);
    for (const auto& [row, amount] : amounts) console.print_at(row, kRightValueColumn, console.money_signed(amount));

    if (!is_blank_terms(b.terms_code)) {
        const int group = terms.group_of(b.terms_code);
        if (group == 0) {
            console.print(console.cursor(16, kLeftValueColumn) + console.reverse_on() + "  INVALID TERMS FIELD  " +
                          console.reverse_off());
            console.bell();
        } else {
            console.print_at(16, kLeftValueColumn, b.terms_code + terms_display_text(terms, group));
        }
    }
}

}  // namespace daybook
