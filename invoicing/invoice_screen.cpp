// The document dialogue of invoice production, in the order it is asked.
#include "invoicing/invoice_screen.h"

#include <cmath>

#include "core/money.h"
#include "core/number_text.h"
#include "core/text.h"
#include "invoicing/entry_rules.h"
#include "invoicing/invoice_rules.h"
#include "posting/ledger_entry_rules.h"
#include "posting/rule_answer.h"

namespace daybook {

namespace {

constexpr int kLabelColumn = 10, kFieldColumn = 22, kNameColumn = 35;
constexpr int kDateRow = 5, kAccountRow = 6, kTypeRow = 7, kOrderRow = 8, kDiscountRow = 9, kDeliveryRow = 11;
constexpr int kDeliveryLabelColumn = 47, kDeliveryColumn = 50;
constexpr int kDiscountHelpRow = 10;   // free until the lines begin
// Ten lines from row 14 end at row 23, which leaves row 24 for the notices that ask() prints.
constexpr int kFirstLineRow = 14, kLinesPerScreen = 10;
constexpr int kCodeColumn = 1, kDescriptionColumn = 8, kPriceColumn = 39, kVatColumn = 49, kNominalColumn = 52,
              kQuantityColumn = 58, kNoteColumn = 65, kNetColumn = 71;
constexpr std::array<std::size_t, 5> kDeliveryWidths = {30, 25, 25, 25, 7};

// The sign mark of an amount while lines are keyed.
const SignSuffix kLineSuffix = {"-", " ", " "};


// Turns "no value" into a refusal, so a parser that returns an optional can serve directly as an
// answer rule.
template <class T>
Answer<T> accept_if(const std::optional<T>& value) {
    return value ? Answer<T>::accept(*value) : Answer<T>::refuse();
}

}  // namespace

void InvoiceScreen::draw() {
    console_.screen_heading("");
    console_.print(console_.cursor(4, 23) + console_.title_on() + "PRINT SALES INVOICE / CREDIT NOTE" +
                   console_.title_off());
}

// Everything is gathered into one string and printed after the heading. The delivery question is
// drawn here with the other labels, although it is answered only after the discount.
void InvoiceScreen::draw_labels() {
    draw();
    std::string out;
    out += console_.cursor(kDateRow, kLabelColumn) + "Date";
    out += console_.cursor(kAccountRow, kLabelColumn) + "Account No. ";
    out += console_.cursor(kTypeRow, kLabelColumn) + "Inv/Cred    " + console_.cursor(kTypeRow, 25) +
           "(1 = Inv , 2 = Cr. Note)";
    out += console_.cursor(kOrderRow, kLabelColumn) + "Order No.   ";
    out += console_.cursor(kDiscountRow, kLabelColumn) + "Discount    ";
    out += console_.cursor(kDeliveryRow, kLabelColumn) + "Enter Del. Address(Y/N)? ";
    console_.print(out);
}

// Keeps the notice for the next ask(), which shows it once under the fresh labels. Leading spaces
// are dropped from the number, so "   123" for account 45 reads "INVOICE NO. 123 PRODUCED FOR 45"
// and then the name; a number of spaces alone is kept as it is. The cut at 79 keeps the notice
// within one row.
void InvoiceScreen::document_produced(const InvoiceDocument& document, const std::string& number_text) {
    const std::size_t digits = number_text.find_first_not_of(' ');
    produced_notice_ = (std::string(document.credit_note ? "CREDIT NOTE" : "INVOICE") + " NO. " +
                        (digits == std::string::npos ? number_text : number_text.substr(digits)) + " PRODUCED FOR " +
                        std::to_string(document.account) + " " + trim_right(document.invoice_address.name))
                           .substr(0, 79);
}

// Gives back both locks that ask_account leaves held: the name's, taken while the number is
// tested, and the balance's, taken once it is accepted.
void InvoiceScreen::release_account(int account) {
    books_.ledger().unlock_balance(account);
    books_.ledger().unlock_name(account);
}

// Each pass of the loop asks one document from the date onwards, and an abandoned one starts
// another pass. It returns only with the end of the run or a totalled document. In the second case
// the account's name and balance are still locked, because release_account is called here for
// abandoned documents alone.
InvoiceScreen::Outcome InvoiceScreen::ask(InvoiceDocument& document) {
    while (true) {
        draw_labels();
        if (!first_notice_.empty()) {
            console_.print(console_.clear_line_at(24, 1) + first_notice_);
            first_notice_.clear();
        }
        if (!produced_notice_.empty()) {
            // Both notices use row 24, so when both are waiting this one replaces the first. Each
            // is cleared once shown and does not come back on the next pass.
            console_.print(console_.clear_line_at(24, 1) + produced_notice_);
            produced_notice_.clear();
        }
        // Starting from a fresh document stops answers of an abandoned one from carrying over. The
        // VAT setting has to be put back after it.
        document = InvoiceDocument{};
        document.vat_on_full_price = books_.vat_on_full_price();
        Console::DateEntry date;
        do {
            date = console_.enter_date(kDateRow, kFieldColumn);
            // There is no earlier question to go back to, so a cancel here only sounds the bell
            // and the date is asked again.
            if (date.kind == Console::DateEntry::Kind::kCancel) console_.bell();
        } while (date.kind == Console::DateEntry::Kind::kCancel);
        if (date.kind == Console::DateEntry::Kind::kEnd) return Outcome::kEndOfRun;
        document.date_text = date.text;
        document.date_number = date.number;

        // No account has been accepted when this step is abandoned, so it skips the release at the
        // foot of the loop.
        if (ask_account(document) == Step::kAbandon) continue;
        // The steps run in this order, and the first one abandoned falls through to the release
        // below. The discount has no way to abandon, so it returns nothing to test.
        if (ask_type(document) == Step::kNext && ask_order_number(document) == Step::kNext) {
            ask_discount(document);
            if (ask_delivery(document) == Step::kNext && ask_lines(document) == Step::kNext) {
                // The totals must be worked out before show_totals, which reads document_total.
                total_document(document, books_.vat_rates());
                show_totals(document);
                ask_narrative(document);
                return Outcome::kDocument;
            }
        }
        release_account(document.account);   // abandoned: nothing was written
    }
}

// Finds the account, locks it, and fills in what later steps need: the address, the balance before
// the document, the credit limit and the terms code. The capacity and highest account are kept as
// members because edit_delivery uses them to recognise an account number.
InvoiceScreen::Step InvoiceScreen::ask_account(InvoiceDocument& document) {
    const LedgerControl limits = books_.ledger().peek_header();
    capacity_ = limits.capacity;
    highest_ = limits.highest_account;
    AccountNumberRules rules;
    rules.capacity = capacity_;
    rules.highest = highest_;
    // Enter offers the account last accepted, which helps when several documents go to one
    // customer.
    rules.on_enter = [&] { return last_account_; };
    rules.is_free = [&](int account) {
        // The name is locked before the test, so that the answer still holds when the number is
        // used. A free account is unlocked again at once; one in use stays locked for the rest of
        // the document.
        books_.ledger().lock_name(account);
        const bool free = is_free(books_.ledger(), account);
        if (free) books_.ledger().unlock_name(account);
        return free;
    };
    const Answer<int> account =
        ask_account_number(console_, {kAccountRow, kFieldColumn, 4}, rules, answer_options({kCancelWord}));
    if (account.cancelled()) return Step::kAbandon;

    document.account = account.value;
    last_account_ = account.value;
    document.invoice_address = books_.invoice_address(account.value);
    console_.print(console_.cursor(kAccountRow, kFieldColumn) + left_aligned(std::to_string(account.value), 4) +
                   console_.cursor(kAccountRow, kNameColumn) + document.invoice_address.name);
    // Locked before it is read, so the figures below are the ones the document is entered against.
    books_.ledger().lock_balance(account.value);
    const AccountBalance balance = books_.posting().read_account_balance(account.value);
    // The four ages are added first and the sum rounded once: 100.10, 50.20, 0 and 25.00 give
    // 175.30.
    document.balance_before =
        round_pence(balance.current_month + balance.one_month + balance.two_months + balance.three_months_plus);
    document.credit_limit = balance.credit_limit;
    // Kept for ask_discount, which looks for the account's default group by it.
    terms_code_ = balance.terms_code;
    return Step::kNext;
}

InvoiceScreen::Step InvoiceScreen::ask_type(InvoiceDocument& document) {
    // The namespace is written out because the class has its own ask(), which would hide the free
    // function inside its methods. The same goes for the other questions below.
    const Answer<bool> credit = daybook::ask<bool>(
        console_, {kTypeRow, kFieldColumn, 1},
        [](const std::string& typed) {
            if (typed.empty() || typed == "1" || typed == "I") return Answer<bool>::accept(false);
            if (typed == "2") return Answer<bool>::accept(true);
            return Answer<bool>::refuse();
        },
        answer_options({kCancelWord}));
    if (credit.cancelled()) return Step::kAbandon;
    document.credit_note = credit.value;
    console_.print_at(kTypeRow, 28, credit.value ? "CREDIT " : "INVOICE");
    return Step::kNext;
}

// Any text is accepted, an empty one included, so a document may go without an order number.
InvoiceScreen::Step InvoiceScreen::ask_order_number(InvoiceDocument& document) {
    const Answer<std::string> order = daybook::ask<std::string>(
        console_, {kOrderRow, kFieldColumn, 25},
        [](const std::string& typed) { return Answer<std::string>::accept(typed); }, answer_options({kCancelWord}));
    if (order.cancelled()) return Step::kAbandon;
    document.order_number = order.value;
    return Step::kNext;
}

// The group's code letter, rate, and settlement period when it has one.
std::string InvoiceScreen::discount_shown(int group, std::string_view days_words) const {
    const DiscountTerms& terms = books_.discounts();
    std::string text = terms.code_of(group).substr(0, 1) + number_text_single(terms.discount_percent(group)) + "% ";
    if (terms.settlement_days(group) != 0) {
        text += "-" + number_text_single(static_cast<float>(terms.settlement_days(group))) + std::string(days_words);
    }
    return text;
}

// Works throughout in group numbers, where 0 means no discount. The default comes from the
// account's terms code, and a typed code replaces it for this document only: nothing is written
// back to the account.
void InvoiceScreen::ask_discount(InvoiceDocument& document) {
    const DiscountTerms& terms = books_.discounts();
    // A stored code that names no group gives no default: a customer is
    // never offered another group's discount by accident.
    const int default_group = is_blank_terms(terms_code_) ? 0 : terms.group_of(terms_code_);
    AskOptions options = answer_options({}, true);   // Enter leaves the default shown
    if (default_group != 0) {
        options.shown = discount_shown(default_group, " DAY SETLMT");
        console_.print_at(kDiscountRow, kFieldColumn, options.shown);
    }
    const Answer<int> group = daybook::ask<int>(
        console_, {kDiscountRow, kFieldColumn, 5},
        [&](const std::string& typed) {
            if (typed.empty()) return Answer<int>::accept(default_group);
            if (typed == "0") return Answer<int>::accept(0);
            const std::string code = terms_code_from_answer(typed);
            const int g = is_blank_terms(code) ? 0 : terms.group_of(code);
            if (g != 0) return Answer<int>::accept(g);
            // Asked as a question, answered as one: "N" is none, "Y" the
            // account's own terms (when neither is a group's code).
            if (typed == "N") return Answer<int>::accept(0);
            // For an account without a default group this accepts 0, so "Y" then means no
            // discount.
            if (typed == "Y") return Answer<int>::accept(default_group);
            // The help appears only after an answer that matches nothing. Its row is cleared once
            // the question is answered.
            console_.print(console_.clear_line_at(kDiscountHelpRow, 1) +
                           ("GROUP " + terms.codes_in_use() + ", N FOR NONE, ENTER FOR ACCOUNT'S").substr(0, 79));
            return Answer<int>::refuse();
        },
        options);
    console_.print(console_.clear_line_at(kDiscountHelpRow, 1));
    const bool took_default = group.kept();
    // A kept default is taken from default_group and not from the answer's value.
    const int chosen = took_default ? default_group : group.value;
    console_.print(console_.clear_line_at(kDiscountRow, kFieldColumn));
    // With no group chosen, the rate and the settlement days stay as the fresh document set them,
    // and the field is left cleared.
    document.discount_applies = chosen != 0;
    if (document.discount_applies) {
        document.discount_rate = terms.discount_percent(chosen);
        document.settlement_days = terms.settlement_days(chosen);
        console_.print_at(kDiscountRow, kFieldColumn,
                          discount_shown(chosen, took_default ? " DAY SETLMT" : " DAY SETLMNT"));
    }
}

// --- delivery address -------------------------------------------------------

void InvoiceScreen::show_delivery(const InvoiceDocument& document) {
    std::string out;
    for (int n = 0; n < 5; ++n) {
        out += console_.cursor(5 + n, kDeliveryLabelColumn) + std::to_string(n + 1) + "." +
               console_.cursor(5 + n, kDeliveryColumn) + document.delivery[static_cast<std::size_t>(n)];
    }
    console_.print(out);
}

// The delivery address is filled from the invoice address before the question is put, so answering
// no leaves all five lines filled and editing starts from them.
InvoiceScreen::Step InvoiceScreen::ask_delivery(InvoiceDocument& document) {
    const InvoiceAddress& a = document.invoice_address;
    document.delivery = {a.name, a.lines[0], a.lines[1], a.lines[2], a.post_code};
    const Answer<bool> wanted = daybook::ask<bool>(
        console_, {kDeliveryRow, 35, 1},
        [](const std::string& typed) {
            if (typed == "Y") return Answer<bool>::accept(true);
            if (typed.empty() || typed == "N" || typed == "E") return Answer<bool>::accept(false);
            return Answer<bool>::refuse();
        },
        answer_options({kCancelWord}));
    if (wanted.cancelled()) return Step::kAbandon;
    if (!wanted.value) return Step::kNext;
    document.delivery_given = true;
    return edit_delivery(document);
}

// Asks for a line number and then its text until the end word is given. Cancelling at the line
// number abandons the whole document, not just the address.
InvoiceScreen::Step InvoiceScreen::edit_delivery(InvoiceDocument& document) {
    show_delivery(document);
    const std::size_t post_code_width = books_.long_post_codes() ? 10 : 7;
    int line = 0;
    while (true) {
        console_.print(console_.cursor(kDeliveryRow, kDeliveryLabelColumn) + "INPUT LINE NO. ");
        const Answer<int> chosen = daybook::ask<int>(
            console_, {kDeliveryRow, kDeliveryLabelColumn + 15, 1},
            [&](const std::string& typed) {
                if (typed.empty()) return Answer<int>::accept(line % 5 + 1);
                return accept_if(typed_whole_number(typed, 1, 5));
            },
            answer_options({kEndWord, kCancelWord}));
        if (chosen.cancelled()) return Step::kAbandon;
        if (chosen.ended()) break;
        line = chosen.value;
        console_.print_at(kDeliveryRow, kDeliveryLabelColumn + 15, std::to_string(line));

        const std::size_t index = static_cast<std::size_t>(line - 1);
        // The post code's width depends on the books' setting, 10 or 7; the other lines take
        // theirs from the table.
        const std::size_t width = line == 5 ? post_code_width : kDeliveryWidths[index];
        const int row = 4 + line;
        const Answer<std::string> text = daybook::ask<std::string>(
            console_, {row, kDeliveryColumn, static_cast<int>(width)},
            [](const std::string& typed) { return Answer<std::string>::accept(typed); }, answer_options({}, true));
        // Enter alone brings no value and leaves the line as it was.
        if (text.has_value()) {
            const std::optional<int> copied = line == 1 && text.value.size() <= 4
                                                  ? typed_whole_number(text.value, 1, std::min(capacity_, highest_))
                                                  : std::nullopt;
            if (copied) {
                const InvoiceAddress other = books_.invoice_address(*copied);
                // All five lines are replaced, including any typed before.
                document.delivery = {other.name, other.lines[0], other.lines[1], other.lines[2], other.post_code};
            } else {
                document.delivery[index] = left_aligned(text.value, width);
            }
        }
        show_delivery(document);
    }
    std::string out;
    // Rubs out only the line numbers, so the address stays on the screen, then clears the rows of
    // the discount help and the delivery questions.
    for (int n = 0; n < 5; ++n) out += console_.cursor(5 + n, kDeliveryLabelColumn) + "  ";
    out += console_.clear_line_at(10, 1) + console_.clear_line_at(kDeliveryRow, 1);
    console_.print(out);
    return Step::kNext;
}

// --- lines ------------------------------------------------------------------

void InvoiceScreen::start_lines(InvoiceDocument& document) {
    document.lines.clear();
    running_balance_ = document.balance_before;
    std::string out = console_.clear_below(10, 1);
    out += console_.cursor(10, 1) + std::string(80, '_');
    out += console_.cursor(11, 1) + "ITEM   DESCRIPTION" + std::string(22, ' ') +
           "UNIT   VAT NOM      QTY             NET";
    out += console_.cursor(12, 1) + "CODE" + std::string(36, ' ') + "PRICE  CDE CDE      " + std::string(15, ' ') +
           "VALUE";
    out += console_.cursor(13, 1) + std::string(80, '=');
    console_.print(out);
}

// The amount is cut from the left, so the sign mark at its right end is kept.
std::string InvoiceScreen::amount_shown(double amount, std::size_t width) {
    return right_part(console_.money_signed(amount, kLineSuffix), width);
}

// The position comes from the number of lines stored, so a cancelled line, which stores nothing,
// is asked again on the same row. The dialogue ends at the end word or once kMostInvoiceLines are
// stored.
InvoiceScreen::Step InvoiceScreen::ask_lines(InvoiceDocument& document) {
    start_lines(document);
    while (static_cast<int>(document.lines.size()) < kMostInvoiceLines) {
        const int index = static_cast<int>(document.lines.size());
        // After ten lines the area is cleared and filling starts again at the top: index 9 is on
        // row 23, index 10 back on row 14. The earlier lines leave the screen but stay in the
        // document.
        if (index > 0 && index % kLinesPerScreen == 0) {
            console_.print(console_.clear_below(kFirstLineRow, 1));
        }
        const int row = kFirstLineRow + index % kLinesPerScreen;
        switch (ask_line(document, row)) {
            case LineStep::kNext:
            case LineStep::kCancelLine:
                break;
            case LineStep::kEndLines:
                return Step::kNext;
            case LineStep::kRestartLines:
                start_lines(document);
                break;
            case LineStep::kAbandon:
                return Step::kAbandon;
        }
    }
    return Step::kNext;
}

// The line is built apart and added only when complete, so cancelling at a later field leaves the
// document as it was.
InvoiceScreen::LineStep InvoiceScreen::ask_line(InvoiceDocument& document, int row) {
    console_.print(console_.clear_line_at(row, 1));
    const bool has_lines = !document.lines.empty();
    StockFile& stock = books_.stock();

    // 1. The item code.
    struct Coded {
        LineKind kind = LineKind::kText;
        long record = kNonStockRecord;
        std::string code;
    };
    const Answer<Coded> coded = daybook::ask<Coded>(
        console_, {row, kCodeColumn, 5},
        [&](const std::string& typed) {
            // These words are handled here because their effect depends on the lines so far: "E"
            // is refused until there is one, and "C" restarts the lines if there are some, else
            // abandons the document. They are tested before the stock file, as is "1", so a stock
            // item with such a code cannot be chosen.
            if (typed == "E") return has_lines ? Answer<Coded>::end() : Answer<Coded>::refuse();
            if (typed == "C") return Answer<Coded>::cancel();
            if (typed.empty()) return Answer<Coded>::accept({LineKind::kText, kNonStockRecord, ""});
            if (typed == "1") return Answer<Coded>::accept({LineKind::kNonStock, kNonStockRecord, "1"});
            const std::optional<long> record = stock.find(typed);
            // The record is read only when the code was found. One marked unused is refused like
            // an unknown code.
            if (!record || stock.read_item(*record).unused()) return Answer<Coded>::refuse();
            return Answer<Coded>::accept({LineKind::kStock, *record, typed});
        });
    if (coded.ended()) return LineStep::kEndLines;
    if (coded.cancelled()) return has_lines ? LineStep::kRestartLines : LineStep::kAbandon;

    InvoiceLine line;
    line.kind = coded.value.kind;
    line.item_code = coded.value.code;
    line.stock_record = coded.value.record;
    std::optional<StockItem> item;
    if (line.kind == LineKind::kStock) {
        item = stock.read_item(line.stock_record);
        // The item's details are shown at once, so the operator sees what Enter will keep in the
        // fields that follow.
        console_.print(console_.cursor(row, kDescriptionColumn) + item->description +
                       console_.cursor(row, kPriceColumn) + right_part(console_.money(item->selling_price), 8) +
                       console_.cursor(row, kVatColumn) + std::string(1, item->item_vat_code) +
                       console_.cursor(row, kNoteColumn) + "[ " + books_.unit_text(item->unit_index) + " ]");
    }

    // 2. The description.
    const Answer<std::string> description = daybook::ask<std::string>(
        console_, {row, kDescriptionColumn, 30},
        [](const std::string& typed) {
            return typed.empty() ? Answer<std::string>::refuse() : Answer<std::string>::accept(typed);
        },
        answer_options({kCancelWord}, item.has_value()));
    if (description.cancelled()) return LineStep::kCancelLine;
    // Only a stock item lets Enter keep the description, so the item is present whenever the
    // answer was kept. Other lines must have one typed.
    line.description = description.kept() ? item->description : left_aligned(description.value, 30);
    console_.print_at(row, kDescriptionColumn, line.description);

    // 3. A text line is complete.
    if (line.is_text()) {
        // Price, VAT code, nominal account and quantity are not asked, and the running balance
        // does not move.
        document.lines.push_back(line);
        return LineStep::kNext;
    }
    const LineStep priced = ask_priced_fields(document, line, row, item ? &*item : nullptr);
    if (priced != LineStep::kNext) return priced;
    document.lines.push_back(line);
    return LineStep::kNext;
}

// The price and the VAT code come before the quantity because its check needs both. The running
// balance is changed last, when nothing more can be cancelled, so a cancelled line leaves it
// alone.
InvoiceScreen::LineStep InvoiceScreen::ask_priced_fields(InvoiceDocument& document, InvoiceLine& line, int row,
                                                         const StockItem* item) {
    // 4. The unit price: Enter keeps a stock item's price, left showing in
    // the field, until a price has been refused on the line.
    bool refused_once = false;
    AskOptions price_options = answer_options({kCancelWord}, item != nullptr);
    // Lets an empty answer reach the rule below, which decides whether Enter may still take the
    // item's price.
    price_options.parse_enter = true;
    const Answer<double> price = daybook::ask<double>(
        console_, {row, kPriceColumn, 8},
        [&](const std::string& typed) {
            if (typed.empty() && item && !refused_once) return Answer<double>::accept(item->selling_price);
            const Checked<double> checked = check_unit_price(typed);
            // From here on Enter no longer stands for the stock price on this line, and an empty
            // answer is checked like any other.
            if (!checked) refused_once = true;
            return answer_of(checked);
        },
        price_options);
    if (price.cancelled()) return LineStep::kCancelLine;
    line.unit_price = price.value;
    // Nine wide, one more than the field, to leave room for the sign mark.
    console_.print_at(row, kPriceColumn, amount_shown(line.unit_price, 9));
    if (item) line.unit = books_.unit_text(item->unit_index);

    // 5. The VAT code: Enter takes the code shown in the field (a stock
    // item's own, else 1).
    const int shown_code = item && item->item_vat_code >= '1' && item->item_vat_code <= '6'
                               ? item->item_vat_code - '0'
                               : 1;
    AskOptions vat_options = answer_options({kCancelWord}, true);
    vat_options.parse_enter = true;
    vat_options.shown = std::to_string(shown_code);
    console_.print_at(row, kVatColumn, vat_options.shown);
    const Answer<int> vat_code = daybook::ask<int>(
        console_, {row, kVatColumn, 1},
        [&](const std::string& typed) {
            if (typed.empty()) return Answer<int>::accept(shown_code);
            return accept_if(typed_whole_number(typed, 1, 6));
        },
        vat_options);
    if (vat_code.cancelled()) return LineStep::kCancelLine;
    line.vat_code = vat_code.value;
    console_.print_at(row, kVatColumn, std::to_string(line.vat_code));

    // 6. The nominal account: Enter for the default sales account.
    PostingBooks& posting = books_.posting();
    const Answer<int> nominal = daybook::ask<int>(
        console_, {row, kNominalColumn, 3},
        [&](const std::string& typed) {
            // An empty answer goes to the same rules, which settle the account Enter stands for.
            // The names they are given are used again below to show the account's name.
            return answer_of(LedgerEntryRules(posting, names_).check_analysis_account(typed));
        },
        answer_options({kCancelWord}));
    if (nominal.cancelled()) return LineStep::kCancelLine;
    line.nominal_account = nominal.value;
    // Thirteen letters between brackets from column 65 end at column 79, within the row.
    console_.print(console_.cursor(row, kNominalColumn) + right_aligned(line.nominal_account, 3) +
                   console_.clear_line_at(row, kNoteColumn) + "[" +
                   posting.nominal_name(line.nominal_account, names_).substr(0, 13) + "]");

    // 7. The quantity: refused when the line, or the document with it,
    // would come to an amount too large to be shown and posted.
    const double document_so_far = running_balance_ - document.balance_before;
    const Answer<double> quantity = daybook::ask<double>(
        console_, {row, kQuantityColumn, 7},
        [&](const std::string& typed) {
            // Codes run from 1 to 6 and the rates from index 0, so code 1 reads the first rate.
            const double rate = books_.vat_rates()[static_cast<std::size_t>(line.vat_code - 1)];
            return answer_of(check_line_quantity(typed, line.unit_price, rate, document_so_far));
        },
        answer_options({kCancelWord}));
    if (quantity.cancelled()) return LineStep::kCancelLine;
    line.quantity = quantity.value;
    // The first character of the number's text is dropped and the rest fitted to seven places, so
    // "12" gets five spaces before it and a longer text keeps its first seven characters.
    std::string quantity_text = number_text_double(line.quantity).substr(1);
    quantity_text = quantity_text.size() >= 7 ? quantity_text.substr(0, 7)
                                              : std::string(7 - quantity_text.size(), ' ') + quantity_text;
    console_.print(console_.cursor(row, kQuantityColumn) + quantity_text + console_.clear_line_at(row, kNoteColumn));

    // 8. The net, the running balance and the credit limit.
    line.net = line_net(line.quantity, line.unit_price);
    console_.print_at(row, kNetColumn, console_.money(line.net));
    // The line is added with VAT and without any discount, so this is a guide while keying; the
    // document's own figures come from total_document.
    running_balance_ += line.net + line_vat(line.net, line.vat_code, books_.vat_rates());
    // A limit of 0 gives no warning here. Passing the limit does not refuse the line: with a limit
    // of 500.00 and a balance of 480.00, a net of 100.00 plus 20.00 VAT brings 600.00, and the
    // line is still stored.
    if (document.credit_limit != 0 && round_pence(running_balance_) > document.credit_limit) {
        console_.print(console_.cursor(10, 1) + console_.reverse_on() + "CREDIT LIMIT EXCEEDED" +
                       console_.reverse_off());
        console_.bell();
    }
    return LineStep::kNext;
}

// --- totals and narrative ---------------------------------------------------

void InvoiceScreen::show_totals(const InvoiceDocument& document) {
    const bool over = round_pence(running_balance_) > document.credit_limit;
    const std::string mark = over ? "  <<<" : "";
    std::string out = console_.clear_below(10, 1);
    out += console_.cursor(10, 1) + std::string(80, '-');
    out += console_.cursor(11, 25) + "INVOICE TOTAL    " + console_.money_signed(document.document_total);
    out += console_.cursor(13, 25) + "NEW BALANCE      " +
           console_.money_signed(document.document_total + document.balance_before) + mark;
    out += console_.cursor(15, 25) + "CREDIT LIMIT     " + console_.money_signed(document.credit_limit) + mark;
    console_.print(out);
}

// The last question of a document, with no way back: ask() returns the document whatever is
// answered. The text is kept as a member from one document to the next.
void InvoiceScreen::ask_narrative(InvoiceDocument& document) {
    console_.print_at(18, 25, "NARRATIVE (Y/N)? ");
    const Answer<bool> wanted = daybook::ask<bool>(console_, {18, 42, 1}, [](const std::string& typed) {
        if (typed == "Y") return Answer<bool>::accept(true);
        if (typed.empty() || typed == "N") return Answer<bool>::accept(false);
        return Answer<bool>::refuse();
    });
    narrative_typed_ = wanted.value;
    if (!wanted.value) {
        // Blanks the kept text as well, so a later "Y" followed by Enter does not bring back an
        // older narrative.
        narrative_ = std::string(80, ' ');
    } else {
        const Answer<std::string> text = daybook::ask<std::string>(
            console_, {20, 1, static_cast<int>(kNarrativeWidth)},
            [](const std::string& typed) { return Answer<std::string>::accept(typed); }, answer_options({}, true));
        // Enter alone brings no value, so the previous document's narrative is used again.
        if (text.has_value()) narrative_ = text.value;
    }
    document.narrative = narrative_;
}

}  // namespace daybook
