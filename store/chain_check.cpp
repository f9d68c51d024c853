// Reading a file whole for the check, and following its chains.
#include "store/chain_check.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "platform/file_tree.h"
#include "platform/random_file.h"
#include "platform/run_time_error.h"
#include "store/nominal_records.h"
#include "store/transaction_records.h"

namespace daybook {

namespace {

// links_of reads both kinds of record through one pair of offsets without knowing which it has.
// Should either layout move its links, the build stops here instead of the walk reading the wrong
// bytes.
static_assert(LedgerTransaction::kPrevious.offset == NominalPosting::kPrevious.offset);
static_assert(LedgerTransaction::kNext.offset == NominalPosting::kNext.offset);
constexpr std::size_t kPreviousOffset = LedgerTransaction::kPrevious.offset;
constexpr std::size_t kNextOffset = LedgerTransaction::kNext.offset;

std::string text(long n) { return std::to_string(n); }

// The records links may name: 2 to the last used, within the file.
class LinkRange {
public:
    // The bound is the smaller of the last record used and the records the file holds, but at
    // least 1: last used 50 in a file of 40 gives 40. The inner max keeps clamp's upper limit from
    // falling below its lower one when the file is empty. A bound of 1 leaves no valid link.
    explicit LinkRange(const ChainSpace& space)
        : stored_(space.last_used), records_(space.file.records),
          bound_(std::clamp(space.last_used, 1L, std::max(records_, 1L))) {}

    long bound() const { return bound_; }

