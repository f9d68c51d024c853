// Writing an update as a journal entry and reading a journal's entries back.
#include "store/journal_entry.h"

#include "store/checksum.h"

#include <map>
#include <stdexcept>

namespace daybook {

namespace {

constexpr char kStartMark[] = "DBJNL001";
constexpr char kEndMark[] = "DBJEND01";
// The arrays above hold nine bytes each, counting the literal's closing NUL; writing and comparing
// by this length leaves that NUL out of the journal.
constexpr std::size_t kMarkLength = 8;
constexpr std::size_t kBootLength = 36;

// Lowest byte first: 300 in 2 bytes goes out as 0x2C, 0x01. Bits above the given width are dropped
// without an error, so the caller picks a width that holds the value.
void put_le(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A folder's path with its links resolved, looked up once per process.
const std::string& resolved_folder(const std::string& folder) {
    // The first answer for a folder stands until the process ends, even if its links are changed
    // meanwhile.
    static auto* known = new std::map<std::string, std::string>;
    auto [it, fresh] = known->try_emplace(folder);
    if (fresh) it->second = resolved_path(folder);
    return it->second;
}

// Compares folders as plain text, so the host path must come in already resolved. The journal's
// own folder is tried first: a file there gets the "." place even when a drive letter also leads
// to it.
JournalName name_of(const std::string& host_path, const std::string& journal_folder, const Drives* drives) {
    const std::string folder = folder_of_path(host_path);
    const std::string name = file_name_of_path(host_path);
    if (folder == journal_folder) return {JournalName::kJournalFolder, name};
    // With no drives, as encode_journal calls it, only files in the journal's own folder can be
    // named; others reach the throw.
    if (drives) {
        if (resolved_folder(drives->working_folder()) == folder) return {JournalName::kWorkingFolder, name};
        // When several letters share a folder, the lowest one is written.
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            if (resolved_folder(drives->folder_of(letter)) == folder) return {letter, name};
        }
    }
    throw std::logic_error("an update changes " + host_path + ", which is in none of the company's folders");
}

void put_name(std::string& out, const JournalName& name) {
    out += name.place;
    put_le(out, name.name.size(), 2);
    out += name.name;
}

// Reads little-endian numbers and names from a journal's bytes, failing
// softly at the end of them.
class Reader {
public:
    // Keeps a reference to the bytes, not a copy, so they must outlive the reader.
    Reader(const std::string& bytes, std::size_t at) : bytes_(bytes), at_(at) {}
    std::size_t at() const { return at_; }
    bool has(std::size_t n) const { return at_ + n <= bytes_.size(); }
    std::optional<std::uint64_t> number(int width) {
        if (!has(static_cast<std::size_t>(width))) return std::nullopt;
        std::uint64_t value = 0;
        // The cast to unsigned char matters: where char is signed, a byte of 0x80 or more would
        // otherwise extend its sign and set all the higher bits of the value.
        for (int i = 0; i < width; ++i) value |= std::uint64_t(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
        at_ += static_cast<std::size_t>(width);
        return value;
    }
    std::optional<std::string> text(std::uint64_t length) {
        if (!has(length)) return std::nullopt;
        std::string out = bytes_.substr(at_, length);
        at_ += length;
        return out;
    }
    bool mark(const char* expected) {
        if (!has(kMarkLength) || bytes_.compare(at_, kMarkLength, expected, kMarkLength) != 0) return false;
        at_ += kMarkLength;
        return true;
    }
    // A failure here may leave the position partly advanced, so the caller has to give up the
    // entry instead of reading on. The place is taken as found; host_path is what rejects an
    // unknown one.
    std::optional<JournalName> name() {
        const auto place = number(1);
        const auto length = number(2);
        if (!place || !length) return std::nullopt;
        auto text_of = text(*length);
        if (!text_of) return std::nullopt;
        return JournalName{static_cast<char>(*place), std::move(*text_of)};
    }

private:
    const std::string& bytes_;
    std::size_t at_;
};

std::optional<JournalEntry> decode_entry(const std::string& content, std::size_t start) {
    Reader in(content, start);
    if (!in.mark(kStartMark)) return std::nullopt;
    JournalEntry entry;
    const auto number = in.number(8);
    const auto boot = in.text(kBootLength);
    const auto count = in.number(4);
    if (!number || !boot || !count) return std::nullopt;
    entry.number = *number;
    // Cuts the NUL padding off. Without a NUL, find gives npos and all 36 bytes are kept.
    entry.boot = boot->substr(0, boot->find('\0'));
    entry.start = static_cast<off_t>(start);
    for (std::uint64_t i = 0; i < *count; ++i) {
        const auto kind = in.number(1);
        // Checked before the cast below, so that a change never carries a kind outside the enum.
        if (!kind || *kind < 1 || *kind > 3) return std::nullopt;
        JournalChange change{static_cast<StagedChange::Kind>(*kind), {}, 0, {}, {}};
        auto file = in.name();
        const auto offset = in.number(8);
        const auto data_length = in.number(4);
        if (!file || !offset || !data_length) return std::nullopt;
        change.file = std::move(*file);
        change.offset = *offset;
        if (change.kind == StagedChange::Kind::kCopy) {
            // The work file's name must fill the data exactly: a two-letter name takes 1 + 2 + 2 =
            // 5 bytes, and any other stated length makes the entry incomplete.
            const std::size_t data_end = in.at() + *data_length;
            auto work = in.name();
            if (!work || in.at() != data_end) return std::nullopt;
            change.work = std::move(*work);
        } else {
            auto data = in.text(*data_length);
            if (!data) return std::nullopt;
            change.bytes = std::move(*data);
        }
        entry.changes.push_back(std::move(change));
    }
    // Taken before the checksum is read, since that read moves the position past the bytes summed.
    const std::size_t body_end = in.at();
    const auto checksum = in.number(8);
    if (!checksum || *checksum != fnv1a(std::string_view(content).substr(start, body_end - start))) return std::nullopt;
    if (!in.mark(kEndMark) || !in.has(1)) return std::nullopt;
    // This byte lies outside the checksum, so an entry can be marked applied in place without
    // being summed again. Any value but the mark counts as not applied.
    entry.applied = content[in.at()] == kAppliedMark;
    // One length change to a file with a five-letter name: 56 bytes of header, 21 of change, 8 of
    // checksum, 8 of end mark and 1 applied byte make 94, so applied_byte_of gives 93.
    entry.length = static_cast<off_t>(in.at() + 1 - start);
    return entry;
}

}  // namespace

std::optional<std::string> JournalName::host_path(const std::string& journal_folder, const Drives& drives) const {
    // The explicit length 3 keeps the NUL in the set of refused characters; built from the literal
    // alone, the string would stop before it.
    if (name.empty() || name == "." || name == ".." || name.find_first_of(std::string("/\\\0", 3)) != std::string::npos) {
        return std::nullopt;
    }
    if (place == kJournalFolder) return journal_folder + "/" + name;
    if (place == kWorkingFolder) return drives.working_folder() + "/" + name;
    if (place >= 'A' && place <= 'Z') return drives.folder_of(place) + "/" + name;
    return std::nullopt;
}

bool JournalEntry::copies_work_files() const {
    for (const JournalChange& change : changes) {
        if (change.kind == StagedChange::Kind::kCopy) return true;
    }
    return false;
}

std::string encode_entry(const std::vector<StagedChange>& changes, std::uint64_t number, const std::string& boot,
                         const std::string& journal_folder, const Drives* drives) {
    std::string out(kStartMark, kMarkLength);
    put_le(out, number, 8);
    std::string boot_field = boot.substr(0, kBootLength);
    boot_field.resize(kBootLength, '\0');
    out += boot_field;
    put_le(out, changes.size(), 4);
    for (const StagedChange& change : changes) {
        put_le(out, static_cast<std::uint64_t>(change.kind), 1);
        put_name(out, name_of(change.file->resolved_path(), journal_folder, drives));
        put_le(out, static_cast<std::uint64_t>(change.kind == StagedChange::Kind::kCopy ? 0 : change.offset), 8);
        if (change.kind == StagedChange::Kind::kCopy) {
            // Built apart because its length has to be written ahead of it. The path is resolved
            // first, as name_of needs.
            std::string work;
            put_name(work, name_of(resolved_path(change.bytes), journal_folder, drives));
            put_le(out, work.size(), 4);
            out += work;
        } else {
            put_le(out, change.bytes.size(), 4);
            out += change.bytes;
        }
    }
    // The sum is worked out before put_le appends anything, so it covers exactly the bytes written
    // so far.
    put_le(out, fnv1a(out), 8);
    out.append(kEndMark, kMarkLength);
    out += '\0';   // applied: not yet
    return out;
}

std::vector<JournalEntry> decode_entries(const std::string& content) {
    std::vector<JournalEntry> entries;
    std::size_t at = 0;
    while (auto entry = decode_entry(content, at)) {
        // Leftovers can be whole entries that happen to start where the last one ends: after 7 and
        // 8, a leftover 5 decodes well but ends the journal here. An equal number ends it too.
        if (!entries.empty() && entry->number <= entries.back().number) break;
        at += static_cast<std::size_t>(entry->length);
        entries.push_back(std::move(*entry));
    }
    return entries;
}

bool is_earlier_journal(const std::string& content) {
    // Its start mark, then a count, then for each change a kind, a path's
    // length and the path: a host path begins with "/".
    Reader in(content, 0);
    // Both forms open with the same mark, so content that decodes as a current entry is ruled out
    // first.
    if (!in.mark(kStartMark) || decode_entry(content, 0)) return false;
    const auto count = in.number(4);
    const auto kind = in.number(1);
    const auto length = in.number(2);
    const auto first = in.text(1);
    if (!count || !kind || !length || !first || *first != "/") return false;
    // Complete: its checksum and end mark stand.
    for (std::uint64_t i = 0; i < *count; ++i) {
        // The first change's kind, length and first path byte were consumed above, so only the
        // rest of its path is skipped: 11 more bytes for a path of 12.
        if (i > 0) {
            const auto k = in.number(1);
            const auto l = in.number(2);
            if (!k || !l || !in.text(*l)) return false;
        } else if (!in.text(*length - 1)) {
            return false;
        }
        const auto offset = in.number(8);
        const auto data = in.number(4);
        if (!offset || !data || !in.text(*data)) return false;
    }
    const std::size_t body_end = in.at();
    const auto checksum = in.number(8);
    // Bytes after the end mark are not looked at.
    return checksum && *checksum == fnv1a(std::string_view(content).substr(0, body_end)) && in.mark(kEndMark);
}

}  // namespace daybook
