// Making the records of a run's entries and of its end, and appending them.
#include "posting/entry_recorder.h"

#include <map>

#include "core/dates.h"
#include "core/money.h"
#include "platform/host_file.h"
#include "platform/machine.h"
#include "posting/entry_vat.h"
#include "posting/posting_run.h"
#include "store/nominal_records.h"
#include "store/vat_record.h"

namespace daybook {

namespace {

// +1 or -1: what turns a stored amount of the entry into the amount typed.
double typed_sign(const PostedEntry& posted) {
    if (posted.program == RunProgram::kCashBook) return 1.0;   // a cash entry keeps its typed amounts
    // The two signs multiply: a sales invoice gives +1, a sales credit note -1, a purchase invoice
    // -1 and a purchase credit note +1. A purchase invoice stored as -115.00 thus becomes 115.00.
    return (posted.type == kCreditNoteType ? -1.0 : 1.0) * (posted.ledger == 'S' ? 1.0 : -1.0);
}

EntryKind kind_of(const PostedEntry& posted) {
    if (posted.program == RunProgram::kCashBook) {
        // The nominal flag is tested before the ledger, since a nominal entry also carries a
        // ledger letter and would otherwise be recorded as a receipt or payment.
        if (posted.nominal) return EntryKind::kNominal;
        return posted.ledger == 'S' ? EntryKind::kReceipt : EntryKind::kPayment;
    }
    return posted.type == kCreditNoteType ? EntryKind::kCreditNote : EntryKind::kInvoice;
}

// The analysis lines, as typed, each with its VAT.
std::vector<EntryLine> analysis_lines(const PostedEntry& posted, const std::array<float, kVatCodes>& rates, double sign) {
    // Holds one element per posted line in the same order; the last loop pairs net, VAT and
    // account by that index, so no line may be merged or skipped here.
    std::vector<VatLine> by_code;
    for (const PostedLine& line : posted.lines) by_code.push_back({line.vat_code, line.net * sign});
    std::vector<double> vat;
    // The most detailed VAT the entry has is used: VAT held by line is taken as it is, VAT held by
    // code is shared over the lines of that code, and a single VAT amount is first split over the
    // codes at the rates.
    if (posted.vat_by_line) {
        for (const PostedLine& line : posted.lines) vat.push_back(line.vat * sign);
    } else if (posted.vat_by_code) {
        std::array<double, kVatCodes> typed{};
        for (std::size_t code = 0; code < typed.size(); ++code) typed[code] = (*posted.vat_by_code)[code] * sign;
        vat = line_vat_shares(by_code, typed);
    } else {
        vat = line_vat_shares(by_code, vat_by_code_at_rates(by_code, rates, posted.vat * sign));
    }
    std::vector<EntryLine> lines;
    for (std::size_t i = 0; i < posted.lines.size(); ++i) {
        EntryLine line;
        line.nominal_account = posted.lines[i].nominal_account;
        line.vat_code = posted.lines[i].vat_code;
        line.net = by_code[i].net;
        line.vat = vat[i];
        // Marks VAT that was worked out by sharing, as opposed to VAT the entry held line by line.
        line.vat_shared = !posted.vat_by_line;
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

EntryProgram entry_program_of(RunProgram program) {
    switch (program) {
        case RunProgram::kCashBook: return EntryProgram::kCashBook;
        case RunProgram::kInvoiceProduction: return EntryProgram::kInvoiceProduction;
        // Leaves the switch for the return below, which also serves any value outside the named
        // programs.
        case RunProgram::kLedgerEntry: break;
    }
    return EntryProgram::kLedgerEntry;
}

// A null clock means the system clock. The stamp also names the machine and process that made the
// record.
EntryStamp stamp_now(const Clock* clock) {
    const SystemClock system;
    char text[15];
    EntryStamp stamp;
    stamp.posted = std::string(stamp_text((clock ? *clock : static_cast<const Clock&>(system)).now(), text));
    stamp.host = host_name();
    stamp.process = current_pid();
    return stamp;
}

// Turns a posted entry into its record with amounts as typed, touching no file. Run number, run
// date and stamp are left for record_entry to fill in.
LoggedEntry logged_entry(const PostedEntry& posted, const std::array<float, kVatCodes>& rates) {
    const double sign = typed_sign(posted);
    LoggedEntry e;
    EntryHead& h = e.head;
    h.ledger = posted.ledger;
    h.kind = kind_of(posted);
    h.program = entry_program_of(posted.program);
    h.date = posted.date_number;
    h.account = posted.account;
    h.account_name = posted.account_name;
    h.reference = posted.reference;
    h.transaction = static_cast<int>(posted.transaction);
    h.invoice_number = posted.invoice_number;
    h.bank_or_cash = posted.bank_or_cash;
    if (posted.program == RunProgram::kCashBook) {
        h.gross = posted.amount;
        h.discount = posted.discount;
        e.allocations = posted.allocated;
        // The VAT in the discount: its lines, and their VAT in the head.
        e.lines = posted.discount_vat;
        for (const EntryLine& line : e.lines) h.vat += line.vat;
        h.vat = round_money(h.vat);
    } else {
        h.gross = posted.total * sign;
        h.vat = posted.vat * sign;
        e.lines = analysis_lines(posted, rates, sign);
    }
    e.document = posted.document;
    return e;
}

// Finds the nominal postings made by the update still in progress, so it must be called before the
// commit; afterwards both readings of the control record agree and the result is empty. If the
// file's last record is 120 and the update's is 123, records 121 to 123 are the new ones.
std::vector<EntryPosting> nominal_postings_of_update(const FileAccess& files, NominalFiles nominal, int account_count) {
    // Record 1 as the update stands, then as the file holds it: the same
    // bytes when the update made no posting (and so holds no lock on it).
    const Record staged = files.read(nominal.transaction_file, kNominalControlRecord);
    const Record committed = files.read_committed(nominal.transaction_file, kNominalControlRecord);
    if (staged == committed) return {};
    const long before = NominalControl::decode(committed).last_record_used;
    const long last = NominalControl::decode(staged).last_record_used;
    if (last <= before) return {};
    // Each account's postings of the update hang from its last one.
    std::map<long, int> account_of;
    // The account of a posting is found by following each account's chain back from its newest
    // posting, so every account is looked at, including those the update left alone.
    for (int account = 1; account <= account_count; ++account) {
        long record = NominalAccount::decode(files.read(nominal.account_file, account)).last_transaction;
        // The walk ends at the first posting older than the update, or at one that already has an
        // account.
        while (record > before && record <= last && !account_of.count(record)) {
            account_of[record] = account;
            const long previous = NominalPosting::decode(files.read(nominal.transaction_file, record)).previous;
            // Links must lead to lower record numbers; stopping at one that does not keeps a
            // damaged chain from being followed further.
            if (previous >= record) break;
            record = previous;
        }
    }
    std::vector<EntryPosting> postings;
    // Going by record number returns the postings in the order they were written, not by account.
    // A new record that no chain led to is left out.
    for (long record = before + 1; record <= last; ++record) {
        auto it = account_of.find(record);
        if (it == account_of.end()) continue;
        postings.push_back({it->second, record, NominalPosting::decode(files.read(nominal.transaction_file, record)).amount});
    }
    return postings;
}

EntryRecorder::EntryRecorder(PostingBooks& books, EntryProgram program, const Clock* clock, float run_date,
                             int file_number)
    : books_(books), program_(program), clock_(clock), run_date_(run_date), file_(file_number) {
    open_entries_file(books.files(), books.drives(), file_, dos_name());
    // Ledger entry asks one VAT amount for an entry: its record shares it
    // over the lines at the rates of the run's start.
    if (program == EntryProgram::kLedgerEntry) rates_ = books.read_vat_rates();
}

// The sales and purchase ledgers each have an entries file of their own, chosen by the letter.
std::string EntryRecorder::dos_name() const { return books_.ledger_file(entries_file_name(books_.sales() ? 'S' : 'P')); }

EntriesWriter EntryRecorder::writer() {
    // A company from before the entries file starts one with its first record.
    if (!books_.files().is_open(file_)) create_entries_file(books_.files(), books_.drives(), file_, dos_name());
    return EntriesWriter(books_.files(), file_, books_.sales() ? 'S' : 'P');
}

void EntryRecorder::with_entries_held(const std::function<void()>& write) {
    // The daybook:: prefix is needed: inside the class the plain name means this member, which
    // hides the free function. Without an open file there is nothing to hold, and the write runs
    // directly.
    if (books_.files().is_open(file_)) daybook::with_entries_held(books_.files(), file_, write);
    else write();
}

EntryRecorder::~EntryRecorder() {
    // The file may still be unopened if the company had none and nothing was recorded.
    if (books_.files().is_open(file_)) books_.files().close(file_);
}

// Call it within the update that posts the entry, so that the nominal postings can still be told
// from the committed ones.
long EntryRecorder::record_entry(const PostedEntry& posted, long run) {
    // Rates are loaded for ledger entry alone. Zeros stand in otherwise, and a cash book entry
    // does not use them.
    LoggedEntry e = logged_entry(posted, rates_.value_or(std::array<float, kVatCodes>{}));
    const EntryStamp stamp = stamp_now(clock_);
    // Replaces the program taken from the entry with the one this recorder was made for.
    e.head.program = program_;
    e.head.run = run;
    e.head.run_date = run_date_;
    e.head.posted = stamp.posted;
    e.head.host = stamp.host;
    e.head.process = stamp.process;
    // Only a cash book entry straight to a nominal account posts at once.
    if (posted.nominal) {
        e.postings = nominal_postings_of_update(books_.files(), books_.nominal_files(), books_.nominal_account_count());
    }
    return writer().append(e, stamp.posted);
}

void EntryRecorder::record_run_end(const RunHeader& header, EntryProgram run_program, long run, long entries,
                                   const RunVat& vat, bool recovered) {
    LoggedRunEnd end;
    end.postings = nominal_postings_of_update(books_.files(), books_.nominal_files(), books_.nominal_account_count());
    // A run numbered 0 that made no nominal postings leaves no record; with postings it is still
    // recorded.
    if (run == 0 && end.postings.empty()) return;
    const EntryStamp stamp = stamp_now(clock_);
    RunEndHead& h = end.head;
    h.ledger = header.ledger;
    h.program = run_program;
    h.recovered = recovered;
    h.run = run;
    // Taken from the run's own header and not from run_date_, so a stopped run finished later
    // keeps its date.
    h.run_date = date_number_from_text(header.run_date);
    h.posting_date = header.posting_date;
    h.reference = header.reference;
    h.vat = vat.vat;
    h.goods = vat.goods;
    h.entries = entries;
    h.posted = stamp.posted;
    h.host = stamp.host;
    h.process = stamp.process;
    // The program doing the posting now, which can differ from run_program when the run is
    // recovered.
    h.posted_by = program_;
    writer().append(end, stamp.posted);
}

}  // namespace daybook
