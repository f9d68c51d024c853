// The rows of the entries export and of its audit form.
#include "exchange/entries_export.h"

#include <algorithm>
#include <map>

#include "exchange/csv.h"
#include "exchange/exchange_text.h"
#include "exchange/invoice_import.h"

namespace daybook {

namespace {

using Fields = std::vector<std::string>;

// A value none of the cases names gets an empty text, so the row still keeps its `kind` column.
std::string_view kind_word(EntryKind kind) {
    switch (kind) {
        case EntryKind::kInvoice: return "invoice";
        case EntryKind::kCreditNote: return "credit_note";
        case EntryKind::kReceipt: return "receipt";
        case EntryKind::kPayment: return "payment";
        case EntryKind::kNominal: return "nominal";
    }
    return "";
}

// Pounds held as a double are rounded to whole pence before they become text, the same rounding
// the sums by VAT code use.
std::string amount(double value) { return decimal_text(pence_of(value)); }

// "19870315093000" as "1987-03-15T09:30:00".
std::string moment(const std::string& posted) {
    // Only the length is checked, not that the characters are digits. Any other length, an empty
    // text included, gives a blank column and keeps the fixed cuts below inside the text.
    if (posted.size() != 14) return "";
    return posted.substr(0, 4) + "-" + posted.substr(4, 2) + "-" + posted.substr(6, 2) + "T" + posted.substr(8, 2) +
           ":" + posted.substr(10, 2) + ":" + posted.substr(12, 2);
}

std::string ledger_text(char ledger) { return std::string(1, ledger); }

// One row per VAT code of an invoice or credit note, one for any other entry.
std::vector<Fields> entry_rows(const LoggedEntry& e) {
    const EntryHead& h = e.head;
    // Fills the thirteen columns in the order of kEntryColumns. The header is written from that
    // list and nothing ties the two together, so a column added or moved there must be added or
    // moved here and in run_end_rows.
    const auto row = [&](const std::string& code, const std::string& net, const std::string& vat,
                         const std::string& gross, const std::string& discount) {
        return Fields{iso_date(h.date),
                      ledger_text(h.ledger),
                      std::string(kind_word(h.kind)),
                      std::to_string(h.account),
                      trimmed(exported_text(h.reference)),
                      code,
                      net,
                      vat,
                      gross,
                      discount,
                      trimmed(exported_text(h.account_name)),
                      h.bank_or_cash != 0 ? std::to_string(h.bank_or_cash) : "",
                      std::to_string(e.record)};
    };
    std::vector<Fields> rows;
    if (!e.invoice_or_credit_note()) {
        // A nominal entry is neither receipt nor payment, so its row carries only the gross, with
        // VAT and discount blank. A receipt or payment shows its discount even when it is 0.00.
        const bool cash = e.receipt_or_payment();
        // The VAT in a discount taken under the prompt-payment rule "full".
        const std::string discount_vat = cash && pence_of(h.vat) != 0 ? amount(h.vat) : "";
        rows.push_back(row("", "", discount_vat, amount(h.gross), cash ? amount(h.discount) : ""));
        return rows;
    }
    // Keyed by VAT code, so lines sharing a code merge into one row and the rows come out in
    // ascending code. Lines of 10.00 + 1.50 and 5.00 + 0.75, both code 1, give one row: net 15.00,
    // VAT 2.25, gross 17.25.
    std::map<int, std::pair<long long, long long>> by_code;   // net and VAT in pence
    for (const EntryLine& line : e.lines) {
        auto& [net, vat] = by_code[line.vat_code];
        // Each line is rounded to pence before it is added, so the totals are exact integers and
        // gather no floating-point error.
        net += pence_of(line.net);
        vat += pence_of(line.vat);
    }
    // With no analysis lines there is no code to show, so one row is made from the head alone, its
    // net being the gross less the VAT.
    if (by_code.empty()) {
        rows.push_back(row("", amount(h.gross - h.vat), amount(h.vat), amount(h.gross), ""));
        return rows;
    }
    for (const auto& [code, sums] : by_code) {
        // The gross here is the sum of this code's net and VAT, since the head's gross covers
        // every code together.
        rows.push_back(row(std::to_string(code), decimal_text(sums.first), decimal_text(sums.second),
                           decimal_text(sums.first + sums.second), ""));
    }
    return rows;
}

// The seven columns of kAuditColumns, in that order, appended after the thirteen entry columns. A
// run number of 0 means no run and shows blank.
Fields audit_fields(long run, float run_date, const std::string& posted, EntryProgram program, const std::string& host,
                    long process, std::string_view ended) {
    return {run != 0 ? std::to_string(run) : "", iso_date(run_date), moment(posted),
            std::string(entry_program_name(program)), exported_text(host), std::to_string(process), std::string(ended)};
}

// A posting to an account number not in the nominal ledger still gets its row, with the name
// blank.
std::string nominal_name(const LedgerBooksRead& read, int account) {
    for (const NominalLedgerAccount& n : read.nominal) {
        if (n.number == account) return trimmed(exported_text(n.account.name));
    }
    return "";
}

std::vector<Fields> run_end_rows(const LoggedRunEnd& end, const LedgerBooksRead& read) {
    const RunEndHead& h = end.head;
    const Fields audit =
        audit_fields(h.run, h.run_date, h.posted, h.posted_by, h.host, h.process, h.recovered ? "recovered" : "run");
    const auto row = [&](std::string_view kind, const std::string& account, const std::string& net,
                         const std::string& vat, const std::string& gross, const std::string& name) {
        // VAT code, discount and bank_or_cash do not apply to a run end, but their blanks must
        // stay: the audit fields are appended behind and would otherwise slide under the wrong
        // headings.
        Fields f{iso_date(h.posting_date), ledger_text(h.ledger), std::string(kind), account,
                 trimmed(exported_text(h.reference)), "", net, vat, gross, "", name, "", std::to_string(end.record)};
        f.insert(f.end(), audit.begin(), audit.end());
        return f;
    };
    std::vector<Fields> rows;
    for (const EntryPosting& p : end.postings) {
        rows.push_back(row("posting", std::to_string(p.account), "", "", amount(p.amount), nominal_name(read, p.account)));
    }
    long long goods = 0;
    for (double g : h.goods) goods += pence_of(g);
    // Goods are totalled over all their elements first: 100.00 and 20.00 with VAT of 18.00 give
    // one row, net 120.00 and VAT 18.00. When both totals are nil there is no row.
    if (goods != 0 || pence_of(h.vat) != 0) rows.push_back(row("vat_file", "", decimal_text(goods), amount(h.vat), "", ""));
    return rows;
}

std::string header(bool audit) {
    Fields names(std::begin(kEntryColumns), std::end(kEntryColumns));
    if (audit) names.insert(names.end(), std::begin(kAuditColumns), std::end(kAuditColumns));
    return csv_record(names);
}

// A cash book entry that only held, released or marked items.
bool moves_no_money(const LoggedEntry& e) {
    return e.receipt_or_payment() && pence_of(e.head.gross) == 0 && pence_of(e.head.discount) == 0;
}

bool in_range(float date, const EntriesRange& range) {
    // As YYYYMMDD numbers, dates compare in calendar order, and both ends of the range count as
    // inside.
    const long key = entry_date_key(date);
    return key >= range.from && key <= range.to;
}

}  // namespace

std::string_view entry_program_name(EntryProgram program) {
    switch (program) {
        case EntryProgram::kLedgerEntry: return "ledger_entry";
        case EntryProgram::kCashBook: return "cash_book";
        case EntryProgram::kInvoiceProduction: return "invoice_production";
        case EntryProgram::kInvoiceImport: return "daybook-import";
        case EntryProgram::kDaybookTotals: return "daybook_totals";
        case EntryProgram::kVatMemo: return "vat_memo";
        case EntryProgram::kRestore: return "daybook-restore";
    }
    return "";
}

std::optional<long> entries_date_key(std::string_view iso) {
    // The check comes first because the cuts at fixed positions and std::stol rely on a
    // well-formed date. "1987-03-15" is then joined as "1987" + "03" + "15", giving 19870315.
    if (!typed_date_from_iso(iso)) return std::nullopt;
    return std::stol(std::string(iso.substr(0, 4)) + std::string(iso.substr(5, 2)) + std::string(iso.substr(8, 2)));
}

std::string export_entries_csv(const CompanyBooks& books, const EntriesRange& range) {
    struct Dated {
        long key;
        int ledger;
        // Points into the books passed in, so nothing is copied and the list must not outlive
        // them.
        const LoggedEntry* entry;
    };
    std::vector<Dated> dated;
    int ledger = 0;
    // Sales takes ledger 0 and purchase 1; the sort below uses these numbers to put sales first
    // within a day.
    for (const LedgerBooksRead* read : {&books.sales, &books.purchase}) {
        for (const LoggedEntry* e : read->entries.dated(range.from, range.to)) {
            if (moves_no_money(*e)) continue;
            dated.push_back({entry_date_key(e->head.date), ledger, e});
        }
        ++ledger;
    }
    // Stable, because entries equal in day and ledger must keep the order they were gathered in. A
    // purchase entry of 15 March (19870315, 1) still precedes a sales entry of 16 March (19870316,
    // 0).
    std::stable_sort(dated.begin(), dated.end(), [](const Dated& a, const Dated& b) {
        return std::tie(a.key, a.ledger) < std::tie(b.key, b.ledger);
    });
    std::string out = header(false);
    for (const Dated& d : dated) {
        for (const Fields& row : entry_rows(*d.entry)) out += csv_record(row);
    }
    return out;
}

std::string export_entries_audit_csv(const CompanyBooks& books, const EntriesRange& range) {
    std::string out = header(true);
    // The map is made afresh for each ledger, so record numbers of the two files never mix and all
    // sales rows are written before the purchase ones.
    for (const LedgerBooksRead* read : {&books.sales, &books.purchase}) {
        // Entries and run ends in the order the file holds them.
        std::map<long, std::vector<Fields>> by_record;
        // moves_no_money is not asked here, so entries that only held or released items are listed
        // too.
        for (const LoggedEntry& e : read->entries.entries()) {
            if (!in_range(e.head.date, range)) continue;
            const EntryHead& h = e.head;
            const Fields audit = audit_fields(h.run, h.run_date, h.posted, h.program, h.host, h.process, "");
            // Each row is taken by copy so that the audit fields can be added to it before it is
            // moved into the map.
            for (Fields row : entry_rows(e)) {
                row.insert(row.end(), audit.begin(), audit.end());
                by_record[e.record].push_back(std::move(row));
            }
        }
        for (const LoggedRunEnd& end : read->entries.run_ends()) {
            // These rows already carry their audit fields. A run end with no postings and nothing
            // for the VAT file yields an empty list and so writes no line.
            if (in_range(end.head.posting_date, range)) by_record[end.record] = run_end_rows(end, *read);
        }
        for (const auto& [record, rows] : by_record) {
            for (const Fields& row : rows) out += csv_record(row);
        }
    }
    return out;
}

}  // namespace daybook
