// The ledgers' lock bytes of LEDGERS.LCK.
#include "store/ledger_lock.h"

#include <stdexcept>

namespace daybook {

namespace {

// Keeps posting runs, whole-ledger work and month-end work files apart by locking single bytes of
// one shared file. Posting runs take their ledger's byte shared and wait for it, while the other
// two take theirs exclusively and give up at once with nullopt. The locks live in the returned
// object, so the caller must keep it for as long as the work lasts.
constexpr long kWorkFilesByte = 2;

long byte_of(char ledger) {
    if (ledger == 'S') return 0;
    if (ledger == 'P') return 1;
    throw std::invalid_argument(std::string("no ledger \"") + ledger + "\" to lock");
}

std::string lock_file_path(const Drives& drives, std::string_view ledger_path) {
    return drives.host_path(std::string(ledger_path) + std::string(kLedgerLockFile));
}

}  // namespace

void make_ledger_lock_file(const Drives& drives, std::string_view ledger_path) {
    make_lock_file(lock_file_path(drives, ledger_path));
}

LedgerLock LedgerLock::for_posting_run(const Drives& drives, std::string_view ledger_path, char ledger) {
    std::vector<ByteLock> held;
    // Shared, so several posting runs can hold the same ledger at once.
    held.push_back(ByteLock::wait_shared(lock_file_path(drives, ledger_path), byte_of(ledger)));
    return LedgerLock(std::move(held));
}

std::optional<LedgerLock> LedgerLock::for_whole_ledgers(const Drives& drives, std::string_view ledger_path,
                                                        std::string_view ledgers) {
    const std::string path = lock_file_path(drives, ledger_path);
    std::vector<ByteLock> held;
    // S is tried before P whatever the order in `ledgers`. A string naming neither gives a lock
    // that holds nothing, not nullopt.
    for (const char ledger : {'S', 'P'}) {
        if (ledgers.find(ledger) == std::string_view::npos) continue;
        std::optional<ByteLock> lock = ByteLock::try_take(path, byte_of(ledger), LockKind::kExclusive);
        if (!lock) return std::nullopt;   // those already held go with `held`
        held.push_back(std::move(*lock));
    }
    return LedgerLock(std::move(held));
}

std::optional<LedgerLock> LedgerLock::for_month_end_work_files(const Drives& drives, std::string_view ledger_path) {
    // This byte is apart from both ledgers' bytes, so holding it does not keep posting runs out.
    std::optional<ByteLock> lock =
        ByteLock::try_take(lock_file_path(drives, ledger_path), kWorkFilesByte, LockKind::kExclusive);
    if (!lock) return std::nullopt;
    std::vector<ByteLock> held;
    held.push_back(std::move(*lock));
    return LedgerLock(std::move(held));
}

}  // namespace daybook
