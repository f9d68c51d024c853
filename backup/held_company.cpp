// Holding a company still: every file locked, every journal done.
#include "backup/held_company.h"

#include <algorithm>

#include "platform/run_time_error.h"
#include "store/checkpoint.h"
#include "store/ledger_lock.h"
#include "store/run_file.h"

namespace daybook {

namespace {

// A file whose bytes are only locked, never read or written (the ledgers'
// lock): it is kept in a backup as the empty file it is, and never opened
// here, since closing another descriptor of it would drop this process's
// locks of it.
bool is_lock_only(const CompanyFile& file);

std::string file_name_of(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool held_by_owner_for_life(const CompanyFile& file) {
    const std::string name = file_name_of(file.host);
    return name.starts_with(run_file_prefix('S')) || name.starts_with(run_file_prefix('P')) || is_lock_only(file);
}

bool is_lock_only(const CompanyFile& file) { return file_name_of(file.host) == kLedgerLockFile; }

}  // namespace

HeldCompany::HeldCompany(const Drives& drives, std::vector<CompanyFolder> folders, const std::string& leave_out,
                         const Waiting& waiting)
    : folders_(std::move(folders)) {
    try {
        while (true) {
            const std::vector<CompanyFile> listed = company_files(folders_, leave_out);
            if (!hold_all(listed, waiting)) continue;
            // Held: no update is being written in any file listed. A
            // checkpoint completes what a program that stopped left in its
            // journal, and puts every committed update on the disk, before
            // anything is read.
            checkpoint(drives);
            // A file made or removed meanwhile (a run file, a work file
            // taken in) is listed again and held with the rest.
            files_ = company_files(folders_, leave_out);
            if (files_ == listed) break;
        }
    } catch (...) {
        let_go();
        throw;
    }
}

HeldCompany::~HeldCompany() { let_go(); }

bool HeldCompany::hold_all(const std::vector<CompanyFile>& files, const Waiting& waiting) {
    for (const CompanyFile& file : files) {
        if (held_by_owner_for_life(file) || held_.count(file.host)) continue;
        std::shared_ptr<HostFile> host;
        try {
            host = HostFile::open(file.host, false);
        } catch (const RunTimeError& e) {
            if (e.code() == kFileNotFound) return false;        // gone since it was listed: list again
            if (e.code() == kPermissionDenied) continue;        // read-only: nothing writes it
            throw;
        }
        if (host->try_lock(0, 0)) {
            held_[file.host] = std::move(host);
            continue;
        }
        let_go();
        if (waiting) waiting(file.archived);
        host->lock(0, 0);
        held_[file.host] = std::move(host);
        return false;
    }
    return true;
}

void HeldCompany::let_go() {
    for (auto& [path, host] : held_) {
        try {
            host->unlock(0, 0);
        } catch (...) {
        }
    }
    held_.clear();
}

FileStamp HeldCompany::stamp(const CompanyFile& file) const {
    FileStamp stamp = host_file_stamp(file.host);
    if (is_lock_only(file)) stamp.size = 0;
    return stamp;
}

std::string HeldCompany::read(const CompanyFile& file) const {
    if (is_lock_only(file)) return "";
    const auto held = held_.find(file.host);
    if (held == held_.end()) return read_host_file(file.host);
    std::string bytes(static_cast<std::size_t>(held->second->size()), '\0');
    bytes.resize(held->second->read_at(0, bytes.data(), bytes.size()));
    return bytes;
}

}  // namespace daybook
