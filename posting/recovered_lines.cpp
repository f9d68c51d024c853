// Building a stopped run's missing lines from the entries' records.
#include "posting/recovered_lines.h"

#include "core/dates.h"
#include "core/money.h"
#include "core/text.h"
#include "posting/cash_book_entry.h"
#include "posting/cash_book_list.h"
#include "store/transaction_records.h"
#include "ui/report_page.h"

namespace daybook {

namespace {

// A document's line: its date, account and name as the daybook has them,
// the kind of document, its number and its total.
constexpr int kDocumentKindColumn = 33, kDocumentNumberColumn = 41, kDocumentTotalColumn = 48;

// Takes its own copy, so the caller's string stays unmarked. Column 9 is free in a document line:
// the date, DD.MM.YY, fills columns 1 to 8 and the account starts at 10.
std::string marked(std::string line) {
    put_at(line, kRecoveredMarkColumn, "*");
    return line;
}

std::vector<std::string> with_note(std::string_view note, const std::vector<std::string>& headings,
                                   const std::vector<std::string>& lines) {
    // Without this, a run with nothing to recover would still print the note and headings over an
    // empty list.
    if (lines.empty()) return {};
    std::vector<std::string> out{blank_line()};
    put_at(out.back(), 1, note);
    out.push_back(blank_line());
    for (const std::string& heading : headings) out.push_back(heading);
    // Only entry lines pass through marked(); the headings above go out as they are.
    for (const std::string& line : lines) out.push_back(marked(line));
    out.push_back(blank_line());
    return out;
}

// Rebuilds just the fields that the list line and the printed() test are given here; the record's
// gross becomes the cash amount.
CashEntry cash_entry_of(const LoggedEntry& e) {
    CashEntry entry;
    entry.date_text = date_text_from_number(e.head.date);
    entry.date_number = e.head.date;
    entry.reference = e.head.reference;
    entry.nominal = e.head.kind == EntryKind::kNominal;
    entry.account = e.head.account;
    entry.account_name = e.head.account_name;
    entry.amount = e.head.gross;
    entry.discount = e.head.discount;
    return entry;
}

}  // namespace

LedgerEntryItem signed_item_of(const LoggedEntry& e) {
    LedgerEntryItem item;
    item.date_text = date_text_from_number(e.head.date);
    item.date_number = e.head.date;
    item.account = e.head.account;
    item.account_name = e.head.account_name;
    // Any kind other than a credit note is taken as an invoice, so the caller must pass only
    // ledger entries.
    item.type = e.head.kind == EntryKind::kCreditNote ? kCreditNoteType : kInvoiceType;
    item.reference = e.head.reference;
    item.total = e.head.gross;
    item.vat = e.head.vat;
    for (const EntryLine& line : e.lines) item.lines.push_back({line.net, line.vat_code, line.nominal_account, line.vat});
    // Comes last because it works on the finished item: a type, total or line filled in afterwards
    // would miss the sign.
    apply_posting_sign(item, e.head.ledger == 'S');
    return item;
}

std::vector<std::string> recovered_daybook_lines(const std::vector<const LoggedEntry*>& entries,
                                                 bool invoice_numbering, const DaybookAmountText& amount_text) {
    DaybookLines daybook(invoice_numbering, amount_text);
    std::vector<std::string> lines;
    for (const LoggedEntry* e : entries) {
        // One entry may give several daybook lines, and with_note later stars each of them, not
        // just the first.
        for (std::string& line : daybook.entry(signed_item_of(*e), e->head.invoice_number)) lines.push_back(std::move(line));
    }
    const std::array<std::string, 2> columns = daybook_column_lines(invoice_numbering);
    return with_note(kRecoveredLinesNote, {columns[0], columns[1]}, lines);
}

std::vector<std::string> recovered_cash_book_lines(const std::vector<const LoggedEntry*>& entries) {
    std::vector<std::string> lines;
    for (const LoggedEntry* e : entries) {
        const CashEntry entry = cash_entry_of(*e);
        // If every entry is skipped here, lines stays empty and with_note returns nothing,
        // headings included.
        if (entry.printed()) lines.push_back(cash_book_list_line(entry));
    }
    return with_note(kRecoveredLinesNote, {cash_book_list_columns()}, lines);
}

std::vector<std::string> recovered_document_lines(const std::vector<const LoggedEntry*>& entries) {
    std::vector<std::string> lines;
    for (const LoggedEntry* e : entries) {
        std::string line = blank_line();
        put_at(line, 1, date_text_from_number(e->head.date));
        put_at(line, 10, right_aligned(e->head.account, 4));
        // Cut to 15 characters, the name and its brackets end by column 31, leaving column 32
        // blank before the kind at 33. A shorter name closes its bracket sooner.
        put_at(line, 15, "(" + e->head.account_name.substr(0, 15) + ")");
        put_at(line, kDocumentKindColumn, e->head.kind == EntryKind::kCreditNote ? "CR/NOTE" : "INVOICE");
        put_at(line, kDocumentNumberColumn, e->head.reference);
        // The gross is printed as recorded, without apply_posting_sign; the word in column 33
        // tells a credit note from an invoice.
        put_at(line, kDocumentTotalColumn, format_money(e->head.gross));
        lines.push_back(line);
    }
    return with_note(kRecoveredDocumentsNote, {}, lines);
}

}  // namespace daybook
