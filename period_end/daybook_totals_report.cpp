// Building the daybook totals report line by line.
#include "period_end/daybook_totals_report.h"

#include "store/record_bytes.h"

namespace daybook {

namespace {

// Turns the nominal balances into one ordered list of lines, each flagged for the printer, the
// screen or both, plus the figures the caller needs afterwards. Two analysis sections share one
// running total, whose negative becomes the daybook total; the reconciliation then sets that
// against the control account, and the receipts or payments follow with a total of their own.
// Lines come out in the order the builder is called, so moving a call moves the line. Nothing is
// printed or written here; the zeroise later takes the control account number and closing balance
// from these figures.
const DaybookSections kSalesSections = {
    {"AA"}, {"AB", "DC", "ED", "CB", "ZB", "FC"}, "FA", {"FE", "FD", "BC"}};
const DaybookSections kPurchaseSections = {
    {"BA"},
    {"BB", "CA", "CD", "CE", "DB", "EC", "ZG", "LB", "LC", "LD", "ZB", "FC"},
    "GA",
    {"FE", "FD", "AC"}};

constexpr int kNameColumn = 10;
constexpr int kSectionColumn = 40;
constexpr int kReconciliationColumn = 60;
constexpr std::string_view kSingleRule = "--------------";
constexpr std::string_view kDoubleRule = "==============";
constexpr std::string_view kLongDoubleRule = "================";

// Texts at their columns, trailing blanks removed.
std::string line_of(std::initializer_list<std::pair<int, std::string_view>> fields) {
    std::string line = blank_line();
    for (const auto& [column, text] : fields) put_at(line, column, text);
    return trim_right(line);
}

class ReportBuilder {
public:
    // The accounts and the money function are held by reference, not copied, so both must outlive
    // the builder. Passing a lambda straight in would leave money_ referring to a dead temporary.
    ReportBuilder(const PostingTable& table, std::span<const NominalAccount> accounts, const MoneyText& money)
        : table_(table), accounts_(accounts), money_(money) {}

    void printed(std::string text) { report_.lines.push_back({std::move(text), true, false}); }
    void shown(std::string text) { report_.lines.push_back({std::move(text), false, true}); }
    void both(std::string text) { report_.lines.push_back({std::move(text), true, true}); }

    // The accounts listed under `code`, each added to `total`. In the
    // analysis sections a negative amount is followed by " - ".
    void print_code(std::string_view code, double& total, bool marked) {
        const CategoryRange range = table_.find_category(code);
        for (int account = range.lowest; account <= range.highest; ++account) {
            // Keeps the index account - 1 inside the span: with 50 accounts, a range of 48 to 52
            // lists 48, 49 and 50 at most.
            if (account < 1 || static_cast<std::size_t>(account) > accounts_.size()) continue;
            // The range only bounds the search. An account inside it that carries another code is
            // neither listed nor totalled.
            if (table_.account_code(account) != code) continue;
            const NominalAccount& nominal = accounts_[static_cast<std::size_t>(account - 1)];
            if (nominal.unused_exactly()) continue;
            const std::string reference = "  [" + std::to_string(account) + "]";
            printed(line_of({{1, reference}, {kNameColumn, nominal.name},
                             {kSectionColumn, amount(nominal.current_balance, marked)}}));
            // Adds to the caller's total without resetting it, which lets several codes, and both
            // analysis sections, run into one figure.
            total += nominal.current_balance;
        }
    }

    std::string amount(double value, bool marked) const {
        if (!marked) return money_(value);
        // Both suffixes are three characters wide; the blank one disappears when line_of trims the
        // line.
        return money_(value) + (value < 0 ? " - " : "   ");
    }
    std::string money(double value) const { return money_(value); }

