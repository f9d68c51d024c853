// All-or-nothing updates. Every group of records that must change together
// (an entry's transaction, PTRAN2 record, account record and record 1; a
// nominal posting with its account and control records; the VAT record; a
// whole end-of-run; an account created, amended or deleted; later a file
// replaced by month-end) is written through one Update:
//
//     Update update(files);                     // begin (or join the open one)
//     files.write(kTransactionFile, n, record);  // staged, not yet on disk
//     ...                                        // reads see the staged images
//     update.commit();                           // committed (its journal synced), or nothing
//
// While an update is open, FileAccess::write only stages the new image of
// the record (reads of it return the staged image), and unlock requests are
// held back until the update is over, so no other terminal can read a record
// the update has changed before the change is in place (two-phase locking). An
// Update made while another is open on the same FileAccess joins it: its
// commit does nothing and the outermost commit writes everything, so
// post_nominal alone is one update and the nominal run of ledger entry, which
// opens one around all its postings and the VAT file, is one update too.
// An Update destroyed without commit (an error, a refusal) drops the staged
// images: nothing of it reaches the files.
//
// Commit is a redo journal beside the data files (store/journal.h):
//   0. the work files it copies over data files are synced, and then each
//      one's folder once, so that what the journal names is on the disk;
//   1. the staged changes (record images by file and byte offset, new file
//      lengths, work files to copy over a data file) are appended, numbered,
//      to this process's journal JOURNALS/JNL.<host>.<pid> in the folder of
//      the first file changed, ending with a checksum, and synced: the one
//      sync the user waits for, after which the update is committed;
//   2. each change is written in place, without a sync, and the journal's
//      entry marked applied (not synced either);
//   3. the held-back unlocks are let go.
// The files are synced later, by a checkpoint (store/checkpoint.h): every
// so many updates, after an update that cuts or replaces a whole file,
// before a run file is removed, and at the program's end; only then is the
// journal written again from its start.
// A failure in step 1 leaves the files as they were. A failure in step 2 (a
// full disk, an I/O error) puts back the images read before the update,
// synced, and makes the entry incomplete, so the files are as before and the
// run-time error (61, 57) is raised. Only when even putting back fails is
// the entry left, with the records still locked, for the next program,
// which completes the update.
//
// Recovery (store/checkpoint.h) runs whenever a program opens a data file
// and whenever it newly takes a lock: the journals of programs that are gone
// are completed and then emptied; it never asks a question. Each journal
// carries two lock bytes: byte 0 is held by its owner for as long as the
// owner lives and byte 1 while it commits, so a live terminal's journal is
// never replayed by another, and a program waits out a commit in progress
// before it reads. The dead owner's record locks are gone with it, so the
// first program that locks one of its records finds and completes the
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

    // Commits the update (the outermost one): its journal entry synced, its
    // changes in place; a joined update's commit leaves that to the
    // outermost. Raises the run-time error of a failed write with the files
    // as before the update.
    void commit();

private:
    FileAccess& files_;
    bool committed_ = false;
};

}  // namespace daybook
