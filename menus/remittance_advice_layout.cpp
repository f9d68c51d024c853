// Remittance advice groups and lines.
#include "menus/remittance_advice_layout.h"

#include "core/money.h"
#include "core/text.h"
#include "store/record_bytes.h"

namespace daybook {

namespace {
constexpr int kLeft = 3, kReferenceColumn = 13, kInvoiceColumn = 24, kLabelColumn = 36, kAmountColumn = 60;

// Places the fields in the order given, then cuts trailing blanks, so an empty field at the end
// adds no width.
std::string line_with(std::initializer_list<std::pair<int, std::string>> fields) {
    std::string line;
    for (const auto& [column, text] : fields) put_at(line, column, text);
    return trim_right(line);
}

std::string amount_text(double amount) { return format_money_signed(amount, kSalesSignSuffix); }
}  // namespace

// Works in one pass that depends on record order: a payment record opens a group, and detail and
// unallocated records join the latest one.
std::vector<RemittanceGroup> remittance_groups(const std::vector<RemittanceRecord>& records) {
    std::vector<RemittanceGroup> groups;
    for (const RemittanceRecord& record : records) {
        switch (record.record_kind) {
            case kRemittancePayment:
                // The number of a payment record is the supplier and its amount is the discount.
                groups.push_back({record.number, trim_right(record.reference), record.amount, {}, 0});
                break;
            case kRemittanceDetail:
                if (!groups.empty()) groups.back().details.push_back(record);
                break;
            case kRemittanceUnallocated:
                // Rounded at each addition so that amounts that cancel come to exactly 0 for the
                // test below; unrounded, 0.10 + 0.20 - 0.30 would leave a tiny remainder and keep
                // the group.
                if (!groups.empty()) groups.back().unallocated = round_money(groups.back().unallocated + record.amount);
                break;
            default:
                break;
        }
    }
    // Done after the loop, since a group is still empty when its payment record is read. A
    // discount alone is enough to keep it.
    std::erase_if(groups, [](const RemittanceGroup& group) {
        return group.details.empty() && group.unallocated == 0 && group.discount == 0;
    });
    return groups;
}

// Items of 100.00 and 50.00 with 20.00 on account and a discount of 5.00 give 20 - 5 + 100 + 50 =
// 165.00.
double RemittanceAdvice::total() const {
    double total = on_account - discount;
    for (const AdviceItem& item : items) total += item.paid;
    return round_money(total);
}

// Expects amounts already turned to the supplier's sign; nothing here changes a sign except
// total(), which subtracts the discount.
std::vector<std::string> remittance_advice_lines(const RemittanceAdvice& advice, const PrintSettings& settings) {
    std::vector<std::string> lines;
    lines.push_back(title_line(advice.company_name, settings));
    lines.emplace_back();
    std::string title;
    put_centred(title, "REMITTANCE ADVICE");
    lines.push_back(trim_right(title));
    std::string rule;
    put_centred(rule, "=================");
    lines.push_back(trim_right(rule));
    lines.emplace_back();
    const AccountName& s = advice.supplier;
    lines.push_back(line_with({{kLeft, "TO:"}, {8, trim_right(s.account_name)}}));
    // Blank parts are passed over, so the address closes up without gaps.
    for (const std::string& text : {s.address_line_1, s.address_line_2, s.address_line_3, s.post_code}) {
        if (!trim_right(text).empty()) lines.push_back(line_with({{8, trim_right(text)}}));
    }
    lines.emplace_back();
    lines.push_back(line_with({{kLeft, "DATE: " + advice.date},
                               {kLabelColumn, "OUR REFERENCE: " + advice.reference},
                               {62, "YOUR A/C: " + std::to_string(advice.supplier_number)}}));
    lines.emplace_back();
    lines.push_back(std::string(80, '-'));
    // The invoice heading depends on the flag alone; the items print whatever number they hold, so
    // flag and items must agree.
    lines.push_back(line_with({{kLeft, "DATE"},
                               {kReferenceColumn, "REFERENCE"},
                               {kInvoiceColumn, advice.invoice_numbers ? "INVOICE NO." : ""},
                               {kAmountColumn + 1, "AMOUNT PAID"}}));
    lines.push_back(std::string(80, '-'));
    for (const AdviceItem& item : advice.items) {
        lines.push_back(line_with({{kLeft, item.date_text},
                                   {kReferenceColumn, item.reference},
                                   {kInvoiceColumn, item.invoice_number},
                                   {kAmountColumn, amount_text(item.paid)}}));
    }
    lines.push_back(line_with({{kAmountColumn, "----------"}}));
    // The discount prints with its own sign, positive when taken, and the wording "LESS" tells the
    // reader it comes off the total.
    if (advice.discount != 0) {
        lines.push_back(line_with({{kLabelColumn, "LESS DISCOUNT TAKEN"}, {kAmountColumn, amount_text(advice.discount)}}));
    }
    if (advice.on_account != 0) {
        lines.push_back(line_with({{kLabelColumn, "PAID ON ACCOUNT"}, {kAmountColumn, amount_text(advice.on_account)}}));
    }
    lines.push_back(line_with({{kLabelColumn, "TOTAL OF THIS PAYMENT"}, {kAmountColumn, amount_text(advice.total())}}));
    lines.push_back(line_with({{kAmountColumn, "=========="}}));
    return lines;
}

}  // namespace daybook
