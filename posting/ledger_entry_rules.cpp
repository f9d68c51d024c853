// The checks of a ledger entry's fields and of the whole entry.
#include "posting/ledger_entry_rules.h"

#include <cmath>

#include "core/dates.h"
#include "store/account_records.h"
#include "store/transaction_records.h"

namespace daybook {

namespace {

// The whole-entry check compares the reference with this width before posting, because post_entry
// resizes the reference to the transaction's own width and would drop characters beyond it without
// a word.
constexpr std::size_t kReferenceWidth = 6;

std::string quoted(std::string_view typed) { return "\"" + std::string(typed) + "\""; }

// Shared first step of the amount checks: what names the field in the refusal. Sign and size are
// left to the callers, since their limits differ.
Checked<AmountCheck> amount_of(std::string_view what, std::string_view typed) {
    const AmountCheck check = check_amount(typed);
    if (!check.valid) {
        return Checked<AmountCheck>::refuse(std::string(what) + " " + quoted(typed) +
                                            " is not an amount (digits, and two after a point)");
    }
    return Checked<AmountCheck>::accept(check);
}

// Builds a refusal tied to an analysis line, counted from 1. Refusals about the entry as a whole
// are made without a line.
std::optional<Refusal> refused_at(int line, std::string reason) { return Refusal{std::move(reason), line}; }

// The typed form DDMMYY of a date shown as DD.MM.YY.
std::string typed_date(const std::string& date_text) {
    // Text of another length is passed on unchanged, which keeps the substr calls below within the
    // string and leaves the verdict to check_date.
    if (date_text.size() != 8) return date_text;
    // Skips the characters at positions 2 and 5, so "05.03.24" becomes "050324".
    return date_text.substr(0, 2) + date_text.substr(3, 2) + date_text.substr(6, 2);
}

}  // namespace

std::string over_capacity_message(int capacity) { return "MAXIMUM NO. OF ACCOUNTS = " + std::to_string(capacity); }
std::string over_highest_message(int highest) { return "LAST ACCOUNT IN CURRENT USE IS " + std::to_string(highest); }

Checked<char> check_entry_type(std::string_view typed) {
    // Both typed forms and plain Enter become the one stored type, so later code has just two
    // types to compare.
    if (typed.empty() || typed == "1" || typed == "I") return Checked<char>::accept(kInvoiceType);
    if (typed == "2") return Checked<char>::accept(kCreditNoteType);
    return Checked<char>::refuse("type " + quoted(typed) + " is neither an invoice (1) nor a credit note (2)");
}

Checked<AmountCheck> check_entry_total(std::string_view typed) {
    Checked<AmountCheck> total = amount_of("the total", typed);
    if (!total) return total;
    if (total->value < 0) return Checked<AmountCheck>::refuse("the total " + refused_amount(total->value) + " is negative");
    // The limit itself is accepted: 10000000.00 passes and 10000000.01 is refused.
    if (total->value > kLargestEntryTotal)
        return Checked<AmountCheck>::refuse("the total " + refused_amount(total->value) + " is above 10000000.00");
    return total;
}

Checked<AmountCheck> check_entry_vat(std::string_view typed, double total) {
    // Enter is answered before amount_of sees the text, so an empty field is zero VAT here and not
    // a malformed amount.
    if (typed.empty()) return Checked<AmountCheck>::accept({true, 0, "      0.00"});
    Checked<AmountCheck> vat = amount_of("the VAT", typed);
    if (!vat) return vat;
    if (vat->value < 0) return Checked<AmountCheck>::refuse("the VAT " + refused_amount(vat->value) + " is negative");
    if (vat->value > kLargestEntryVat)
        return Checked<AmountCheck>::refuse("the VAT " + refused_amount(vat->value) + " is above 1500000.00");
    // Magnitudes are compared, so the sign of the total does not matter. VAT equal to the total
    // passes and leaves a net of 0.
    if (std::fabs(total) - std::fabs(vat->value) < 0)
        return Checked<AmountCheck>::refuse("the VAT " + refused_amount(vat->value) + " is more than the total " +
                                            refused_amount(total));
    return vat;
}

Checked<AmountCheck> check_line_value(std::string_view typed, double analysed, double net) {
    Checked<AmountCheck> value = amount_of("the net", typed);
    if (!value) return value;
    if (value->value == 0) return Checked<AmountCheck>::refuse("a net of 0 analyses nothing");
    // The tolerance absorbs the small errors of adding binary fractions. With a net of 100.00 and
    // 60.00 analysed, 40.00 passes, while 40.01 makes 100.01, above 100.001, and is refused.
    if (analysed + value->value > net + kAnalysisTolerance)
        return Checked<AmountCheck>::refuse("the net " + refused_amount(value->value) + " takes the analysis to " +
                                            refused_amount(analysed + value->value) + ", over the entry's net " +
                                            refused_amount(net));
    return value;
}

Checked<int> check_line_vat_code(std::string_view typed) {
    if (typed.empty()) return Checked<int>::accept(1);
    // The length test comes first so that typed[0] stands for the whole input; "4" gives 4, and
    // "12" is refused.
    if (typed.size() == 1 && typed[0] >= '1' && typed[0] <= '6') return Checked<int>::accept(typed[0] - '0');
    return Checked<int>::refuse("VAT code " + quoted(typed) + " is not 1 to 6");
}

// The order of the tests decides the message and protects the read. With a capacity of 40 and 12
// as the highest account, 41 gets the capacity message and 13 the highest-account message; the
// name is read just for 1 to 12.
Checked<std::string> LedgerEntryRules::check_account(int account) const {
    if (account < 1) return Checked<std::string>::refuse("account " + std::to_string(account) + " is not an account");
    if (account > books_.maximum_accounts())
        return Checked<std::string>::refuse("account " + std::to_string(account) + ": " +
                                            over_capacity_message(books_.maximum_accounts()));
    if (account > books_.highest_account())
        return Checked<std::string>::refuse("account " + std::to_string(account) + ": " +
                                            over_highest_message(books_.highest_account()));
    const AccountName name = books_.read_account_name(account);
    if (is_free_account(name))
        return Checked<std::string>::refuse("account " + std::to_string(account) + " is free (UNUSED)");
    return Checked<std::string>::accept(name.account_name);
}

Checked<int> LedgerEntryRules::check_analysis_account(std::string_view typed) {
    // The default goes through the same check as a typed number, so a default outside the analysis
    // ranges is refused too.
    if (typed.empty()) return check_analysis_account(books_.default_analysis_account());
    // At most four characters reach std::stoi, which keeps the number within 9999 and the
    // conversion from overflowing.
    if (!check_digits(typed) || typed.size() > 4)
        return Checked<int>::refuse("nominal account " + quoted(typed) + " is not a number of the nominal ledger");
    return check_analysis_account(std::stoi(std::string(typed)));
}

Checked<int> LedgerEntryRules::check_analysis_account(int account) {
    // This call alone decides; the tests after it pick the reason for a refusal. It may read a
    // name and remember it in names_, which is why this method is not const.
    if (books_.usable_for_analysis(account, names_)) return Checked<int>::accept(account);
    const std::string which = "nominal account " + std::to_string(account);
    // Must come before the name lookup below, so that a number outside the nominal ledger is not
    // looked up.
    if (account < 1 || account > books_.nominal_account_count())
        return Checked<int>::refuse(which + " is not one of the nominal ledger's accounts 1 to " +
                                    std::to_string(books_.nominal_account_count()));
    if (books_.nominal_name(account, names_).starts_with("UNUSED"))
        return Checked<int>::refuse(which + " is UNUSED");
    return Checked<int>::refuse(which + " is not an analysis account of the " +
                                (books_.sales() ? "sales" : "purchase") + " ledger");
}

// Stops at the first refusal. The amounts are tested before the lines, so the net is known not to
// be negative when the lines are walked. LedgerEntryRun::post calls this before it changes any
// totals or files.
std::optional<Refusal> LedgerEntryRules::check(const LedgerEntryItem& typed) {
    const DateCheck date = check_date(typed_date(typed.date_text));
    // The text and the number must name the same day, as posting uses both: the number dates the
    // transaction and the text ages the balance. "05.03.24" has to come with 240305.
    if (!date.valid || date.number != typed.date_number)
        return Refusal{"the date " + quoted(typed.date_text) + " is not a date"};
    if (const Checked<std::string> account = check_account(typed.account); !account) return account.refusal();
    if (typed.type != kInvoiceType && typed.type != kCreditNoteType)
        return Refusal{"type " + quoted(std::string(1, typed.type)) + " is neither an invoice (1) nor a credit note (2)"};
    if (typed.reference.empty()) return Refusal{"the reference is empty"};
    if (typed.reference.size() > kReferenceWidth)
        return Refusal{"the reference " + quoted(typed.reference) + " is longer than 6 characters"};
    // Amounts are still unsigned here, credit notes included; apply_posting_sign runs after the
    // check.
    if (typed.total < 0 || typed.total > kLargestEntryTotal)
        return Refusal{"the total " + refused_amount(typed.total) + " is outside 0 to 10000000.00"};
    if (typed.vat < 0 || typed.vat > kLargestEntryVat)
        return Refusal{"the VAT " + refused_amount(typed.vat) + " is outside 0 to 1500000.00"};
    if (std::fabs(typed.total) - std::fabs(typed.vat) < 0)
        return Refusal{"the VAT " + refused_amount(typed.vat) + " is more than the total " + refused_amount(typed.total)};

    // The lines as the screen takes them: one more while some of the net
    // is left to analyse, as the screen shows it.
    const double net = typed.net();
    double analysed = 0;
    int number = 0;
    for (const AnalysisLine& line : typed.lines) {
        ++number;
        // Rounding keeps a tiny binary remainder from counting as net still to analyse. With a net
        // of 100.00 and lines of 60.00 and 40.00, a third line is refused here. A net of 0 refuses
        // even the first line.
        if (round_money(net - analysed) <= 0)
            return refused_at(number, "the lines before this one analyse the whole net " + refused_amount(net));
        if (number > kMostAnalysisLines) return refused_at(number, "more than 9 analysis lines");
        if (line.value == 0) return refused_at(number, "a net of 0 analyses nothing");
        if (analysed + line.value > net + kAnalysisTolerance)
            return refused_at(number, "the net " + refused_amount(line.value) + " takes the analysis to " +
                                          refused_amount(analysed + line.value) + ", over the entry's net " + refused_amount(net));
        // add_up_goods later uses the code less 1 as an array index, so a code outside the range
        // would write beyond goods_by_code.
        if (line.vat_code < 1 || line.vat_code > kVatCodes)
            return refused_at(number, "VAT code " + std::to_string(line.vat_code) + " is not 1 to 6");
        if (const Checked<int> account = check_analysis_account(line.nominal_account); !account)
            return refused_at(number, account.reason());
        // Added once the line has passed its tests, so the next line is measured against accepted
        // values.
        analysed += line.value;
    }
    // Catches too few lines: a net of 100.00 with one line of 60.00 leaves 40.00 and is refused.
    // An entry whose net is 0 passes with no lines.
    if (round_money(net - analysed) > 0)
        return Refusal{"the analysis comes to " + refused_amount(analysed) + ", short of the entry's net " + refused_amount(net)};
    return std::nullopt;
}

}  // namespace daybook
