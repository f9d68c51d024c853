// Building the enquiry's rows item by item in the order the screen writes
// them, each over what the earlier ones left.
#include "reports/account_enquiry_lines.h"

#include <array>

#include "core/dates.h"
#include "ui/report_page.h"

namespace daybook {

namespace {

// Ten characters, the width of an amount without its sign suffix; enquiry_list_amount() compares
// only this much, so the suffix plays no part in deciding what counts as zero.
constexpr std::string_view kZeroText = "      0.00";

// Screen columns counted from 1. With 13-character amounts the three money columns cover 38 to 50,
// 53 to 65 and 67 to 79, so the last ends exactly at the line's width.
struct ItemColumn {
    int date = 1;
    int type = 11;
    int reference = 21;
    int amount = 38;
    int second_amount = 53;
    int status = 29;
    int reference_and_number = 20;
    int short_status = 34;
    int running_balance = 67;
};
constexpr ItemColumn kColumn;

// Indexed by the value of the status character.
constexpr std::array<std::string_view, 10> kStatusNames = {" ", "", "", "", "Bal B/F", "Journal", "", "", "Bal Held",
                                                           "Held"};
// At most three characters each, so a name written from column 34 ends by 36, clear of the amount
// at 38.
constexpr std::array<std::string_view, 10> kShortStatusNames = {" ", "", "", "", "B/F", "Jnl", "", "", "B.H", "Hld"};

// A character that is not a digit counts as 0, which keeps the index inside the ten-entry name
// tables whatever the record holds.
int digit_value(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

}  // namespace

EnquiryStyle enquiry_style(bool sales, bool ptran2_in_use, bool open_item) {
    EnquiryStyle style;
    style.suffix = sales ? kEnquirySalesSuffix : kEnquiryPurchaseSuffix;
    style.purchase_numbers = !sales && ptran2_in_use;
    style.open_item = open_item;
    return style;
}

// Blanks a zero by its formatted text, not its value. The blanks match the text's length, so
// written into a row they still cover whatever stood in those columns.
std::string enquiry_list_amount(double amount, const SignSuffix& suffix, CountedMoney& money) {
    const std::string text = money.with_suffix(amount, suffix);
    return text.compare(0, kZeroText.size(), kZeroText) == 0 ? std::string(text.size(), ' ') : text;
}

std::string enquiry_summary_line(const AccountBalance& balance, const EnquiryStyle& style, CountedMoney& money) {
    std::string line = blank_line();
    put_at(line, 1, "Current balance :" + money.with_suffix(balance_owed(balance, style.open_item), style.suffix));
    // Must follow the balance: 17 characters of label and 13 of amount end on column 30, where
    // this label starts.
    put_at(line, 30, "Cr Lim :" + money.plain(balance.credit_limit));
    put_at(line, 50, "[Unallocated :" + money.with_suffix(balance.unallocated_cash, style.suffix) + "]");
    return line;
}

double enquiry_running_balance(double running, const LedgerTransaction& item, bool open_item) {
    if (!open_item) return round_money(item.paid_or_balance);
    // Open item example: from 0, an item of 100.00 with 40.00 paid gives 60.00; a following item
    // of -20.00 with nothing paid gives 40.00.
    return round_money(running - item.paid_or_balance + item.amount);
}

std::string_view enquiry_status_name(char status, bool short_names) {
    const int index = digit_value(status);
    return short_names ? kShortStatusNames[static_cast<std::size_t>(index)]
                       : kStatusNames[static_cast<std::size_t>(index)];
}

std::string enquiry_transaction_line(const LedgerTransaction& item, std::string_view invoice_number,
                                     double running, const EnquiryStyle& style, CountedMoney& money) {
    std::string line(kEnquiryLineWidth, ' ');
    const auto write = [&line](int column, std::string_view text) {
        // Over the 79 characters, never lengthening the line.
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Column 1 is index 0, so column 79 is index 78, the last one the line has.
            const std::size_t at = static_cast<std::size_t>(column - 1) + i;
            if (at < line.size()) line[at] = text[i];
        }
    };
    const std::string_view status = enquiry_status_name(item.status, style.purchase_numbers);
    write(kColumn.date, date_text_from_number(item.date));
    // For a type other than these three the column stays blank.
    if (item.type == kInvoiceType || item.type == kCreditNoteType || item.type == kCashType)
        write(kColumn.type, transaction_type_name(item.type));
    write(kColumn.reference, item.reference);
    write(kColumn.amount, enquiry_list_amount(item.amount, style.suffix, money));
    write(kColumn.second_amount, enquiry_list_amount(item.paid_or_balance, style.suffix, money));
    write(kColumn.status, status);
    if (style.purchase_numbers) {
        // Up to the column before the amount: the number field's last
        // character would fall on the first of a 10-character amount (a
        // million or more, or SIZE ERROR) and cut it.
        const std::string numbered = item.reference + "/" + std::string(invoice_number);
        const auto up_to_amount = static_cast<std::size_t>(kColumn.amount - kColumn.reference_and_number);
        // Starts one column left of the plain reference and replaces it. It also covers the status
        // written at column 29 as far as its text reaches, which is why the status is written
        // again afterwards.
        write(kColumn.reference_and_number, std::string_view(numbered).substr(0, up_to_amount));
        write(kColumn.short_status, status);
    }
    write(kColumn.running_balance, enquiry_list_amount(running, style.suffix, money));
    return line;
}

}  // namespace daybook
