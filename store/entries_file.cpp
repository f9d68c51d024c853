// Reading the entries file record by record into whole entries and run
// ends, and appending to it.
#include "store/entries_file.h"

#include <algorithm>

#include "platform/host_file.h"
#include "platform/random_file.h"
#include "platform/run_time_error.h"

namespace daybook {

namespace {

// The file number a reader of its own opens the entries file under.
constexpr int kReadEntriesFile = 1;

}  // namespace

// Any letter other than P gives the SENTRIES name.
std::string_view entries_file_name(char ledger) { return ledger == 'P' ? "PENTRIES" : "SENTRIES"; }

// Makes dates sort across the century: years 80 to 99 are taken as 19xx and 00 to 79 as 20xx. So
// 991231 becomes 19991231 and 240105 becomes 20240105, which is larger, though the six-digit
// number is smaller.
long entry_date_key(float yymmdd) {
    const long number = static_cast<long>(yymmdd);
    const long year = number / 10000;
    return (year < 80 ? 20000000 : 19000000) + number;
}

// Walks the records in order: a head, then exactly its parts, each sealed
// with the head's record number and standing in its own place.
class EntriesReader {
public:
    // The file is reached only through fetch, which takes record numbers from 1, so the same walk
    // serves an open file and bytes in memory. The count takes in a part record at the end, which
    // fetch must refuse.
    EntriesReader(std::string file_name, long record_count, std::function<Record(long)> fetch)
        : file_name_(std::move(file_name)), count_(record_count), fetch_(std::move(fetch)) {}

    EntriesLog read(long first_record) {
        EntriesLog log;
        long n = first_record;
        // The file's own head is tested only when reading starts at it. An empty file has no head
        // to test and gives an empty log; a later start must fall on the head of an entry or run
        // end.
        if (n == kEntriesFileRecord && count_ >= 1) {
            const Record r = fetch_(n);
            if (entry_record_kind(r) != static_cast<char>(EntryRecordKind::kFile) || !entry_record_sealed(r, n) ||
                !EntriesFileHead::decode(r)) {
                damaged(n);
            }
            ++n;
        }
        while (n <= count_) {
            // A head is sealed with its own record number and is part 0, so a walk that lands in
            // the middle of an entry stops here as damaged.
            const Record head = record(n, n, 0);
            const char kind = entry_record_kind(head);
            if (kind == static_cast<char>(EntryRecordKind::kEntry)) {
                log.entries_.push_back(entry(n, head));
                // Steps over the head and its parts: an entry at record 2 with 3 parts fills 2 to
                // 5, and the next head is looked for at 6.
                n += 1 + log.entries_.back().head.parts;
            } else if (kind == static_cast<char>(EntryRecordKind::kRunEnd)) {
                log.run_ends_.push_back(run_end(n, head));
                n += 1 + log.run_ends_.back().head.parts;
            } else {
                damaged(n);
            }
        }
        return log;
    }

private:
    [[noreturn]] void damaged(long record) const {
        // check_entries() takes the number from the end of this text, so the record number must
        // stay last, after a space.
        throw RunTimeError(kCorruptChain, file_name_ + " record " + std::to_string(record));
    }

    // Record n, which must be there, sealed for the head at `head`, and
    // stand at `part` of its entry.
    Record record(long n, long head, int part) const {
        // Catches an entry that promises more parts than the file holds: a head at 10 with 4 parts
        // in a file of 12 records is reported at record 13.
        if (n > count_) damaged(n);
        Record r = fetch_(n);
        // The seal is tested against the head's number, so a record left from a different entry is
        // refused even when its part number fits.
        if (!entry_record_sealed(r, head) || entry_record_part(r) != part) damaged(n);
        return r;
    }

    // Turns a record that will not decode into damage named by its own number, so the callers can
    // use the value without testing it.
    template <typename T>
    T decoded(const std::optional<T>& value, long n) const {
        if (!value) damaged(n);
        return *value;
    }

