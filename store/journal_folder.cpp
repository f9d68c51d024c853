// The commit counter and the checkpoint marks of a JOURNALS folder.
#include "store/journal_folder.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "platform/run_time_error.h"

namespace daybook {

namespace {

// Hands out update numbers from an 8-byte counter file and records checkpoints as empty files
// whose names carry the mark. One object per data folder serves the process, holding its open
// counter file and its cached list of journals. The counter is reached through counter_file(),
// which opens it on first use, and is read or changed inside a CountersHeld lock. set_mark() does
// not sync the counter, so sync_counter() has to come before it.
constexpr std::string_view kCounterName = "SEQUENCE";
constexpr std::string_view kMarksFolderName = "MARKS";
constexpr std::string_view kMarkPrefix = "CKPT.";
constexpr off_t kCounterLength = 8;

// Zero-padded and in lower case, the one form mark_of() takes back: mark 255 gives
// CKPT.00000000000000ff. The 17th place holds the closing zero byte.
std::string mark_name(std::uint64_t mark) {
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(mark));
    return std::string(kMarkPrefix) + digits;
}

// The mark a CKPT.* name carries; 0 when the name is not one.
std::uint64_t mark_of(std::string_view name) {
    // With the length checked exactly, the loop below sees 16 digits of 4 bits, which just fill
    // the 64 bits and cannot overflow.
    if (name.substr(0, kMarkPrefix.size()) != kMarkPrefix || name.size() != kMarkPrefix.size() + 16) return 0;
    std::uint64_t mark = 0;
    for (char c : name.substr(kMarkPrefix.size())) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return 0;
        mark = mark * 16 + static_cast<std::uint64_t>(digit);
    }
    return mark;
}

}  // namespace

JournalFolder& JournalFolder::of(const std::string& data_folder) {
    static auto* folders = new std::map<std::string, std::unique_ptr<JournalFolder>>;
    auto& slot = (*folders)[data_folder];
    if (!slot) slot.reset(new JournalFolder(data_folder));
    return *slot;
}

// path_ and network_share_ are computed from data_folder_, so the class has to go on declaring
// data_folder_ before them: members are initialised in declaration order.
JournalFolder::JournalFolder(std::string data_folder)
    : data_folder_(std::move(data_folder)),
      path_(data_folder_ + "/" + std::string(kJournalFolderName)),
      network_share_(on_network_share(data_folder_)) {}

void JournalFolder::make() { make_folder(path_); }

JournalFolder::Listing JournalFolder::list() const {
    Listing listing;
    for (const std::string& name : list_folder(path_)) {
        if (name.compare(0, kJournalPrefix.size(), kJournalPrefix) == 0) listing.journals.push_back(path_ + "/" + name);
    }
    const std::string marks = path_ + "/" + std::string(kMarksFolderName);
    for (const std::string& name : list_folder(marks)) {
        if (const std::uint64_t mark = mark_of(name); mark != 0) {
            listing.mark = std::max(listing.mark, mark);
            listing.marks.push_back(marks + "/" + name);
        }
    }
    std::sort(listing.journals.begin(), listing.journals.end());
    return listing;
}

const std::vector<std::string>& JournalFolder::journals() {
    // Stamped before the names are read: a journal made in between then shows as a change at the
    // next call, where a later stamp could hide it.
    const FolderStamp now = folder_stamp(path_, network_share_);
    // Another device or inode under the same path is a different folder. The open counter would
    // still be the old folder's file, so it is dropped and counter_file() opens the new one.
    if (stamp_.exists && (!now.exists || now.device != stamp_.device || now.inode != stamp_.inode)) {
        ++generation_;
        counter_.reset();
    }
    if (listed_ && now == stamp_ && stamp_.settled) return journals_;
    journals_.clear();
    if (now.exists) {
        for (const std::string& name : list_folder(path_)) {
            if (name.compare(0, kJournalPrefix.size(), kJournalPrefix) == 0) journals_.push_back(path_ + "/" + name);
        }
    }
    stamp_ = now;
    listed_ = true;
    return journals_;
}

