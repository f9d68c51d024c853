// Creating, writing and removing this process's run file.
#include "posting/kept_run.h"

#include <set>
#include <stdexcept>

#include "platform/host_file.h"
#include "platform/random_file.h"
#include "store/checkpoint.h"
#include "store/update.h"

namespace daybook {

namespace {

std::set<std::string>& live_runs() {
    static std::set<std::string> runs;
    return runs;
}

void require_update(const FileAccess& files) {
    if (!files.in_update()) throw std::logic_error("a run's totals kept outside the entry's update");
}

}  // namespace

std::string run_file_prefix(char ledger) { return std::string("RUN.") + ledger + "."; }

bool is_live_run_here(const std::string& host_path) { return live_runs().count(host_path) != 0; }

KeptRun::KeptRun(PostingBooks& books, const Drives& drives, RunHeader header)
    : files_(books.files()), header_(std::move(header)) {
    header_.state = RunHeader::kOpen;
    header_.entries = 0;
    const std::string dos_name = books.ledger_file(run_file_prefix(header_.ledger) + host_name() + "." +
                                                   std::to_string(current_pid()));
    host_path_ = drives.host_path(dos_name);
    // A terminal looking for stopped runs may find the new file before it
    // is locked, take it for a dead run's empty file and remove it: then it
    // is made again.
    while (true) {
        files_.create(kKeptRunFile, dos_name, kRunRecordLength);
        files_.lock_file(kKeptRunFile);
        if (files_.is_linked(kKeptRunFile)) break;
        files_.close(kKeptRunFile);
    }
    live_runs().insert(host_path_);
    // Empty until the first entry's update writes the run into it, so a
    // run that posts nothing writes nothing. A file of this name left with
    // something in it (the name of a process long gone) is cut first.
    if (files_.record_count(kKeptRunFile) > 0) {
        Update update(files_);
        files_.set_record_count(kKeptRunFile, 0);
        update.commit();
    }
}

KeptRun::~KeptRun() {
    live_runs().erase(host_path_);
    // A run posted, or with nothing posted, leaves nothing to complete; a
    // run that ended otherwise (an error, an update that failed) is left
    // for the next posting program. What is on disk decides, not what this
    // run last staged.
    try {
        if (files_.is_open(kKeptRunFile)) files_.close(kKeptRunFile);
        if (host_file_exists(host_path_)) {
            const RandomFile file(host_path_, kRunRecordLength);
            const std::optional<RunHeader> on_disk =
                file.record_count() == 0 ? std::nullopt : RunHeader::decode(file.read(kRunHeaderRecord));
            if (file.record_count() == 0 || (on_disk && !on_disk->pending())) remove_company_file(files_.drives(), host_path_);
        }
    } catch (...) {
        // Left behind: the next posting program looks at it again.
    }
}

void KeptRun::write_header() { files_.write(kKeptRunFile, kRunHeaderRecord, header_.encode()); }

void KeptRun::keep(const LedgerRunFigures& figures, const NominalRunTotals& totals, std::span<const int> moved) {
    require_update(files_);
    ++header_.entries;
    write_header();
    files_.write(kKeptRunFile, kRunFiguresRecord, figures.encode());
    std::set<long> records;
    for (int account : moved) {
        if (totals.holds(account)) records.insert(RunAccountTotals::record_of(account));
    }
    for (long record : records) {
        RunAccountTotals kept;
        const int first = RunAccountTotals::first_account_of(record);
        for (int slot = 0; slot < kRunTotalsPerRecord; ++slot) {
            kept.totals[static_cast<std::size_t>(slot)] = totals.total(first + slot);
        }
        files_.write(kKeptRunFile, record, kept.encode());
    }
}

void KeptRun::keep(const CashRunFigures& figures, float posting_date, bool counts) {
    require_update(files_);
    if (counts) ++header_.entries;
    header_.posting_date = posting_date;
    write_header();
    files_.write(kKeptRunFile, kRunFiguresRecord, figures.encode());
}

void KeptRun::mark_ended() {
    require_update(files_);
    RunHeader ended = header_;
    ended.state = RunHeader::kEnded;
    files_.write(kKeptRunFile, kRunHeaderRecord, ended.encode());
}

}  // namespace daybook
