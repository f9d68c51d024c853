// The start of a posting run, and the one place where an entry's update and
// the run's end are committed.
#include "posting/posting_run.h"

#include "posting/transaction_file_room.h"
#include "store/update.h"

namespace daybook {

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

PostingRun::PostingRun(PostingBooks& books, const Drives& drives, RunHeader header, const RunPrinting& printing)
    : books_(books),
      ledger_lock_(LedgerLock::for_posting_run(drives, printing.common.ledger_path, books.sales() ? 'S' : 'P')),
      completed_(complete_stopped_runs(printing, books)),
      // The run's totals are kept on disk with each entry, so that a run
      // stopped before its end is posted to the nominal ledger by the next.
      kept_(books, drives, std::move(header)) {}

std::optional<Refusal> PostingRun::room_for_entry() const {
    if (daybook::room_for_entry(books_)) return std::nullopt;
    return Refusal{std::string(kTransactionFileFull)};
}

PostedEntry PostingRun::commit_entry(const std::function<PostedEntry()>& write) {
    Update update(books_.files());
    PostedEntry posted = write();
    update.commit();
    return posted;
}

void PostingRun::commit_end(const std::function<void()>& post) {
    Update update(books_.files());
    post();
    kept_.mark_ended();
    update.commit();
}

}  // namespace daybook