    // Builds one entry from its head and exactly head.parts records after it. Lines, allocations
    // and postings may come in any order, but the document's other records are accepted only once
    // its address has been read.
    LoggedEntry entry(long n, const Record& head) const {
        LoggedEntry e;
        e.record = n;
        e.head = decoded(EntryHead::decode(head), n);
        std::optional<LoggedDocument> document;
        for (int part = 1; part <= e.head.parts; ++part) {
            const long at = n + part;
            const Record r = record(at, n, part);
            switch (static_cast<EntryRecordKind>(entry_record_kind(r))) {
                case EntryRecordKind::kLine: e.lines.push_back(decoded(EntryLine::decode(r), at)); break;
                case EntryRecordKind::kAllocation: e.allocations.push_back(decoded(EntryAllocation::decode(r), at)); break;
                case EntryRecordKind::kPosting: e.postings.push_back(decoded(EntryPosting::decode(r), at)); break;
                case EntryRecordKind::kAddress:
                    if (document) damaged(at);   // a document's address comes first, once
                    document.emplace();
                    document->address = DocumentAddress::decode(r);
                    break;
                case EntryRecordKind::kDelivery:
                    // A delivery address is accepted once at most, and only after the document's
                    // own address.
                    if (!document || document->delivery) damaged(at);
                    document->delivery = DocumentAddress::decode(r);
                    break;
                case EntryRecordKind::kNotes:
                    if (!document) damaged(at);
                    document->notes = decoded(DocumentNotes::decode(r), at);
                    break;
                case EntryRecordKind::kVatAnalysis:
                    if (!document) damaged(at);
                    document->vat = DocumentVat::decode(r);
                    break;
                case EntryRecordKind::kStockLine:
                    if (!document) damaged(at);
                    document->lines.push_back(decoded(DocumentLine::decode(r), at));
                    break;
                default: damaged(at);
            }
        }
        e.document = std::move(document);
        return e;
    }

    LoggedRunEnd run_end(long n, const Record& head) const {
        LoggedRunEnd end;
        end.record = n;
        end.head = decoded(RunEndHead::decode(head), n);
        for (int part = 1; part <= end.head.parts; ++part) {
            const Record r = record(n + part, n, part);
            // A run end has postings as its only parts; a record of another kind here is damage,
            // even if sealed and numbered correctly.
            if (entry_record_kind(r) != static_cast<char>(EntryRecordKind::kPosting)) damaged(n + part);
            end.postings.push_back(decoded(EntryPosting::decode(r), n + part));
        }
        return end;
    }

