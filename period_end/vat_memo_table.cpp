// The lines of the VAT memorandum's table.
#include "period_end/vat_memo_table.h"

#include <cmath>

#include "core/money.h"
#include "store/record_bytes.h"

namespace daybook {

namespace {

// A line written as PRINT does it: each piece after the last, TAB moving on
// to a column (1-based) when the line is short of it.
class TabLine {
public:
    TabLine& tab(int column) {
        if (static_cast<int>(text_.size()) < column - 1) text_.resize(static_cast<std::size_t>(column - 1), ' ');
        return *this;
    }
    TabLine& put(std::string_view piece) {
        text_ += piece;
        return *this;
    }
    std::string text() const { return trim_right(text_); }

private:
    std::string text_;
};

// The memorandum cuts its amounts to pence with no bias, so that 1234.567
// shows as 1234.56. A figure in whole pence can be held a hair below them in
// binary, a sum or difference most of all (963.50 - 369.69 is
// 593.80999999999995): a millionth of a pound on its magnitude, far below
// any third decimal that is meant to be cut and far above that noise, shows
// it as the pence it is.
constexpr double kBelowThePenny = 0.000001;

double clear_of_binary_noise(double amount) {
    return amount < 0 ? amount - kBelowThePenny : amount > 0 ? amount + kBelowThePenny : amount;
}

}  // namespace

std::string vat_memo_money(double amount) { return format_money(amount, MoneyStyle::kUnbiased); }

double net_liability(const VatRecord& vat) { return std::fabs(vat.total_output_vat) - std::fabs(vat.total_input_vat); }

std::string vat_rate_text(float rate, const VatMoneyText& money) {
    const std::string text = money(clear_of_binary_noise(static_cast<double>(rate) * 100.0));
    return text.substr(text.size() - 8);
}

std::vector<std::string> vat_memo_table(const VatRecord& vat, const VatMoneyText& money_text) {
    const auto money = [&money_text](double amount) { return money_text(clear_of_binary_noise(amount)); };
    std::vector<std::string> lines;
    lines.push_back(TabLine().tab(20).put("   S T A T I S T I C S").tab(52).put(" V A T   L I A B I L I T Y").text());
    lines.push_back(TabLine().put("      RATE%").tab(20).put("   OUTPUTS      INPUTS").text());

    double outputs = 0, inputs = 0;
    for (int code = 1; code <= kVatCodes; ++code) {
        const auto i = static_cast<std::size_t>(code - 1);
        TabLine line;
        // The code as PRINT shows a number, a blank before and after it, so
        // that the rate stands in columns 4 to 11, under "RATE%" and where
        // its field is typed.
        line.put(" " + std::to_string(code) + " ").put(vat_rate_text(vat.rates[i], money_text));
        line.tab(20).put(money(vat.outputs[i])).put("  ").put(money(vat.inputs[i])).tab(52);
        if (code == 1) line.put("TOTAL OUTPUT VAT  ").put(money(vat.total_output_vat));
        if (code == 2) line.put("TOTAL INPUT  VAT  ").put(money(vat.total_input_vat));
        lines.push_back(line.text());
        outputs += vat.outputs[i];
        inputs += vat.inputs[i];
    }

    lines.push_back(TabLine().tab(20).put("----------  ----------").tab(68).put("------------").text());
    const double net = net_liability(vat);
    lines.push_back(TabLine()
                        .tab(20)
                        .put(money(outputs))
                        .put("  ")
                        .put(money(inputs))
                        .tab(52)
                        .put("NET LIABILITY  ")
                        .put(net < 0 ? "Cr." : "   ")
                        .put(money(net))
                        .text());
    lines.push_back(TabLine().tab(20).put("==========  ==========").tab(68).put("============").text());
    return lines;
}

}  // namespace daybook