    // What is wrong with a link named `which` ("next", "first"), if anything.
    std::optional<std::string> fault(std::string_view which, long link) const {
        if (link >= 2 && link <= bound_) return std::nullopt;
        std::string out = std::string(which) + " link " + text(link);
        if (link < 2) return out + " out of range";
        // Names whichever limit was the tighter. With last used 30 of 40 records, link 35 is past
        // the last used; with last used 50 of 40 records, link 45 is past the end of the file.
        if (stored_ <= records_) return out + " past the end (last used " + text(stored_) + ")";
        return out + " past the end of the file (" + text(records_) + " records)";
    }

private:
    long stored_;
    long records_;
    long bound_;
};

}  // namespace

// Records count from 1, so record 1 starts at byte 0. The start must lie within the content, since
// substr throws beyond its end; a cut last record comes back short.
Record CheckedFile::record(long n) const {
    return content().substr(static_cast<std::size_t>(n - 1) * record_length, record_length);
}

// The reader keeps a reference to the file, so the CheckedFile must outlive this object.
ChainRecords::ChainRecords(const CheckedFile& file)
    : name(file.name),
      records(file.records()),
      read([&file](long n) { return file.record(n); }),
      whole(file.content()),
      record_length(file.record_length) {}

// For records not held in memory as a whole: links_of then fetches each one through the function
// given.
ChainRecords::ChainRecords(std::string name, long records, std::function<Record(long)> read)
    : name(std::move(name)), records(records), read(std::move(read)) {}

namespace {
void check_size(const CheckedFile& file, std::vector<CheckProblem>& problems, FewestRecords fewest) {
    const std::size_t size = file.content().size();
    // An empty file is in order only where the caller asks for no records; otherwise it is
    // reported below as shorter than one record. With 128-byte records, 100 bytes is too short and
    // 300 is two records and 44 bytes over. The record length must not be 0, as it divides.
    if (size == 0 && fewest == FewestRecords::kNone) return;
    if (size < file.record_length) {
        problems.push_back({file.name, 0, 0,
                            text(static_cast<long>(size)) + " bytes, shorter than one " +
                                text(static_cast<long>(file.record_length)) + "-byte record"});
    } else if (size % file.record_length != 0) {
        problems.push_back({file.name, 0, 0,
                            text(static_cast<long>(size)) + " bytes, not a whole number of " +
                                text(static_cast<long>(file.record_length)) + "-byte records"});
    }
}
}  // namespace

CheckedFile checked_file(std::string name, std::size_t record_length, std::string bytes,
                         std::vector<CheckProblem>& problems, FewestRecords fewest) {
    CheckedFile file;
    file.name = std::move(name);
    file.record_length = record_length;
    file.bytes = std::move(bytes);
    file.present = true;
    // A bad size is only added to the problems; the file still comes back as present, with its
    // content.
    check_size(file, problems, fewest);
    return file;
}

CheckedFile checked_file_in_place(std::string name, std::size_t record_length, const std::string& held,
                                  std::vector<CheckProblem>& problems, FewestRecords fewest) {
    CheckedFile file;
    file.name = std::move(name);
    file.record_length = record_length;
    // Only the address is kept, so the caller's string must outlive the returned file.
    file.held = &held;
    file.present = true;
    check_size(file, problems, fewest);
    return file;
}

CheckedFile read_checked_file(const Drives& drives, const std::string& dos_name, const std::string& name,
                              std::size_t record_length, std::vector<CheckProblem>& problems, FewestRecords fewest) {
    CheckedFile file;
    file.name = name;
    file.record_length = record_length;
    std::string path;
    try {
        path = drives.host_path(dos_name);
    } catch (const RunTimeError&) {
        // Each failure in this function is reported under the name shown to the user, and the file
        // goes back without bytes and without being marked present.
        problems.push_back({name, 0, 0, "cannot be found under the name " + dos_name});
        return file;
    }
    if (!host_file_exists(path)) {
        problems.push_back({name, 0, 0, "missing"});
        return file;
    }
    std::string bytes;
    // A file that exists may still refuse to be read, so this is reported apart from a missing
    // one.
    try {
        bytes = read_host_file(path);
    } catch (const RunTimeError&) {
        problems.push_back({name, 0, 0, "cannot be read"});
        return file;
    }
    return checked_file(name, record_length, bytes, problems, fewest);
}

namespace {

struct Links {
    long previous;
    long next;
};

// Record n's two links, read in place from a file read whole.
Links links_of(const ChainRecords& file, long n) {
    // Picks the links straight out of the content, without copying a record for every step. The
    // record number must already have passed LinkRange, as each one walk_chains follows has.
    if (!file.whole.empty()) {
        const std::size_t start = static_cast<std::size_t>(n - 1) * file.record_length;
        return {get_le16(file.whole, start + kPreviousOffset), get_le16(file.whole, start + kNextOffset)};
    }
    const Record record = file.read(n);
    return {get_le16(record, kPreviousOffset), get_le16(record, kNextOffset)};
}

// Every head's chain; then, with `sweep`, every record in use on none.
std::vector<ChainWalk> walk_chains(const ChainSpace& space, const std::vector<ChainHead>& heads,
                                   std::vector<CheckProblem>& problems, bool sweep) {
    // One owner table serves all the heads, which is how a record on two chains is noticed.
    // Accounts must be distinct and not 0, since 0 marks a record nobody holds. Each step claims a
    // record not yet held or stops, so a walk ends even on looping links.
    const LinkRange range(space);
    const std::string& file = space.file.name;
    // The account whose chain holds each record, 0 for none yet.
    std::vector<long> owner(static_cast<std::size_t>(range.bound()) + 1, 0);
    std::vector<ChainWalk> walks(heads.size());

    for (std::size_t i = 0; i < heads.size(); ++i) {
        const ChainHead& head = heads[i];
        ChainWalk& walk = walks[i];
        const long account = head.account;
        auto broken = [&](const std::string& in_file, long record, std::string what) {
            problems.push_back({in_file, record, 0, std::move(what)});
            walk.whole = false;
        };
        if (head.first == 0) {
            if (head.last != 0) broken(space.owner_file, account, "last link " + text(head.last) + " but no first link");
            continue;
        }
        if (auto fault = range.fault("first", head.first)) {
            // The first link is stored with the account, so the fault is laid to the owner file,
            // and no walk is tried.
            broken(space.owner_file, account, *fault);
            continue;
        }
        long holder = 0;   // the record whose next link led here; 0 for the first link
        long link = head.first;
        bool reached_end = true;
        while (link != 0) {
            long& holds = owner[static_cast<std::size_t>(link)];
            // With links 2 to 3 and back to 2, the second visit finds record 2 already held by
            // this account, and record 3 is blamed for its next link.
            if (holds == account) {
                broken(file, holder, "next link " + text(link) + " loops back into the chain of account " + text(account));
                reached_end = false;
                break;
            }
            // The record stays with the account that reached it first. Only the later walk is
            // marked as not whole, and it stops here because the rest has been followed already.
            if (holds != 0) {
                broken(file, link, "on the chains of accounts " + text(holds) + " and " + text(account));
                reached_end = false;
                break;
            }
            holds = account;
            if (space.keep_walks) walk.records.push_back(link);
            const Links links = links_of(space.file, link);
            const long previous = links.previous;
            // Where the space allows it, the first record may point back to its account: for
            // account 17, a previous link of 17 passes as well as 0.
            const bool month_end_first = holder == 0 && space.first_previous_may_be_account && previous == account;
            // A wrong previous link does not end the walk, which goes by next links alone, so
            // later records are still checked.
            if (previous != holder && !month_end_first) {
                broken(file, link, "previous link " + text(previous) + ", expected " + text(holder));
            }
            const long next = links.next;
            if (next != 0) {
                // Must come before the link is followed, because it becomes an index into the
                // owner table.
                if (auto fault = range.fault("next", next)) {
                    broken(file, link, *fault);
                    reached_end = false;
                    break;
                }
            }
            holder = link;
            link = next;
        }
        // After a walk cut short, the holder is merely where it stopped, and comparing it would
        // report the same fault twice. For a chain 5, 9, 12 with last link 9, the end is given as
        // record 12.
        if (reached_end && head.last != holder) {
            broken(space.owner_file, account,
                   "last link " + text(head.last) + " but the chain ends at record " + text(holder));
        }
    }

    // Records in use that no chain reached: lost or orphaned.
    for (long r = 2; sweep && r <= range.bound(); ++r) {
        if (owner[static_cast<std::size_t>(r)] != 0) continue;
        long last = r;
        while (last + 1 <= range.bound() && owner[static_cast<std::size_t>(last + 1)] == 0) ++last;
        // Neighbouring records make one problem: 7, 8 and 9 are reported as 7 to 9, and 7 alone
        // with 0 as its end. Records cut off behind a broken link turn up here too.
        problems.push_back({file, r, last == r ? 0 : last, "on no chain"});
        r = last;
    }
    return walks;
}

}  // namespace

std::vector<ChainWalk> check_chains(const ChainSpace& space, const std::vector<ChainHead>& heads,
                                    std::vector<CheckProblem>& problems) {
    // The heads must be all those of the file, or the records of an account left out are reported
    // as on no chain.
    return walk_chains(space, heads, problems, true);
}

std::vector<CheckProblem> check_one_chain(const ChainSpace& space, const ChainHead& head) {
    std::vector<CheckProblem> problems;
    // No sweep, since the records of other accounts would all seem lost. With a single head, loops
    // are still found but a record shared with another chain is not.
    walk_chains(space, {head}, problems, false);
    return problems;
}

}  // namespace daybook