HostFile& JournalFolder::counter_file() {
    // A child made by fork inherits counter_ but runs under another process id, so it opens the
    // file for itself.
    if (!counter_ || counter_owner_ != current_pid()) {
        make();
        counter_ = HostFile::open(path_ + "/" + std::string(kCounterName), true);
        counter_owner_ = current_pid();
    }
    return *counter_;
}

// Under the counter's lock. A counter never written is 1.
std::uint64_t JournalFolder::read_counter() {
    unsigned char bytes[kCounterLength] = {};
    if (counter_file().read_at(0, reinterpret_cast<char*>(bytes), sizeof bytes) < sizeof bytes) return 1;
    std::uint64_t next = 0;
    // Lowest byte first: 2C 01 and six zero bytes give 44 + 256 = 300.
    for (int i = 0; i < kCounterLength; ++i) next |= std::uint64_t(bytes[i]) << (8 * i);
    return std::max<std::uint64_t>(next, 1);
}

void JournalFolder::write_counter(std::uint64_t next) {
    std::string bytes;
    for (int i = 0; i < kCounterLength; ++i) bytes += static_cast<char>((next >> (8 * i)) & 0xFF);
    counter_file().write_at(0, bytes);
}

namespace {

// The counters of the folders locked (in the order of their paths, so
// that two updates never wait for each other) for as long as it lives.
class CountersHeld {
public:
    explicit CountersHeld(std::vector<HostFile*> files) : files_(std::move(files)) {
        std::sort(files_.begin(), files_.end(),
                  [](const HostFile* a, const HostFile* b) { return a->resolved_path() < b->resolved_path(); });
        for (HostFile* file : files_) {
            file->wait_lock(0, kCounterLength);
            ++held_;
        }
    }
    ~CountersHeld() {
        for (std::size_t i = held_; i-- > 0;) files_[i]->unlock(0, kCounterLength);
    }
    CountersHeld(const CountersHeld&) = delete;
    CountersHeld& operator=(const CountersHeld&) = delete;

private:
    std::vector<HostFile*> files_;
    std::size_t held_ = 0;
};

}  // namespace

std::uint64_t JournalFolder::counter() {
    CountersHeld held({&counter_file()});
    return read_counter();
}

// Compared and written under one lock, so a higher number left by another process meanwhile is not
// set back.
void JournalFolder::raise_counter(std::uint64_t number) {
    CountersHeld held({&counter_file()});
    if (read_counter() < number) write_counter(number);
}

void JournalFolder::sync_counter() { counter_file().sync(); }

void JournalFolder::set_mark(std::uint64_t mark, const std::vector<std::string>& older) {
    make();
    const std::string folder = path_ + "/" + std::string(kMarksFolderName);
    make_folder(folder);
    const std::string path = folder + "/" + mark_name(mark);
    HostFile::open(path, true);   // made, and its name synced into the folder
    // The new mark is made before the older ones go, so a stop in between leaves at least one. The
    // list may hold the new mark's own path, when the same number is marked twice, and that one
    // must stay.
    for (const std::string& old : older) {
        if (old == path) continue;
        try {
            remove_file(old);
        } catch (const RunTimeError&) {
            // Removed meanwhile by another checkpoint; the highest mark stands.
        }
    }
}

std::uint64_t JournalFolder::take_number(std::vector<JournalFolder*> folders) {
    std::vector<HostFile*> files;
    for (JournalFolder* folder : folders) files.push_back(&folder->counter_file());
    CountersHeld held(files);
    std::uint64_t number = 0;
    // The locks are held from the first read to the last write. Counters at 5 and 9 give the
    // number 9 and are both left at 10, so the next update in either folder is numbered higher.
    for (JournalFolder* folder : folders) number = std::max(number, folder->read_counter());
    for (JournalFolder* folder : folders) folder->write_counter(number + 1);
    return number;
}

}  // namespace daybook