    std::string file_name_;
    long count_;
    std::function<Record(long)> fetch_;
};

// Takes no lock itself: a caller that reads while others may append must hold record 1, as the
// overload below does, or it may meet an entry half written.
EntriesLog EntriesLog::read(const FileAccess& files, int file_number, long first_record) {
    const long count = files.record_count(file_number);
    // A file cut inside a record ends in a damaged one: read_existing
    // refuses it by name.
    EntriesReader reader(files.file_name(file_number), count,
                         [&](long n) { return files.read_existing(file_number, n); });
    return reader.read(first_record);
}

EntriesLog EntriesLog::read(const Drives& drives, const std::string& dos_name) {
    // A ledger with no entries file yet is not an error and reads as an empty log.
    if (!host_file_exists(drives.host_path(dos_name))) return {};
    FileAccess files(drives);
    files.open(kReadEntriesFile, dos_name, kEntryRecordLength);
    // Record 1 is locked by every append until its update is over: holding
    // it, the file ends where an entry ends.
    files.hold_record(kReadEntriesFile, kEntriesFileRecord);
    EntriesLog log = read(files, kReadEntriesFile);
    files.let_go_record(kReadEntriesFile, kEntriesFileRecord);
    return log;
}

EntriesLog EntriesLog::parse(const std::string& file_name, const std::string& bytes) {
    const long whole = static_cast<long>(bytes.size() / kEntryRecordLength);
    // Leftover bytes count as one more record, so that the walk reaches them and reports damage
    // instead of ending quietly. Three whole records and 10 bytes give whole 3 and count 4, and
    // fetching record 4 throws.
    const long count = whole + (bytes.size() % kEntryRecordLength != 0 ? 1 : 0);
    EntriesReader reader(file_name, count, [&](long n) {
        if (n > whole) throw RunTimeError(kCorruptChain, file_name + " record " + std::to_string(n));
        return bytes.substr(static_cast<std::size_t>(n - 1) * kEntryRecordLength, kEntryRecordLength);
    });
    return reader.read(kEntriesFileRecord);
}

// from and to are keys as entry_date_key() makes them, not yymmdd, and both ends are included. The
// pointers lead into this log's own entries, so they hold only while the log lives and is not
// changed.
std::vector<const LoggedEntry*> EntriesLog::dated(long from, long to) const {
    std::vector<const LoggedEntry*> out;
    for (const LoggedEntry& e : entries_) {
        const long key = entry_date_key(e.head.date);
        if (key >= from && key <= to) out.push_back(&e);
    }
    return out;
}

// Gives the run's entries in file order, as pointers into this log with the same lifetime as those
// from dated(); a run with no entries gives an empty list.
std::vector<const LoggedEntry*> EntriesLog::of_run(long run) const {
    std::vector<const LoggedEntry*> out;
    for (const LoggedEntry& e : entries_) {
        if (e.head.run == run) out.push_back(&e);
    }
    return out;
}

// Matches head records only, so the number of one of an entry's parts gives null.
const LoggedEntry* EntriesLog::entry_at(long record) const {
    for (const LoggedEntry& e : entries_) {
        if (e.record == record) return &e;
    }
    return nullptr;
}

// --- appending ------------------------------------------------------------------

namespace {

std::vector<Record> entry_records(const LoggedEntry& e) {
    std::vector<Record> records;
    int part = 0;
    const auto add = [&](Record r) { records.push_back(std::move(r)); };
    EntryHead head = e.head;
    add(Record());   // the head, once its parts are counted
    for (const EntryLine& l : e.lines) add(l.encode(++part));
    for (const EntryAllocation& a : e.allocations) add(a.encode(++part));
    for (const EntryPosting& p : e.postings) add(p.encode(++part));
    if (e.document) {
        add(e.document->address.encode(EntryRecordKind::kAddress, ++part));
        if (e.document->delivery) add(e.document->delivery->encode(EntryRecordKind::kDelivery, ++part));
        add(e.document->notes.encode(++part));
        add(e.document->vat.encode(++part));
        for (const DocumentLine& l : e.document->lines) add(l.encode(++part));
    }
    // The count made here replaces whatever parts the caller's head held, since the reader steps
    // to the next head by it.
    head.parts = part;
    records.front() = head.encode();
    return records;
}

std::vector<Record> run_end_records(const LoggedRunEnd& end) {
    RunEndHead head = end.head;
    head.parts = static_cast<int>(end.postings.size());
    std::vector<Record> records{head.encode()};
    int part = 0;
    for (const EntryPosting& p : end.postings) records.push_back(p.encode(++part));
    return records;
}

}  // namespace

long EntriesWriter::append(const LoggedEntry& entry, std::string_view created) {
    return append_records(
        [&](long head) {
            LoggedEntry e = entry;
            // The run's number is the record of its first entry, known only once the place in the
            // file is fixed. An entry given run 0 that lands at record 2 is written with run 2,
            // and the run's later entries must be given 2.
            if (e.head.run == 0) e.head.run = head;   // the first entry of its run
            return entry_records(e);
        },
        created);
}

// The run number is written as the caller gave it; unlike an entry's, a run of 0 is not filled in.
long EntriesWriter::append(const LoggedRunEnd& end, std::string_view created) {
    return append_records([&](long) { return run_end_records(end); }, created);
}

long EntriesWriter::append_records(const std::function<std::vector<Record>(long head)>& make,
                                   std::string_view created) {
    if (!files_.in_update()) throw std::logic_error("an entries record written outside its update");
    files_.hold_record(file_, kEntriesFileRecord);
    // Counted only after record 1 is held, so that two terminals appending at once cannot both
    // take the same end of the file and write over each other.
    long last = files_.record_count(file_);
    if (last == 0) {
        EntriesFileHead file_head;
        file_head.ledger = ledger_;
        file_head.created = std::string(created);
        Record r = file_head.encode();
        seal_entry_record(r, kEntriesFileRecord);
        files_.write(file_, kEntriesFileRecord, r);
        // The file's head now fills record 1, so the first entry's head goes to record 2.
        last = kEntriesFileRecord;
    }
    const long head = last + 1;
    std::vector<Record> records = make(head);
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Each record is sealed with the head's number and not its own, which is how the reader
        // ties a part to its entry. Sealing comes last, when the record's contents are final.
        seal_entry_record(records[i], head);
        files_.write(file_, head + static_cast<long>(i), records[i]);
    }
    files_.let_go_record(file_, kEntriesFileRecord);   // let go at the commit
    return head;
}

// Keeps record 1 held while write() runs, so that no append by another terminal falls in the
// middle. It is for writes outside an update and refuses to start inside one; an append, which
// needs an update, takes the hold itself.
void with_entries_held(FileAccess& files, int file_number, const std::function<void()>& write) {
    if (files.in_update()) throw std::logic_error("the entries file held for a write outside an update, inside one");
    files.hold_record_unread(file_number, kEntriesFileRecord);
    // Its destructor lets the record go on the way out, also when write() throws; without it a
    // failed write would leave the record held.
    struct LetGo {
        FileAccess& files;
        int file_number;
        ~LetGo() { files.let_go_record(file_number, kEntriesFileRecord); }
    } let_go{files, file_number};
    write();
}

// Existence is tested before the open, so on false the file number has not been used and the
// caller may go on to create_entries_file().
bool open_entries_file(FileAccess& files, const Drives& drives, int file_number, const std::string& dos_name) {
    if (!host_file_exists(drives.host_path(dos_name))) return false;
    files.open(file_number, dos_name, kEntryRecordLength);
    return true;
}

// Writes no records itself; the file's head is put in by the first append, which finds the record
// count at 0.
void create_entries_file(FileAccess& files, const Drives&, int file_number, const std::string& dos_name) {
    // Made by the platform with its folder synced: the name is on the disk
    // before the update that writes the file's first records can commit.
    files.create(file_number, dos_name, kEntryRecordLength);
}

}  // namespace daybook
