// The start of a posting run, and the one place where an entry's update and
// the run's end are committed.
#include "posting/posting_run.h"

#include "core/dates.h"
#include "platform/held_signals.h"
#include "platform/run_time_error.h"
#include "posting/transaction_file_room.h"
#include "store/company_check.h"
#include "store/update.h"

namespace daybook {

namespace {

// Nothing is posted to a nominal summary already damaged (a chain broken, a
// balance that does not follow from its postings, a figure no posting can
// give): error 100 naming the first damage, before anything is written. The
// files are read as they stand; what looks damaged is read again with both
// held, so that another terminal's posting caught half written is never
// taken for damage.
void require_whole_nominal_summary(PostingBooks& books) {
    const NominalFiles nominal = books.nominal_files();
    FileAccess& files = books.files();
    if (check_nominal_summary(files, nominal.account_file, nominal.transaction_file).empty()) return;
    files.lock_file(nominal.account_file);
    files.lock_file(nominal.transaction_file);
    const std::vector<CheckProblem> damage = check_nominal_summary(files, nominal.account_file, nominal.transaction_file);
    files.unlock_file(nominal.transaction_file);
    files.unlock_file(nominal.account_file);
    if (!damage.empty()) throw RunTimeError(kCorruptChain, damage.front().line());
}

// The nominal summary checked, then the ledger's stopped runs completed,
// their ends recorded as posted by `program`.
CompletedRuns start_on_whole_books(const RunPrinting& printing, PostingBooks& books, EntryProgram program) {
    require_whole_nominal_summary(books);
    return complete_stopped_runs(printing, books, program);
}

}  // namespace

RunHeader run_header(RunProgram program, const CommonArea& common, std::string_view reference, int nominal_accounts) {
    RunHeader header;
    header.program = program;
    header.ledger = common.sales() ? 'S' : 'P';
    header.run_date = common.run_date.substr(0, 8);
    if (program != RunProgram::kCashBook) header.posting_date = common.run_date_number;
    header.reference = std::string(reference);
    header.account_count = nominal_accounts;
    return header;
}

PostingRun::PostingRun(PostingBooks& books, const Drives& drives, RunHeader header, const RunPrinting& printing,
                       EntryProgram program)
    : books_(books),
      printer_(printing.printer),
      ledger_lock_(LedgerLock::for_posting_run(drives, printing.common.ledger_path, books.sales() ? 'S' : 'P')),
      completed_(start_on_whole_books(printing, books, program)),
      // The run's totals are kept on disk with each entry, so that a run
      // stopped before its end is posted to the nominal ledger by the next.
      kept_(books, drives, header),
      recorder_(books, program, printing.clock, date_number_from_text(header.run_date)) {}

std::optional<Refusal> PostingRun::room_for_entry() const {
    if (daybook::room_for_entry(books_)) return std::nullopt;
    return Refusal{std::string(kTransactionFileFull)};
}

PostedEntry PostingRun::commit_entry(const std::function<PostedEntry()>& write) {
    Update update(books_.files());
    PostedEntry posted = write();
    const long record = recorder_.record_entry(posted, first_entry_);
    if (first_entry_ == 0) kept_.keep_first_entry(record);
    update.commit();
    // Joined to an update of the caller's, nothing is on disk yet.
    if (!books_.files().in_update()) kept_.committed();
    if (first_entry_ == 0) first_entry_ = record;
    ++entries_;
    return posted;
}

void PostingRun::print_entry(const std::function<void()>& print) {
    const HeldSignals held;
    if (print) print();
    printer_.flush();
    recorder_.with_entries_held([&] { kept_.mark_printed(++printed_); });
}

void PostingRun::print_summary(const std::function<void()>& print) {
    const HeldSignals held;
    print();
    printer_.flush();
    recorder_.with_entries_held([&] { kept_.mark_summary_printed(); });
}

void PostingRun::commit_end(const std::function<void()>& post, const RunVat& vat) {
    Update update(books_.files());
    post();
    kept_.mark_ended();
    recorder_.record_run_end(kept_.header(), recorder_.program(), first_entry_, entries_, vat, false);
    update.commit();
}

}  // namespace daybook
