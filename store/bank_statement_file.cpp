// Reading the bank statement file record by record into its lines and
// matches, and appending to it.
#include "store/bank_statement_file.h"

#include <functional>
#include <map>
#include <set>

#include "platform/random_file.h"
#include "platform/run_time_error.h"
#include "store/entry_records.h"

namespace daybook {

namespace {

// The file number a reader of its own opens the file under.
constexpr int kReadBankFile = 1;

}  // namespace

// Walks the records in order, each sealed and in its place, and then holds
// the matches to the lines and to each other.
class BankStatementReader {
public:
    // The records come through a callback, so one walk serves both an open file and bytes in
    // memory. Whatever the callback refers to must outlive the reader.
    BankStatementReader(std::string file_name, long record_count, std::function<Record(long)> fetch)
        : file_name_(std::move(file_name)), count_(record_count), fetch_(std::move(fetch)) {}

    BankStatement read() {
        BankStatement statement;
        // No records at all gives a statement without a head, which empty() reports; once there is
        // a record, the first must be a valid head.
        if (count_ == 0) return statement;
        const Record first = record(kBankFileRecord, kBankFileRecord, 0);
        if (entry_record_kind(first) != static_cast<char>(BankRecordKind::kFile)) damaged(kBankFileRecord);
        statement.head_ = decoded(BankFileHead::decode(first), kBankFileRecord);
        // From a match's head record to its index in matches_. An index stays good when push_back
        // moves the vector's elements, where a pointer would not.
        std::map<long, std::size_t> match_index;
        // Each case steps n itself, because a match takes up more than one record.
        for (long n = kBankFileRecord + 1; n <= count_;) {
            const Record r = record(n, n, 0);
            switch (static_cast<BankRecordKind>(entry_record_kind(r))) {
                case BankRecordKind::kLine:
                    statement.lines_.push_back({n, decoded(StatementLine::decode(r), n)});
                    ++n;
                    break;
                case BankRecordKind::kMatch:
                    match_index[n] = statement.matches_.size();
                    statement.matches_.push_back(match(n, r));
                    // Steps over the head and its parts, which match() has already read: a head at
                    // record 5 with 3 parts fills 5 to 8, and the walk goes on at 9.
                    n += 1 + statement.matches_.back().head.parts;
                    break;
                case BankRecordKind::kUnmatch: {
                    const BankUnmatch u = decoded(BankUnmatch::decode(r), n);
                    // Only matches already walked are in the index, so an unmatch must stand after
                    // the match it names. The live() test below then refuses a second unmatch of
                    // the same match.
                    const auto found = match_index.find(u.match);
                    if (found == match_index.end()) damaged(n);
                    BankMatch& ended = statement.matches_[found->second];
                    if (!ended.live()) damaged(n);
                    ended.ended_by = n;
                    ++n;
                    break;
                }
                // Also catches a second file head, and a part record standing where no match head
                // claims it.
                default: damaged(n);
            }
        }
        // Waits for the whole walk, since a later unmatch decides whether an earlier match still
        // stands.
        hold_matches_together(statement);
        return statement;
    }

private:
    [[noreturn]] void damaged(long record) const {
        throw RunTimeError(kCorruptChain, file_name_ + " record " + std::to_string(record));
    }

    // Record n, which must be there, sealed for `sealed_by` and standing at `part`.
    Record record(long n, long sealed_by, int part) const {
        // Tested before fetching, so a match whose parts run past the end is reported as damage:
        // with 7 records, a head at 5 claiming 3 parts fails on record 8.
        if (n > count_) damaged(n);
        Record r = fetch_(n);
        if (!entry_record_sealed(r, sealed_by) || entry_record_part(r) != part) damaged(n);
        return r;
    }

    // Turns a decode that yielded no value into damage naming record n.
    template <typename T>
    T decoded(const std::optional<T>& value, long n) const {
        if (!value) damaged(n);
        return *value;
    }

