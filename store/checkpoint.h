// Checkpoints and recovery of the journals (store/journal.h).
//
// A checkpoint makes every update committed so far wholly on the disk, so
// that no journal is needed for them any longer:
//   1. the counters of the company's folders are read: every update numbered
//      below them has taken its number (store/journal_folder.h);
//   2. each journal in the folders is read under its commit byte, so that a
//      commit in progress ends first; those of programs that are gone are
//      completed (recovery, below);
//   3. every file the journals' entries changed is synced, then the counters;
//   4. each folder's mark becomes its counter as read in step 1 (or the
//      number of an update a live program could neither finish nor put back,
//      if lower): from now on no program needs an entry numbered below it;
//   5. the journals of programs that are gone are emptied and removed, and
//      with them the work files they copied; this process's journals are
//      written again from their start.
// No journal is written over or removed before the mark that makes it
// needless is on the disk. A checkpoint is made every so many updates,
// before an update that cuts or replaces a whole file (the month-end, the
// zeroises) and after one that copies a work file, before a run file is
// removed (the end of a posting run), when a program ends, and whenever a
// program that reads the whole company at once (a backup) asks for one.
//
// Recovery: whenever a program opens a data file and whenever it newly takes
// a lock, the journals in the company's folders are looked at, and when one
// belongs to a program that is gone, a checkpoint completes it first:
//   - written by this machine since its last start, the program's writes in
//     place outlive it in the machine's memory, so only its updates not
//     marked applied are written again (at most its last, whose records it
//     held locked until it stopped);
//   - written before a restart (a power cut) or by another machine, any
//     write not synced may be lost: every update of it not below the marks
//     is written again, in the order of their numbers with those of the
//     other gone programs, each change left out where a live program has
//     changed the same bytes since (it holds the newer image in place).
// Replaying an update writes whole record images and absolute lengths, so
// replaying it again after a second stop is harmless. Recovery never asks a
// question; a file it cannot write is the run-time error naming it.
#pragma once
#include <string>
#include <vector>

#include "platform/drives.h"

namespace daybook {

void checkpoint(const Drives& drives);

// Completes the journals of programs that are gone (through a checkpoint),
// leaving those of running programs alone.
void recover_company(const Drives& drives);
// The same over folders (the first taken as the working folder), for tests.
void recover_journals(const std::vector<std::string>& folders);

// Removes a file this process made for a while (a run file) once no
// journal of this process needs it: a checkpoint first, when any of them
// holds updates.
void remove_company_file(const Drives& drives, const std::string& host_path);

// A program's end: its journals checkpointed, closed and removed.
void checkpoint_at_end(const Drives& drives);

}  // namespace daybook
