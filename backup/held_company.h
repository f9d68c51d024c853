// A company brought to rest and held still while its files are copied:
// every file is held under a whole-file lock, so that no terminal is
// in the middle of an update and none can begin one until this lets go. A
// terminal that wants a record meanwhile shows "RECORD IN USE - PLEASE
// WAIT" for the moments of the copy and carries on.
//
// The locks are taken all or none: each is tried without waiting, and when
// one is busy every lock had so far is let go and that one alone is waited
// for, so a terminal holding one record while it waits for another is never
// deadlocked with the copy. Once every file is held, a checkpoint
// (store/checkpoint.h) completes the journal of any program that stopped in
// the middle of an update and syncs every committed update, so the copy
// needs none of the journals. Files their owner holds for its whole life
// are not locked: a posting run's run file changes only in an update that
// also changes the ledger files held here, so it stands still with them;
// the ledgers' lock file (store/ledger_lock.h) holds nothing, and is kept
// as the empty file it is.
// A file the process may not write cannot be written by the suite either,
// and is read without a lock.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backup/company_folders.h"
#include "platform/drives.h"
#include "platform/file_tree.h"
#include "platform/host_file.h"

namespace daybook {

class HeldCompany {
public:
    // Told the name of a file another terminal holds, before it is waited for.
    using Waiting = std::function<void(const std::string& file)>;
    HeldCompany(const Drives& drives, std::vector<CompanyFolder> folders, const std::string& leave_out,
                const Waiting& waiting);
    ~HeldCompany();
    HeldCompany(const HeldCompany&) = delete;
    HeldCompany& operator=(const HeldCompany&) = delete;

    // Every file of the company, as it stands while held.
    const std::vector<CompanyFile>& files() const { return files_; }
    // The file's bytes and stamp, read while it is held.
    std::string read(const CompanyFile& file) const;
    FileStamp stamp(const CompanyFile& file) const;

private:
    // Whether every file listed is held (or needs no lock); false when one
    // had to be waited for, which lets the others go.
    bool hold_all(const std::vector<CompanyFile>& files, const Waiting& waiting);
    void let_go();

    std::vector<CompanyFolder> folders_;
    std::vector<CompanyFile> files_;
    std::map<std::string, std::shared_ptr<HostFile>> held_;   // by host path
};

}  // namespace daybook