    BankMatch match(long n, const Record& head) const {
        BankMatch m;
        m.record = n;
        m.head = decoded(BankMatchHead::decode(head), n);
        for (int part = 1; part <= m.head.parts; ++part) {
            const long at = n + part;
            // A part is sealed for its head's record, not its own, and carries its position, so a
            // part of another match or one out of order is refused. Lines and movements may come
            // in either order.
            const Record r = record(at, n, part);
            switch (static_cast<BankRecordKind>(entry_record_kind(r))) {
                case BankRecordKind::kMatchedLine: m.lines.push_back(decoded(MatchedLine::decode(r), at).line); break;
                case BankRecordKind::kMatchedMovement: m.movements.push_back(decoded(MatchedMovement::decode(r), at)); break;
                default: damaged(at);
            }
        }
        // A match is at least one line against at least one movement.
        if (m.lines.empty() || m.movements.empty()) damaged(n);
        // A head with parts of 0 or less has failed the test above, so the walk in read() always
        // moves forward.
        return m;
    }

    // Each line a match names is a line written before it; no line or
    // movement is in two matches that stand.
    void hold_matches_together(const BankStatement& statement) const {
        std::set<long> line_records;
        for (const FiledLine& l : statement.lines_) line_records.insert(l.record);
        std::set<long> lines_matched;
        std::set<MovementId> movements_matched;
        for (const BankMatch& m : statement.matches_) {
            for (long line : m.lines) {
                // Checked for ended matches too, before they are skipped.
                if (!line_records.count(line) || line > m.record) damaged(m.record);
            }
            // An ended match gives up its lines and movements: a line matched, unmatched and
            // matched again is in two matches here but only one that stands.
            if (!m.live()) continue;
            for (long line : m.lines) {
                // The insert fails on a repeat, whether from another live match or from the same
                // line named twice in this one.
                if (!lines_matched.insert(line).second) damaged(m.record);
            }
            for (const MatchedMovement& movement : m.movements) {
                if (!movements_matched.insert(movement.id).second) damaged(m.record);
            }
        }
    }

