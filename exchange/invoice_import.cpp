// Checking an invoice import's rows and entries, then posting them in one
// ledger entry run.
#include "exchange/invoice_import.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "core/dates.h"
#include "core/money.h"
#include "exchange/exchange_text.h"
#include "posting/ledger_daybook.h"
#include "posting/ledger_entry_rules.h"
#include "posting/ledger_entry_run.h"
#include "posting/posting_books.h"
#include "posting/posting_summary.h"
#include "setup/common_area_fill.h"

namespace daybook {

namespace {

// Reads invoices and credit notes from CSV rows, checks them all, and posts them in one ledger
// entry run. InvoiceRows turns a row into an InvoiceRow or into problems in the report; entries_of
// groups neighbouring rows, and make_entry sums a group into the item that ledger entry would have
// had typed. import_invoices drives these steps and opens the run only when the report holds no
// problem. The entries point into the vector of rows, so that vector must stay unchanged while
// they are in use.
constexpr std::string_view kRequired[] = {"date", "account", "type", "reference", "net", "vat", "vat_code"};
// The most characters a reference may have once in CP437, without trailing blanks.
constexpr std::size_t kReferenceWidth = 6;

// One row as its fields were read: everything an analysis line and the
// entry it belongs to need.
struct InvoiceRow {
    int line = 0;
    std::string date_text;   // DD.MM.YY
    float date_number = 0;
    int account = 0;
    char type = kInvoiceType;
    std::string reference;
    AmountCheck net;
    AmountCheck vat;
    int vat_code = 1;
    int nominal_account = 0;

