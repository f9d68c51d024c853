// The rows of each kind of CSV export.
#include "exchange/csv_export.h"

#include <cmath>
#include <map>
#include <utility>

#include "exchange/csv.h"
#include "exchange/entry_items.h"
#include "exchange/exchange_text.h"
#include "exchange/journal.h"

namespace daybook {

namespace {

using Row = std::vector<std::string>;

// Goes through whole pence, so that the binary fraction of a double never reaches the file.
std::string money(double amount) { return decimal_text(pence_of(amount)); }

// A stored text as a spreadsheet must be given it: UTF-8, and never a formula.
std::string text(std::string_view stored) { return spreadsheet_text(exported_text(stored)); }

// Takes any list whose items convert to a string_view, so column lists of different lengths can
// share it.
std::string header(const auto& columns) {
    Row row;
    for (std::string_view column : columns) row.emplace_back(column);
    return csv_record(row);
}

std::string ledger_word(char ledger) { return ledger == 'S' ? "sales" : "purchase"; }

// Serves customers and suppliers alike. The fields of a row must stay in the order of
// kAccountColumns, since nothing here checks one against the other.
std::string accounts_csv(const LedgerBooksRead& read) {
    std::string out = header(kAccountColumns);
    for (const LedgerAccount& a : read.accounts) {
        const AccountName& n = a.name;
        const AccountBalance& b = a.balance;
        const AccountExtension& e = a.extension;
        // A purchase ledger's limit changes sign on the way out, so a stored -500 is exported as
        // 500. Zero is passed as it is, since negating it would make a minus zero.
        const double limit = read.ledger == 'S' || b.credit_limit == 0 ? b.credit_limit : -b.credit_limit;
        // With extension files off, the telex, contact and head office fields are written blank,
        // not left out, so the columns after them keep their places. The tail of the post code is
        // likewise joined on only when the extension is in use.
        out += csv_record({std::to_string(a.number), text(n.account_name), text(n.address_line_1),
                           text(n.address_line_2), text(n.address_line_3),
                           text(n.post_code + (read.extension_in_use ? e.post_code_tail : "")), text(n.telephone),
                           money(limit), text(b.terms_code), text(b.category),
                           read.extension_in_use ? text(e.telex) : "", read.extension_in_use ? text(e.contact) : "",
                           read.extension_in_use && e.head_office ? std::to_string(e.head_office) : "",
                           decimal_text(aged_balance(b)), money(b.current_month), money(b.one_month),
                           money(b.two_months), money(b.three_months_plus), money(b.unallocated_cash),
                           money(b.turnover_ytd), money(b.turnover_last_year), iso_date(b.last_transaction_date)});
    }
    return out;
}

// A type without a word here goes out as its own character, through text(), because that character
// could be one that starts a formula.
std::string type_text(char type) {
    switch (type) {
    case kInvoiceType: return "invoice";
    case kCreditNoteType: return "credit note";
    case kCashType: return "cash";
    default: return text(std::string(1, type));
    }
}

// The net and VAT of an item whose entry is known, as its amount is signed;
// blank for any other.
std::pair<std::string, std::string> net_and_vat(const std::map<long, const LoggedEntry*>& entries, long record) {
    // Looked up by the item's record number. An item that no logged entry accounts for gets two
    // blanks, not zeros, so an unknown VAT is not taken for none.
    auto entry = entries.find(record);
    if (entry == entries.end()) return {"", ""};
    const StoredNetAndVat figures = stored_net_and_vat(*entry->second);
    return {decimal_text(figures.net), decimal_text(figures.vat)};
}

// One row for each item, sales before purchase, accounts in number order and items in chain order.
std::string transactions_csv(const CompanyBooks& books) {
    std::string out = header(kTransactionColumns);
    for (const LedgerBooksRead* read : {&books.sales, &books.purchase}) {
        // Built afresh for each ledger, because record numbers belong to one ledger's file and the
        // same number can occur in both.
        const std::map<long, const LoggedEntry*> entries = items_of_entries(*read);
        for (const LedgerAccount& a : read->accounts) {
            for (const LedgerItem& item : a.items) {
                const LedgerTransaction& t = item.transaction;
                const auto [net, vat] = net_and_vat(entries, item.record);
                // The stored paid_or_balance has two meanings. For an open item ledger it goes in
                // the first of two columns and the second is blank; for any other ledger it is the
                // other way round.
                out += csv_record({ledger_word(read->ledger), std::to_string(a.number), text(a.name.account_name),
                                   std::to_string(item.record), iso_date(t.date), type_text(t.type), text(t.reference),
                                   money(t.amount), read->open_item ? money(t.paid_or_balance) : "",
                                   read->open_item ? "" : money(t.paid_or_balance),
                                   trimmed(std::string(status_name(t.status))), net, vat});
            }
        }
    }
    return out;
}

// The column names are written here and not taken from a shared list, so a change to them must be
// matched in the row below.
std::string nominal_csv(const CompanyBooks& books) {
    std::string out = csv_record({"summary", "account", "name", "brought_forward", "current_balance"});
    for (const LedgerBooksRead* read : {&books.sales, &books.purchase}) {
        for (const NominalLedgerAccount& n : read->nominal) {
            // Leaves out accounts named as unused that have neither balances nor postings.
            if (!exported_nominal(n)) continue;
            out += csv_record({read->nominal_file, std::to_string(n.number), text(n.account.name),
                               money(n.account.balance_brought_forward), money(n.account.current_balance)});
        }
    }
    return out;
}

// Needs no test of the account: one without postings gives no row, and one with postings is
// exported whatever its name.
std::string postings_csv(const CompanyBooks& books) {
    std::string out = csv_record({"summary", "account", "name", "record", "date", "reference", "amount", "balance_after"});
    for (const LedgerBooksRead* read : {&books.sales, &books.purchase}) {
        for (const NominalLedgerAccount& n : read->nominal) {
            for (const NominalPostingRecord& p : n.postings) {
                out += csv_record({read->nominal_file, std::to_string(n.number), text(n.account.name),
                                   std::to_string(p.record), iso_date(p.posting.date), text(p.posting.reference),
                                   money(p.posting.amount), money(p.posting.balance_after)});
            }
        }
    }
    return out;
}

// Borrows the money conversion to write a quantity in hundredths: 2.5 becomes 250 and is written
// with decimals like an amount.
std::string quantity_text(double quantity) { return decimal_text(pence_of(quantity)); }

std::string stock_csv(const CompanyBooks& books) {
    std::string out = header(kStockColumns);
    for (const StockItemRead& s : books.stock) {
        const StockItem& item = s.item;
        // Unit numbers count from 1, so 3 picks the name at index 2. A number outside 1 to
        // kUnitCount leaves the unit blank and is not used as an index.
        const std::string unit = item.unit_index >= 1 && item.unit_index <= kUnitCount
                                     ? text(books.units[static_cast<std::size_t>(item.unit_index - 1)])
                                     : "";
        // The invoice reference is trimmed before spreadsheet_text sees it. The other way round, a
        // leading blank would hide a formula sign from the check and the trim would then bring it
        // to the front.
        out += csv_record({s.code, text(item.description), unit, money(item.selling_price),
                           text(std::string(1, item.item_vat_code)), quantity_text(item.qty_in_stock),
                           spreadsheet_text(trimmed(exported_text(item.last_invoice_ref))), iso_date(item.last_sale_date)});
    }
    return out;
}

}  // namespace

// A kind not listed gives nothing, which a caller can tell from a known kind with no records: that
// still gives its header row.
std::optional<std::string> export_csv(const CompanyBooks& books, std::string_view kind) {
    if (kind == "customers") return accounts_csv(books.sales);
    if (kind == "suppliers") return accounts_csv(books.purchase);
    if (kind == "transactions") return transactions_csv(books);
    if (kind == "nominal") return nominal_csv(books);
    if (kind == "postings") return postings_csv(books);
    if (kind == "stock") return stock_csv(books);
    return std::nullopt;
}

}  // namespace daybook
