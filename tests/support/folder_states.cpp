/*
 * Takes the files of a company folder as a map of bytes by name, compares such maps, and writes
 * one back. snapshot and restore pass over the same names, so the journals and run files are
 * neither recorded nor removed. Comparison goes through comparable, which blanks what differs
 * between processes in the entries files; differing uses it too, so its message agrees with the
 * comparison that failed. Run files are handled apart, by run_files and set_run_printed.
 */
#include "tests/support/folder_states.h"

#include <dirent.h>
#include <unistd.h>

#include <optional>
#include <stdexcept>

#include "store/entry_records.h"
#include "store/run_file.h"

namespace daybook::testing {

namespace {

bool is_entries_file(const std::string& name) { return name == "SENTRIES" || name == "PENTRIES"; }

bool left_out(const std::string& name) {
    return name == "." || name == ".." || name == "JOURNALS" || is_run_file(name);
}

// An entries file with the process number and the checksum of every head
// record blanked.
std::string comparable(const std::string& name, std::string bytes) {
    if (!is_entries_file(name)) return bytes;
    const FieldSpan entry_process = field_named(EntryHead::kLayout, "process");
    const FieldSpan end_process = field_named(RunEndHead::kLayout, "process");
    // Run end heads are blanked at this place too, so both layouts must keep the checksum at the
    // same offset and width.
    const FieldSpan checksum = field_named(EntryHead::kLayout, "checksum");
    // Only whole records are stepped through; a part record at the end stays as it is and still
    // counts in the comparison.
    for (std::size_t at = 0; at + kEntryRecordLength <= bytes.size(); at += kEntryRecordLength) {
        const char kind = bytes[at];
        const FieldSpan* process = kind == static_cast<char>(EntryRecordKind::kEntry)    ? &entry_process
                                   : kind == static_cast<char>(EntryRecordKind::kRunEnd) ? &end_process
                                                                                         : nullptr;
        if (!process) continue;
        bytes.replace(at + process->offset, process->width, process->width, '\0');
        bytes.replace(at + checksum.offset, checksum.width, checksum.width, '\0');
    }
    return bytes;
}

}  // namespace

bool Snapshot::operator==(const Snapshot& other) const {
    if (files.size() != other.files.size()) return false;
    // Both maps are sorted by name, so walking them in step pairs like names; the size check above
    // keeps b from passing its end.
    for (auto a = files.begin(), b = other.files.begin(); a != files.end(); ++a, ++b) {
        if (a->first != b->first || comparable(a->first, a->second) != comparable(b->first, b->second)) return false;
    }
    return true;
}

bool is_run_file(const std::string& name) { return name.compare(0, 4, "RUN.") == 0; }

Snapshot snapshot(const Workstation& ws) {
    Snapshot state;
    DIR* dir = ::opendir(ws.folder.path().c_str());
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (left_out(name)) continue;
        std::string bytes = ws.folder.read(name);
        if (is_entries_file(name) && bytes.empty()) continue;
        state.files[name] = std::move(bytes);
    }
    ::closedir(dir);
    return state;
}

std::vector<std::string> run_files(const Workstation& ws) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(ws.folder.path().c_str());
    while (const dirent* entry = ::readdir(dir)) {
        if (is_run_file(entry->d_name)) names.push_back(entry->d_name);
    }
    ::closedir(dir);
    return names;
}

long set_run_printed(const Workstation& ws, const std::string& name, long printed) {
    const std::string bytes = ws.folder.read(name);
    std::vector<Record> records;
    for (std::size_t at = 0; at < bytes.size(); at += kRunRecordLength) records.push_back(bytes.substr(at, kRunRecordLength));
    // An empty file leaves no records, and at(0) then throws std::out_of_range.
    std::optional<RunHeader> header = RunHeader::decode(records.at(0));
    if (!header) throw std::runtime_error(name + " holds no run header");
    const long held = header->printed;
    header->printed = printed;
    records[0] = sealed_run_header(*header, records);
    std::string out;
    for (const Record& r : records) out += r;
    ws.folder.write(name, out);
    return held;
}

void restore(const Workstation& ws, const Snapshot& state) {
    // The names are gathered first and removed once the folder is closed, so it does not change
    // under readdir. An empty entries file is never in a snapshot, so it is removed here as well.
    std::vector<std::string> extra;
    DIR* dir = ::opendir(ws.folder.path().c_str());
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!left_out(name) && !state.files.count(name)) extra.push_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : extra) ::unlink(ws.folder.file(name).c_str());
    for (const auto& [name, bytes] : state.files) ws.folder.write(name, bytes);
}

// The first match wins: of two equal states the lower index is returned.
int matching_state(const Snapshot& now, const std::vector<Snapshot>& states) {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i] == now) return static_cast<int>(i);
    }
    return -1;
}

// A file missing from the folder is listed like a changed one. With STRAN changed and X extra the
// result is "STRAN X(new) "; it is empty when the two agree.
std::string differing(const Snapshot& now, const Snapshot& state) {
    std::string out;
    for (const auto& [name, bytes] : state.files) {
        auto it = now.files.find(name);
        if (it == now.files.end() || comparable(name, it->second) != comparable(name, bytes)) out += name + " ";
    }
    for (const auto& [name, bytes] : now.files) {
        if (!state.files.count(name)) out += name + "(new) ";
    }
    return out;
}

}  // namespace daybook::testing
