// The cash book posting summary's lines.
#include "posting/cash_book_summary.h"

#include "core/money.h"
#include "core/text.h"
#include "store/record_bytes.h"
#include "ui/report_page.h"

namespace daybook {

namespace {

// Builds the cash book's posting summary as plain text lines and returns them, leaving the
// printing to its caller. The public function feeds a small local builder, which formats one line
// at a time and keeps the lines in call order. Each account line also adds its amount to a debit
// or a credit total, so the totals line has to be asked for after the last account line. Control,
// discount VAT and other nominal amounts of zero get no line.
constexpr int kNumberColumn = 6, kNameColumn = 12, kDebitColumn = 51, kCreditColumn = 66;

class SummaryLines {
public:
    void empty() { lines_.emplace_back(); }
    void text(int column, std::string_view text) {
        std::string line;
        put_at(line, column, text);
        lines_.push_back(line);
    }
    // An account line: its amount in the DEBIT column when positive,
    // otherwise in the CREDIT column, and into that column's total.
    void account(int number, std::string_view name, double amount) {
        std::string line;
        // Number 0 leaves the A/C column blank; OTHER NOMINAL is passed that way.
        if (number != 0) put_at(line, kNumberColumn, right_aligned(number, 4));
        put_at(line, kNameColumn, name);
        // 120.00 goes under DEBIT and -120.00 under CREDIT. Exactly 0 counts as credit, which the
        // cash and discount lines can reach because they are written without a zero test.
        const bool debit = amount > 0;
        put_at(line, debit ? kDebitColumn : kCreditColumn, format_money(amount));
        (debit ? debit_total_ : credit_total_) = round_money((debit ? debit_total_ : credit_total_) + amount);
        lines_.push_back(line);
    }
    void totals() {
        std::string line;
        put_at(line, kDebitColumn, format_money(debit_total_));
        put_at(line, kCreditColumn, format_money(credit_total_));
        lines_.push_back(line);
    }
    std::vector<std::string> take() {
        // Moving the lines out leaves the builder spent, so this is its last call.
        for (std::string& line : lines_) line = trim_right(line);
        return std::move(lines_);
    }

private:
    std::vector<std::string> lines_;
    double debit_total_ = 0;
    double credit_total_ = 0;
};

}  // namespace

// With its three optional lines present the result has 18 lines, the number kCashBookSummaryLines
// keeps free on a page; a line added here must raise that constant too.
std::vector<std::string> cash_book_summary_lines(const CashBookSummaryInput& input, const CashBookTotals& totals) {
    SummaryLines out;
    out.empty();
    out.empty();
    out.empty();
    out.text(26, "P O S T I N G   S U M M A R Y");
    out.text(26, std::string(29, '='));
    out.empty();
    out.text(1, "      A/C     DESCRIPTION" + std::string(30, ' ') + "DEBIT         CREDIT");
    out.empty();
    out.account(input.bank_or_cash.number, input.bank_or_cash.name, totals.cash);
    out.account(input.discount_account, "DISCOUNT", totals.discount);
    // Only under the prompt-payment rule "full" does a discount carry VAT.
    if (totals.discount_vat != 0) out.account(input.vat_account, "V.A.T. ON DISCOUNT", totals.discount_vat);
    const double control = input.sales ? totals.debtors_control : totals.creditors_control;
    if (control != 0) out.account(input.control_account, input.sales ? "DEBTORS CONTROL" : "CREDITORS CONTROL", control);
    if (totals.other_nominal != 0) out.account(0, "OTHER NOMINAL", totals.other_nominal);
    out.text(kDebitColumn, "----------     ----------");
    out.totals();
    out.text(kDebitColumn, "==========     ==========");
    out.empty();
    out.text(27, "***** NOMINAL UPDATED *****");
    return out.take();
}

}  // namespace daybook