    DaybookTotalsReport& report() { return report_; }

private:
    const PostingTable& table_;
    std::span<const NominalAccount> accounts_;
    const MoneyText& money_;
    DaybookTotalsReport report_;
};

}  // namespace

const DaybookSections& daybook_sections(bool sales) { return sales ? kSalesSections : kPurchaseSections; }

std::string daybook_totals_title(bool sales) {
    return std::string(sales ? "SALES" : "PURCHASE") + " DAYBOOK TOTALS";
}

std::string daybook_totals_heading(const CommonArea& common, const PrintSettings& settings, bool sales) {
    const std::string end(kPrinterLineEnd);
    std::string out = settings.page_start_string;
    out += title_line(common.company_name, settings) + end;
    out += line_of({{1, common.run_date}, {65, "DAYBOOK SUMMARY"}}) + end;
    out += title_line(daybook_totals_title(sales), settings) + end;
    out += end + end;
    return out;
}

DaybookTotalsReport daybook_totals_report(bool sales, const PostingTable& table,
                                          std::span<const NominalAccount> accounts, const MoneyText& money) {
    const DaybookSections& sections = daybook_sections(sales);
    ReportBuilder out(table, accounts, money);
    // A reference into the builder's own report, so figures set here leave with the lines at the
    // return.
    DaybookFigures& figures = out.report().figures;

    double total = 0;
    for (std::string_view code : sections.analysis_1) out.print_code(code, total, true);
    out.printed(line_of({{kSectionColumn, kSingleRule}}));
    out.printed(line_of({{kSectionColumn, out.amount(total, true)}}));
    out.printed("");

    // The total is carried on from section 1. If section 1 comes to -1000 and section 2 adds 800,
    // the second subtotal is -200 and the daybook total below is 200.
    for (std::string_view code : sections.analysis_2) out.print_code(code, total, true);
    out.printed(line_of({{kSectionColumn, kSingleRule}}));
    out.printed(line_of({{kSectionColumn, out.amount(total, true)}}));
    out.printed(line_of({{kSectionColumn, kDoubleRule}}));
    figures.analysis_total = total;
    figures.daybook_total = -total;

    // The reconciliation: from here on amounts carry no suffix.
    out.printed("");
    out.printed(line_of({{kSectionColumn, "CONTROL TOTALS"}}));
    out.printed(line_of({{kSectionColumn, kSingleRule}}));
    out.printed("");

    figures.control_account = table.find_category(sections.control).lowest;
    // When the number lies outside the accounts, both balances stay at 0 and the report is still
    // completed.
    if (figures.control_account >= 1 && static_cast<std::size_t>(figures.control_account) <= accounts.size()) {
        const NominalAccount& control = accounts[static_cast<std::size_t>(figures.control_account - 1)];
        figures.balance_at_start = control.balance_brought_forward;
        figures.balance_at_close = control.current_balance;
    }
    const double start = figures.balance_at_start;
    out.both(line_of({{kNameColumn, "BALANCE AT START"}, {kReconciliationColumn, out.money(start)}}));
    out.both(line_of({{kNameColumn, "DAYBOOK TOTAL"}, {kReconciliationColumn, out.money(figures.daybook_total)}}));
    out.both(line_of({{kReconciliationColumn, kSingleRule}}));
    // With 500 brought forward and a daybook total of 200 this line shows 700.
    out.both(line_of({{kReconciliationColumn, out.money(start + figures.daybook_total)}}));
    out.both("");

    double receipts = 0;
    for (std::string_view code : sections.receipts) out.print_code(code, receipts, false);
    figures.receipts_total = receipts;
    out.printed(line_of({{kSectionColumn, kSingleRule}}));
    out.printed(line_of({{kSectionColumn, out.money(receipts)}, {kReconciliationColumn, out.money(receipts)}}));
    // The screen gets this single line in place of the account list and subtotal that go to the
    // printer.
    out.shown(line_of({{kNameColumn, sales ? "LESS RECEIPTS" : "LESS PAYMENTS"},
                       {kReconciliationColumn, out.money(receipts)}}));
    out.printed(line_of({{kReconciliationColumn, kSingleRule}}));
    out.shown("");

    const std::string rules = line_of({{kNameColumn, kLongDoubleRule}, {kReconciliationColumn, kDoubleRule}});
    out.shown(rules);
    // This balance is read from the control account, not worked out from the lines above, so the
    // two can be compared on the page.
    out.both(line_of({{kNameColumn, "BALANCE AT CLOSE"},
                      {kReconciliationColumn, out.money(figures.balance_at_close)}}));
    out.both(rules);
    // The move empties the builder's report, so figures must not be used after it.
    return std::move(out.report());
}

}  // namespace daybook
