// A lock of one byte of a lock file, shared or exclusive, held by this
// process until its handle goes: what the store's named locks are made of
// (store/ledger_lock.h). A lock file holds no data and is opened only here,
// once per process, so no other descriptor's close can drop a lock of it.
// POSIX merges a process's locks of one byte, so the holds of this process
// are counted here and the system lock changes only at the first and last.
#pragma once
#include <memory>
#include <optional>
#include <string>

namespace daybook {

enum class LockKind { kShared, kExclusive };

class ByteLock {
public:
    // A shared lock, waited for while another process holds the byte
    // exclusively, with the lock wait notice shown (platform/host_file.h).
    static ByteLock wait_shared(const std::string& host_path, long byte);
    // The lock, never waited for: nullopt when another process holds the
    // byte in a way this kind excludes; an exclusive lock also when this
    // process itself holds it shared. The file is created when missing.
    static std::optional<ByteLock> try_take(const std::string& host_path, long byte, LockKind kind);

    ByteLock(ByteLock&& other) noexcept;
    ByteLock& operator=(ByteLock&& other) noexcept;
    ByteLock(const ByteLock&) = delete;
    ByteLock& operator=(const ByteLock&) = delete;
    ~ByteLock();

    LockKind kind() const { return kind_; }

    struct LockFile;

private:
    ByteLock(std::shared_ptr<LockFile> file, long byte, LockKind kind);
    void release();

    std::shared_ptr<LockFile> file_;
    long byte_ = 0;
    LockKind kind_ = LockKind::kShared;
};

// Creates the lock file when it is missing (empty; nothing is ever written).
void make_lock_file(const std::string& host_path);

}  // namespace daybook
