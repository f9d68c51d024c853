// All-or-nothing updates. Every group of records that must change together
// (an entry's transaction, PTRAN2 record, account record and record 1; a
// nominal posting with its account and control records; the VAT record; a
// whole end-of-run; an account created, amended or deleted; later a file
// replaced by month-end) is written through one Update:
//
//     Update update(files);                     // begin (or join the open one)
//     files.write(kTransactionFile, n, record);  // staged, not yet on disk
//     ...                                        // reads see the staged images
//     update.commit();                           // on disk and synced, or nothing
//
// While an update is open, FileAccess::write only stages the new image of
// the record (reads of it return the staged image), and unlock requests are
// held back until the update is over, so no other terminal can read a record
// the update has changed before the change is on disk (two-phase locking). An
// Update made while another is open on the same FileAccess joins it: its
// commit does nothing and the outermost commit writes everything, so
// post_nominal alone is one update and the nominal run of ledger entry, which
// opens one around all its postings and the VAT file, is one update too.
// An Update destroyed without commit (an error, a refusal) drops the staged
// images: nothing of it reaches the files.
//
// Commit is a redo journal beside the data files:
//   1. the staged changes (record images by file and byte offset, new file
//      lengths, work files to copy over a data file) are written to this
//      process's journal file JOURNALS/JNL.<host>.<pid> in the folder of
//      the first file changed, ending with a checksum, and it is synced;
//   2. each change is written in place and every changed file synced;
//   3. the journal's start and end marks are wiped and synced (the file is
//      kept for the process's next update); then the held-back unlocks are
//      let go.
// A failure in step 1 leaves the files as they were. A failure in step 2 (a
// full disk, an I/O error) puts back the images read before the update and
// empties the journal, so the files are as before and the run-time error
// (61, 57) is raised; so does a failure to wipe the journal in step 3. Only
// when even putting back fails is the journal left, with the records still
// locked, for the next program, which completes the update.
//
// Recovery (store/journal.h) runs whenever a program opens a data file and
// whenever it takes a lock: every journal in the company's folders whose
// owner is gone is replayed when it is complete (its checksum holds) or
// discarded when it is not, then removed; it never asks a question. Each
// journal carries two lock bytes: byte 0 is held by its owner for as long
// as the owner lives and byte 1 while it commits, so a live terminal's
// journal is never touched by another, and a program waits out a commit in
// progress before it reads. The dead owner's record locks are gone with it,
// so the first program that locks one of its records finds and replays the
// journal before it reads the record.
#pragma once
#include <string>

#include "store/file_access.h"

namespace daybook {

class Update {
public:
    explicit Update(FileAccess& files);
    ~Update();
    Update(const Update&) = delete;
    Update& operator=(const Update&) = delete;

    // Writes the update and syncs it (the outermost one); a joined update's
    // commit leaves that to the outermost. Raises the run-time error of a
    // failed write with the files as before the update.
    void commit();

private:
    FileAccess& files_;
    bool committed_ = false;
};

}  // namespace daybook