    // The date, account, type and reference are the key of an entry. The reference is compared as
    // RowCheck left it, without trailing blanks but with its case kept, so "a1" and "A1" are two
    // entries.
    bool same_entry_as(const InvoiceRow& other) const {
        return date_number == other.date_number && account == other.account && type == other.type &&
               reference == other.reference;
    }
};

// One entry of the file: its rows, and the entry as ledger entry would
// have it typed.
struct ImportEntry {
    // Not owned: these point into the rows import_invoices read.
    std::vector<const InvoiceRow*> rows;
    // Runs in step with item.lines, and is shorter than rows when a row has no net, since such a
    // row gives no analysis line.
    std::vector<int> line_rows;   // the file's line of each analysis line
    LedgerEntryItem item;
};

std::string lower_case(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

class InvoiceRows {
public:
    InvoiceRows(LedgerEntryRules& rules, ImportReport& report) : rules_(rules), report_(report) {}

    // Goes on after a refusal, so that one import names several faults of a row. The defaults left
    // in `out` by a refused field do no harm, because a row with any refusal gives nothing.
    std::optional<InvoiceRow> read(const ImportRow& row) {
        RowCheck check(row, report_);
        InvoiceRow out;
        out.line = row.line;

        const std::string date = trimmed(row["date"]);
        const std::optional<std::string> typed = typed_date_from_iso(date);
        if (!typed) {
            check.refuse("date: \"" + date + "\" is not a date written YYYY-MM-DD (1980 to 2079)");
        } else {
            const DateCheck checked = check_date(*typed);
            out.date_text = checked.text;
            out.date_number = checked.number;
        }

        const std::string account = trimmed(row["account"]);
        // At most five digits, which also keeps std::stoi below within the range of an int.
        if (!check_digits(account) || account.size() > 5) {
            check.refuse("account: \"" + account + "\" is not an account number");
        } else if (const Checked<std::string> live = rules_.check_account(std::stoi(account)); !live) {
            check.refuse(live.reason());
        } else {
            out.account = std::stoi(account);
        }

        const std::string type = lower_case(trimmed(row["type"]));
        if (type == "invoice") out.type = kInvoiceType;
        else if (type == "credit_note") out.type = kCreditNoteType;
        else check.refuse("type: \"" + trimmed(row["type"]) + "\" is neither invoice nor credit_note");

        out.reference = check.text("reference", kReferenceWidth);
        // text() gives "" for a refused reference too, so emptiness is looked at only while the
        // row is sound; otherwise one bad reference would be reported twice.
        if (check.sound() && out.reference.empty()) check.refuse("reference: empty (an entry needs a reference)");

        out.net = amount(check, "net");
        out.vat = amount(check, "vat");

        const std::string vat_code = trimmed(row["vat_code"]);
        if (const Checked<int> code = check_line_vat_code(vat_code); !code) check.refuse("vat_code: " + code.reason());
        else out.vat_code = *code;

        // The nominal column is not among the required ones. In a file without it the row gives
        // "", which is checked in the same way as a blank field.
        const std::string nominal = trimmed(row["nominal"]);
        if (const Checked<int> account_checked = rules_.check_analysis_account(nominal); !account_checked)
            check.refuse("nominal: " + account_checked.reason());
        else out.nominal_account = *account_checked;

        if (!check.sound()) return std::nullopt;
        return out;
    }

private:
    static AmountCheck amount(RowCheck& check, const std::string& column) {
        const std::string typed = trimmed(check.row()[column]);
        // The pound sign and the thousands commas are taken off for the check, while a refusal
        // quotes the field as the file has it.
        const AmountCheck amount = check_amount(spreadsheet_amount(typed));
        if (!amount.valid) check.refuse(column + ": \"" + typed + "\" is not an amount (digits, and two after a point)");
        return amount;
    }

    LedgerEntryRules& rules_;
    ImportReport& report_;
};

// The lines of the entry's rows: "line 4" or "lines 4 to 6".
std::string lines_of(const ImportEntry& entry) {
    // Rows are added in file order, so the first and last give the range. The lines between them
    // need not all be rows of their own, as a quoted CSV field can hold a line break.
    const int first = entry.rows.front()->line, last = entry.rows.back()->line;
    return first == last ? "line " + std::to_string(first)
                         : "lines " + std::to_string(first) + " to " + std::to_string(last);
}

// The entry as it would be typed: its total and VAT the sums of its rows',
// typed as amounts, and one analysis line for each row with a net (a row
// of VAT alone has none, as no line of 0 can be typed).
std::optional<Refusal> make_entry(ImportEntry& entry) {
    // Summed in whole pence, so that adding many rows brings in no rounding. Nets of 100.00 and
    // 50.00 with VAT of 20.00 and 10.00 make a total of 18000 pence, of which 3000 are VAT.
    long long total_pence = 0, vat_pence = 0;
    for (const InvoiceRow* row : entry.rows) {
        total_pence += pence_of(row->net.value) + pence_of(row->vat.value);
        vat_pence += pence_of(row->vat.value);
    }
    // The sums go through the checks that typed amounts go through, so a total that could not be
    // keyed is refused here.
    const Checked<AmountCheck> total = check_entry_total(decimal_text(total_pence));
    if (!total) return total.refusal();
    const Checked<AmountCheck> vat = check_entry_vat(decimal_text(vat_pence), total->value);
    if (!vat) return vat.refusal();

    // Any row would do for these fields, as the rows of an entry share the same key.
    const InvoiceRow& first = *entry.rows.front();
    LedgerEntryItem& item = entry.item;
    item.date_text = first.date_text;
    item.date_number = first.date_number;
    item.account = first.account;
    item.type = first.type;
    item.reference = first.reference;
    item.total = total->value;
    item.vat = vat->value;
    item.vat_by_line = true;
    for (const InvoiceRow* row : entry.rows) {
        // The VAT of such a row is already in the entry's total and VAT; it gets no analysis line.
        if (row->net.value == 0) continue;
        item.lines.push_back({row->net.value, row->vat_code, row->nominal_account, row->vat.value});
        entry.line_rows.push_back(row->line);
    }
    return std::nullopt;
}

// The file's line a refusal of the entry belongs to.
int line_of(const ImportEntry& entry, const Refusal& refusal) {
    if (refusal.line >= 1 && refusal.line <= static_cast<int>(entry.line_rows.size()))
        return entry.line_rows[static_cast<std::size_t>(refusal.line - 1)];
    return entry.rows.front()->line;
}

// Consecutive rows of one entry, each read whole; a bad row belongs to no
// entry.
std::vector<ImportEntry> entries_of(const std::vector<std::optional<InvoiceRow>>& rows) {
    std::vector<ImportEntry> entries;
    bool open = false;
    for (const std::optional<InvoiceRow>& row : rows) {
        if (!row) {
            // A bad row closes the entry before it, so equal rows on either side of it are not
            // joined across the gap.
            open = false;
            continue;
        }
        // Only neighbours are compared: rows with one key but another entry's row between them
        // make two entries. Testing `open` first also keeps back() from being called on an empty
        // vector.
        if (!open || !entries.back().rows.back()->same_entry_as(*row)) entries.emplace_back();
        entries.back().rows.push_back(&*row);
        open = true;
    }
    return entries;
}

std::string posted_text(const ImportEntry& entry, const LedgerPosting& posted) {
    return lines_of(entry) + ": " + (posted.signed_item.credit_note() ? "credit note " : "invoice ") +
           trimmed(posted.signed_item.reference) + " posted to account " + std::to_string(posted.signed_item.account) +
           " " + exported_text(posted.signed_item.account_name) + ", transaction " +
           std::to_string(posted.entry.transaction);
}

}  // namespace

std::optional<std::string> typed_date_from_iso(std::string_view iso) {
    // The length is tested first, so the fixed positions read here and below exist.
    if (iso.size() != 10 || iso[4] != '-' || iso[7] != '-') return std::nullopt;
    const std::string year(iso.substr(0, 4)), month(iso.substr(5, 2)), day(iso.substr(8, 2));
    if (!check_digits(year) || !check_digits(month) || !check_digits(day)) return std::nullopt;
    const int y = std::stoi(year);
    // The range spans a hundred years, so the two digits kept below stand for one year of it: 80
    // to 99 for 1980 to 1999, 00 to 79 for 2000 to 2079.
    if (y < 1980 || y > 2079) return std::nullopt;
    // "2024-03-15" becomes "150324".
    const std::string typed = day + month + year.substr(2, 2);
    // Digits in the right places may still be no date, such as 2023-02-30.
    if (!check_date(typed).valid) return std::nullopt;
    return typed;
}

ImportReport import_invoices(const Drives& drives, std::string_view csv_text, const InvoiceImportOptions& options,
                             Printer& printer) {
    ImportReport report;
    CommonArea common;
    fill_common_area(common, drives, options.ledger, options.run_date);
    PostingBooks books(common, drives);

    // Every row and every entry checked before the run starts.
    NominalRunTotals names(books.nominal_account_count());
    LedgerEntryRules rules(books, names);
    InvoiceRows reader(rules, report);
    std::vector<std::optional<InvoiceRow>> rows;
    // A problem with the file or its header gives no rows, and the loop does nothing. A refused
    // row is kept as an empty place, which entries_of needs to end an entry there.
    for (const ImportRow& row : import_rows(csv_text, kRequired, report, options.encoding)) rows.push_back(reader.read(row));
    // The entries hold pointers into `rows`; adding to it from here on could leave them dangling.
    std::vector<ImportEntry> entries = entries_of(rows);
    // Entries are checked even when some rows were refused, so that one import shows both kinds of
    // problem.
    for (ImportEntry& entry : entries) {
        std::optional<Refusal> refused = make_entry(entry);
        if (!refused) refused = rules.check(entry.item);
        if (refused) report.problems.push_back({line_of(entry, *refused), "the entry of " + lines_of(entry) + ": " + refused->reason});
    }
    // Said only when nothing else is wrong; a file whose rows were all refused has its reasons
    // already.
    if (report.ok() && entries.empty()) report.problems.push_back({0, "no entries to post"});
    const long room = books.ledger().transaction_records_left();
    // Each entry is counted as one transaction record. Checking beforehand keeps a file too long
    // for the space left from being posted in part.
    if (report.ok() && static_cast<long>(entries.size()) > room) {
        report.problems.push_back({0, std::to_string(entries.size()) + " entries, but the transaction file has room for " +
                                          std::to_string(std::max(room, 0L)) +
                                          " more (the month-end compacts the file)"});
    }
    // Rows and entries were checked in separate passes, so their problems are not yet in line
    // order.
    sort_problems(report);
    if (!report.ok()) {
        books.close_all();
        return report;
    }

    // One posting run, its daybook and summary printed as ledger entry
    // prints them.
    const auto tell = [&](const std::string& note) {
        // Kept in the report as well as told, so a caller that sets no `tell` still finds the
        // notes there.
        report.notes.push_back(note);
        if (options.tell) options.tell(note);
    };
    // What reading the file noted (a file read as Windows-1252) is told
    // first, before the entries.
    if (options.tell) {
        // Must come before the first use of the lambda above, which adds to the same notes: they
        // would be told twice if this loop ran later.
        for (const std::string& note : report.notes) options.tell(note);
    }
    LedgerEntryRun run(books, common, {common, printer, {}, options.clock}, EntryProgram::kInvoiceImport);
    if (!run.completed().notice().empty()) tell(run.completed().notice());
    LedgerDaybook daybook(common, printer, books.invoice_numbering());
    for (const ImportEntry& entry : entries) {
        const LedgerPosting posted = run.post(entry.item);
        // The checks passed before the run, yet posting may still refuse. The loop then stops, but
        // the run is ended and its summary printed below for the entries already posted. The
        // report holds a problem and a count of those written.
        if (!posted.posted()) {
            report.problems.push_back({line_of(entry, *posted.refusal),
                                       "the entry of " + lines_of(entry) + " was refused as it was posted (" +
                                           posted.refusal->reason + "); the entries before it are posted"});
            break;
        }
        run.print_entry([&] { daybook.print_entry(posted.signed_item, posted.invoice_number); });
        ++report.written;
        tell(posted_text(entry, posted));
    }
    // The run is ended before its summary is printed, as the printing takes its totals and control
    // account from the result.
    const LedgerRunSummary summary = run.end();
    run.print_summary([&] {
        daybook.print_totals();
        print_posting_summary_block(daybook.page(), printer, daybook.settings(), summary.totals,
                                    summary.control_account);
    });
    books.close_all();
    return report;
}

}  // namespace daybook