    std::string file_name_;
    long count_;
    std::function<Record(long)> fetch_;
};

BankStatement BankStatement::read(const FileAccess& files, int file_number) {
    // A file cut inside a record ends in a damaged one: read_existing
    // refuses it by name.
    BankStatementReader reader(files.file_name(file_number), files.record_count(file_number),
                               [&](long n) { return files.read_existing(file_number, n); });
    return reader.read();
}

BankStatement BankStatement::read(const Drives& drives, const std::string& dos_name) {
    if (!host_file_exists(drives.host_path(dos_name))) return {};
    FileAccess files(drives);
    files.open(kReadBankFile, dos_name, kBankRecordLength);
    // Taken before the record count is asked for, so that count and records belong to the same
    // state of the file.
    files.hold_record(kReadBankFile, kBankFileRecord);
    BankStatement statement = read(files, kReadBankFile);
    files.let_go_record(kReadBankFile, kBankFileRecord);
    return statement;
}

BankStatement BankStatement::parse(const std::string& file_name, const std::string& bytes) {
    const long whole = static_cast<long>(bytes.size() / kBankRecordLength);
    // A cut last record is counted so that the walk reaches it and fails there. Two whole records
    // and 5 spare bytes give whole 2 and count 3, and fetching record 3 throws; ignoring the tail
    // would hide the damage.
    const long count = whole + (bytes.size() % kBankRecordLength != 0 ? 1 : 0);
    BankStatementReader reader(file_name, count, [&](long n) {
        if (n > whole) throw RunTimeError(kCorruptChain, file_name + " record " + std::to_string(n));
        return bytes.substr(static_cast<std::size_t>(n - 1) * kBankRecordLength, kBankRecordLength);
    });
    return reader.read();
}

// The pointer leads into this statement's own vector, so it must not be used after the statement
// is gone. The other lookups below work the same way.
const FiledLine* BankStatement::line_at(long record) const {
    for (const FiledLine& l : lines_) {
        if (l.record == record) return &l;
    }
    return nullptr;
}

const BankMatch* BankStatement::match_of_line(long record) const {
    for (const BankMatch& m : matches_) {
        // Ended matches are passed over, and the reader allows a line in one live match at most,
        // so the first hit is the only one.
        if (!m.live()) continue;
        for (long line : m.lines) {
            if (line == record) return &m;
        }
    }
    return nullptr;
}

const BankMatch* BankStatement::match_of(const MovementId& movement) const {
    for (const BankMatch& m : matches_) {
        if (!m.live()) continue;
        for (const MatchedMovement& matched : m.movements) {
            if (matched.id == movement) return &m;
        }
    }
    return nullptr;
}

// Finds ended matches as well; test live() on the result where that matters.
const BankMatch* BankStatement::match_at(long record) const {
    for (const BankMatch& m : matches_) {
        if (m.record == record) return &m;
    }
    return nullptr;
}

// --- writing ------------------------------------------------------------------------

void BankStatementWriter::hold() {
    // A logic_error, not a RunTimeError: this is a mistake in the calling program, not damage in
    // the file.
    if (!files_.in_update()) throw std::logic_error("a bank statement record written outside its update");
    if (held_) return;
    files_.hold_record(file_, kBankFileRecord);
    files_.let_go_record(file_, kBankFileRecord);   // let go at the commit
    // Later writes skip the hold. The flag is not cleared again, so use a new writer for each
    // update.
    held_ = true;
}

// An empty file gives 2, as does one holding just its head; a file of 7 records gives 8.
long BankStatementWriter::next_record() const {
    // Record 1 comes first even when the head is written last.
    return std::max<long>(files_.record_count(file_), kBankFileRecord) + 1;
}

void BankStatementWriter::put(long record, Record bytes, long sealed_by) {
    hold();
    // Sealing alters the bytes, so it comes after the record is complete and before it is written.
    // The value of sealed_by must be the one the reader will check against.
    seal_entry_record(bytes, sealed_by);
    files_.write(file_, record, bytes);
}

void BankStatementWriter::write_head(const BankFileHead& head) { put(kBankFileRecord, head.encode(), kBankFileRecord); }

long BankStatementWriter::append(const StatementLine& line) {
    // The number is taken before put() calls hold(), so the caller should already hold record 1
    // when it appends.
    const long n = next_record();
    put(n, line.encode(), n);
    return n;
}

long BankStatementWriter::append(const BankMatchHead& head, const std::vector<long>& lines,
                                 const std::vector<MatchedMovement>& movements) {
    const long n = next_record();
    BankMatchHead h = head;
    // Any parts value the caller set is replaced by the true count. Both lists must have an entry,
    // as the reader refuses a match lacking either.
    h.parts = static_cast<int>(lines.size() + movements.size());
    put(n, h.encode(), n);
    // Numbering runs on from the lines into the movements. With n at 10, two lines and one
    // movement, the head is record 10 and the parts 11, 12 and 13, all sealed for 10.
    int part = 0;
    for (long line : lines) {
        ++part;
        put(n + part, MatchedLine{line}.encode(part), n);
    }
    for (const MatchedMovement& m : movements) {
        ++part;
        put(n + part, m.encode(part), n);
    }
    return n;
}

// Nothing here checks that the match named is live; an unmatch of any other makes the file read as
// damaged, so look it up first.
long BankStatementWriter::append(const BankUnmatch& unmatch) {
    const long n = next_record();
    put(n, unmatch.encode(), n);
    return n;
}

bool open_bank_statement_file(FileAccess& files, const Drives& drives, int file_number, const std::string& dos_name) {
    if (!host_file_exists(drives.host_path(dos_name))) return false;
    files.open(file_number, dos_name, kBankRecordLength);
    return true;
}

// No head is written, so until the import writes one the file has no records and reads as no
// statement.
void create_bank_statement_file(FileAccess& files, int file_number, const std::string& dos_name) {
    files.create(file_number, dos_name, kBankRecordLength);
}

}  // namespace daybook
