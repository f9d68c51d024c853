// Creating, writing and removing this process's run file.
#include "posting/kept_run.h"

#include <exception>
#include <set>
#include <stdexcept>

#include "platform/folders.h"
#include "platform/host_file.h"
#include "platform/machine.h"
#include "platform/random_file.h"
#include "platform/run_time_error.h"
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

// A file by the run file's name already there: left by an earlier process
// of this number. Waited for while another terminal has it (completing it,
// which removes it); removed when it holds nothing to post; anything else
// is kept for the user, and this run does not start.
void clear_leftover(FileAccess& files, const std::string& dos_name, const std::string& host_path) {
    try {
        files.open(kStoppedRunFile, dos_name, kRunRecordLength);
    } catch (const RunTimeError& e) {
        if (e.code() == kFileNotFound) return;
        throw;
    }
    struct Closer {
        FileAccess& files;
        ~Closer() { files.close(kStoppedRunFile); }
    } closer{files};
    files.lock_file(kStoppedRunFile);
    if (!files.is_linked(kStoppedRunFile)) return;
    const RunFileReading reading = read_run_file(run_file_records(files, kStoppedRunFile));
    if (!reading.header || reading.header->pending()) {
        throw RunTimeError(kFileAlreadyExists, files.file_name(kStoppedRunFile));
    }
    delete_host_file(host_path);
}

}  // namespace

bool is_live_run_here(const std::string& host_path) { return live_runs().count(host_path) != 0; }

std::vector<Record> run_file_records(const FileAccess& files, int file_number) {
    std::vector<Record> records;
    const long count = files.record_count(file_number);
    for (long record = 1; record <= count; ++record) records.push_back(files.read_existing(file_number, record));
    return records;
}

KeptRun::KeptRun(PostingBooks& books, const Drives& drives, RunHeader header)
    : files_(books.files()), header_(std::move(header)), exceptions_at_start_(std::uncaught_exceptions()) {
    header_.state = RunHeader::kOpen;
    header_.entries = 0;
    const std::string dos_name = books.ledger_file(run_file_prefix(header_.ledger) + host_name() + "." +
                                                   std::to_string(current_pid()));
    host_path_ = drives.host_path(dos_name);
    make(dos_name);
    live_runs().insert(host_path_);
}

// The file is made under its name in the making, locked, its header written
// and synced there, and only then given its own name: no terminal ever
// finds a run file by its own name that is empty, or unlocked while this
// run lives. The lock is held through the file as made, which stays open
// for the run (closing any descriptor of the file would let it go; every
// open of the file in this process shares that one). Its one
// record goes straight to the disk: no journal is needed for a file that
// no other program reads before it is whole.
void KeptRun::make(const std::string& dos_name) {
    const std::string making_path = host_path_ + std::string(kRunFileMakingSuffix);
    while (true) {
        as_made_.emplace(making_path, kRunRecordLength, RandomFile::Mode::kCreate);
        as_made_->host()->lock(0, 0);
        // Left by an earlier process of this number and cleared away by a
        // terminal meanwhile: made again.
        if (as_made_->host()->linked()) break;
        as_made_.reset();
    }
    as_made_->host()->set_size(0);
    as_made_->write(kRunHeaderRecord, sealed_run_header(header_, {header_.encode()}));
    as_made_->host()->sync();
    // Renamed through the descriptor that holds the lock, which from then on
    // is the one every open of the file by its own name shares: neither a
    // checkpoint that syncs it by that name (as opening the next file may
    // run one) nor the program closing its files before the run is over
    // closes another descriptor of it, and so lets the lock go.
    while (!as_made_->host()->rename_unless_taken(host_path_)) clear_leftover(files_, dos_name, host_path_);
    sync_folder(folder_of_path(host_path_));
    // Written through its own name, so that a journal names the file that
    // the next program will find.
    files_.open(kKeptRunFile, dos_name, kRunRecordLength);
}

KeptRun::~KeptRun() {
    live_runs().erase(host_path_);
    // A run posted, or with nothing posted, leaves nothing to complete; a
    // run that ended otherwise (an error, an update that failed) is left
    // for the next posting program, and so is a posted run left by an error
    // before its summary was printed, for the next to print it. What is on
    // disk decides, not what this
    // run last staged. The file is removed while this run still holds it
    // locked, and only then closed: once any descriptor of it closes, its
    // lock is gone and another terminal may take it for a stopped run.
    try {
        if (as_made_ && as_made_->host()->linked()) {
            const long records = as_made_->record_count();
            const std::optional<RunHeader> on_disk =
                records == 0 ? std::nullopt : RunHeader::decode(as_made_->read(kRunHeaderRecord));
            const bool left_by_error = std::uncaught_exceptions() > exceptions_at_start_;
            const bool done = on_disk && !on_disk->pending() && !(left_by_error && on_disk->summary_owed());
            if (records == 0 || done) remove_company_file(files_.drives(), host_path_);
        }
    } catch (...) {
        // Left behind: the next posting program looks at it again.
    }
    try {
        if (files_.is_open(kKeptRunFile)) files_.close(kKeptRunFile);
    } catch (...) {
    }
    as_made_.reset();
}

void KeptRun::seal(const RunHeader& header) {
    on_disk_.clear();   // until the update commits
    sealed_ = run_file_records(files_, kKeptRunFile);
    sealed_.front() = sealed_run_header(header, sealed_);
    files_.write(kKeptRunFile, kRunHeaderRecord, sealed_.front());
}

void KeptRun::committed() {
    on_disk_ = std::move(sealed_);
    sealed_.clear();
}

void KeptRun::keep(const LedgerRunFigures& figures, const NominalRunTotals& totals, std::span<const int> moved) {
    require_update(files_);
    ++header_.entries;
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
    seal(header_);
}

void KeptRun::keep(const CashRunFigures& figures, float posting_date, bool counts) {
    require_update(files_);
    if (counts) ++header_.entries;
    header_.posting_date = posting_date;
    files_.write(kKeptRunFile, kRunFiguresRecord, figures.encode());
    seal(header_);
}

void KeptRun::keep_first_entry(long record) {
    require_update(files_);
    header_.first_entry = record;
    seal(header_);
}

void KeptRun::mark_printed(long printed) {
    header_.printed = printed;
    rewrite_on_disk([&](RunHeader& on_disk) { on_disk.printed = printed; });
}

void KeptRun::mark_summary_printed() {
    header_.summary_printed = true;
    rewrite_on_disk([](RunHeader& on_disk) { on_disk.summary_printed = true; });
}

void KeptRun::rewrite_on_disk(const std::function<void(RunHeader&)>& change) {
    if (files_.in_update()) throw std::logic_error("a run's printed mark written inside an update");
    // What is on disk, with the count: an update that failed after this run
    // counted an entry in memory never reached the file. Taken out while
    // the write is under way: should it fail, the file is read again.
    std::vector<Record> records = on_disk_.empty() ? run_file_records(files_, kKeptRunFile) : std::move(on_disk_);
    on_disk_.clear();
    std::optional<RunHeader> on_disk = RunHeader::decode(records.front());
    if (!on_disk) throw RunTimeError(kCorruptChain, files_.file_name(kKeptRunFile) + " record 1");
    change(*on_disk);
    records.front() = sealed_run_header(*on_disk, records);
    files_.write(kKeptRunFile, kRunHeaderRecord, records.front());
    on_disk_ = std::move(records);
}

void KeptRun::mark_ended() {
    require_update(files_);
    RunHeader ended = header_;
    ended.state = RunHeader::kEnded;
    seal(ended);
}

}  // namespace daybook
