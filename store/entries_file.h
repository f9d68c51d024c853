// The entries file of a ledger (store/entry_records.h) as its readers and
// its one writer see it: each entry and run end whole, with its parts, in
// the order posted. The posting runs append through EntriesWriter inside
// the update of what they record; the export, the check, the reprint and a
// stopped run's completion read through EntriesLog, by run or by date.
// A record that fails its checksum, a part out of its place, a kind or
// value the suite never writes, or a file that ends inside a record or an
// entry is damage: RunTimeError(kCorruptChain, "SENTRIES record <n>"),
// never skipped.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drives.h"
#include "store/entry_records.h"
#include "store/file_access.h"

namespace daybook {

// "SENTRIES" or "PENTRIES": the ledger's entries file, beside its
// transaction file.
std::string_view entries_file_name(char ledger);

// A YYMMDD date as YYYYMMDD, for ordering and ranges: years 80 to 99 are
// the 1900s, 00 to 79 the 2000s.
long entry_date_key(float yymmdd);

// An invoice production document as printed: what its form needs again.
struct LoggedDocument {
    DocumentAddress address;
    std::optional<DocumentAddress> delivery;
    DocumentNotes notes;
    DocumentVat vat;
    std::vector<DocumentLine> lines;
};

struct LoggedEntry {
    long record = 0;   // its head's record: the entry's number in the file
    EntryHead head;
    std::vector<EntryLine> lines;
    std::vector<EntryAllocation> allocations;
    std::vector<EntryPosting> postings;       // a nominal entry's own posting
    std::optional<LoggedDocument> document;   // invoice production's documents

    bool invoice_or_credit_note() const {
        return head.kind == EntryKind::kInvoice || head.kind == EntryKind::kCreditNote;
    }
    bool receipt_or_payment() const { return head.kind == EntryKind::kReceipt || head.kind == EntryKind::kPayment; }
};

struct LoggedRunEnd {
    long record = 0;
    RunEndHead head;
    std::vector<EntryPosting> postings;   // as made, in the order made
};

class EntriesLog {
public:
    // The entries file at the DOS name read whole; none (a company from
    // before the file existed, or a ledger never posted to) reads empty.
    static EntriesLog read(const Drives& drives, const std::string& dos_name);
    // The records of an open file from `first_record` (a head) to its end,
    // as they stand inside the caller's update.
    static EntriesLog read(const FileAccess& files, int file_number, long first_record = kEntriesFileRecord);
    // The file's bytes as they stand (the check, which opens nothing
    // through file access); `file_name` names its damage.
    static EntriesLog parse(const std::string& file_name, const std::string& bytes);

    const std::vector<LoggedEntry>& entries() const { return entries_; }
    const std::vector<LoggedRunEnd>& run_ends() const { return run_ends_; }

    // The entries dated from `from` to `to` (YYYYMMDD keys, both
    // inclusive), in the order posted.
    std::vector<const LoggedEntry*> dated(long from, long to) const;
    // The entries of the run whose first entry is `run`, in the order posted.
    std::vector<const LoggedEntry*> of_run(long run) const;
    const LoggedEntry* entry_at(long record) const;

private:
    std::vector<LoggedEntry> entries_;
    std::vector<LoggedRunEnd> run_ends_;
    friend class EntriesReader;
};

// Appends to an open entries file, inside the caller's update only: each
// append locks record 1 until the update is over, so that terminals posting
// to the ledger at once take the records after the last one by one.
class EntriesWriter {
public:
    EntriesWriter(FileAccess& files, int file_number, char ledger) : files_(files), file_(file_number), ledger_(ledger) {}

    // The records of the entry (or run end) after the last, sealed; its
    // record number. An entry whose run is 0 is the first of its run, and
    // its run is its own number. The file's own record goes first when the
    // file is empty, dated by `created` (YYYYMMDDHHMMSS).
    long append(const LoggedEntry& entry, std::string_view created);
    long append(const LoggedRunEnd& end, std::string_view created);

private:
    long append_records(const std::function<std::vector<Record>(long head)>& make, std::string_view created);
    FileAccess& files_;
    int file_;
    char ledger_;
};

// Runs `write`, outside any update, with the open entries file's record 1
// held as every append holds it. What a posting run writes beside its
// entries without an update (its run file's count of entries printed) then
// waits while a backup holds the whole company still, so a copy never
// finds it half written.
void with_entries_held(FileAccess& files, int file_number, const std::function<void()>& write);

// Opens the ledger's entries file when the company has one; false when it
// has none yet.
bool open_entries_file(FileAccess& files, const Drives& drives, int file_number, const std::string& dos_name);
// Makes the ledger's entries file, empty, for the first record of a company
// from before the file existed (opens it if another terminal just made it):
// its name is synced to its folder before the update that writes it can
// commit. Opening nothing and recovering nothing, it may be called inside
// that update.
void create_entries_file(FileAccess& files, const Drives& drives, int file_number, const std::string& dos_name);

}  // namespace daybook
