// A bank statement file (store/bank_statement_records.h) as its readers and
// writers see it: the file's head, its statement lines in the order
// imported, and its matches, each whole with its lines and movements and
// whether an unmatch has ended it. The import, the reconciliation program
// and the export read through BankStatement and write through
// BankStatementWriter, each change inside one update. A record that fails
// its checksum, a part out of its place, a kind or value the suite never
// writes, a match naming a record that is no line of the file, a line or
// movement in two live matches, an unmatch of what is not a live match, or
// a file that ends inside a record or a match is damage:
// RunTimeError(kCorruptChain, "BANK1 record <n>"), never skipped.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "store/bank_statement_records.h"
#include "store/file_access.h"

namespace daybook {

struct FiledLine {
    long record = 0;   // the line's number
    StatementLine line;
};

struct BankMatch {
    long record = 0;   // its head's record: the match's number
    BankMatchHead head;
    std::vector<long> lines;                  // the statement lines' records
    std::vector<MatchedMovement> movements;
    long ended_by = 0;                        // the unmatch's record; 0 while the match stands
    bool live() const { return ended_by == 0; }
};

class BankStatement {
public:
    // The file at the DOS name read whole under record 1's hold (so that it
    // ends where a write of another terminal ends); none, or an empty file
    // (made for a first import that never committed), reads as no
    // statement yet.
    static BankStatement read(const Drives& drives, const std::string& dos_name);
    // The records of an open file as they stand inside the caller's update.
    static BankStatement read(const FileAccess& files, int file_number);
    // The file's bytes as they stand; `file_name` names its damage.
    static BankStatement parse(const std::string& file_name, const std::string& bytes);

    bool empty() const { return !head_; }
    const std::optional<BankFileHead>& head() const { return head_; }
    const std::vector<FiledLine>& lines() const { return lines_; }
    // Every match made, the ended ones too, in the order made.
    const std::vector<BankMatch>& matches() const { return matches_; }

    const FiledLine* line_at(long record) const;
    // The live match holding the line or the movement; nullptr when none.
    const BankMatch* match_of_line(long record) const;
    const BankMatch* match_of(const MovementId& movement) const;
    const BankMatch* match_at(long record) const;

private:
    std::optional<BankFileHead> head_;
    std::vector<FiledLine> lines_;
    std::vector<BankMatch> matches_;
    friend class BankStatementReader;
};

// Writes to an open bank statement file, inside the caller's update only:
// the first write holds record 1 until the update is over, so that two
// terminals importing or matching at once take their turns, each seeing
// what the other wrote.
class BankStatementWriter {
public:
    BankStatementWriter(FileAccess& files, int file_number) : files_(files), file_(file_number) {}

    // Holds record 1 (waiting for another terminal's update to end); the
    // caller then reads the file afresh before it decides what to write.
    void hold();
    void write_head(const BankFileHead& head);
    // Each returns the record number of what it wrote.
    long append(const StatementLine& line);
    long append(const BankMatchHead& head, const std::vector<long>& lines, const std::vector<MatchedMovement>& movements);
    long append(const BankUnmatch& unmatch);

private:
    long next_record() const;
    void put(long record, Record bytes, long sealed_by);
    FileAccess& files_;
    int file_;
    bool held_ = false;
};

// Opens the account's bank statement file when there is one; false when
// there is none yet.
bool open_bank_statement_file(FileAccess& files, const Drives& drives, int file_number, const std::string& dos_name);
// Makes the file, empty, for a first import (opening it when another
// terminal just made it): its name is synced to its folder before the
// update that writes its first records can commit.
void create_bank_statement_file(FileAccess& files, int file_number, const std::string& dos_name);

}  // namespace daybook
