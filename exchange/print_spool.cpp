// The PDF printers' spool file: appending, reading back, finding those a
// stopped program left.
#include "exchange/print_spool.h"

#include <algorithm>

#include "platform/folders.h"
#include "platform/machine.h"
#include "platform/plain_files.h"
#include "platform/random_file.h"
#include "platform/run_time_error.h"

namespace daybook {

namespace {

// Keeps printing on disk as a run of records, so that a later start can finish what a stopped
// program did not. Records gather in memory and a flush appends them to a file named after the
// stem and the process number, made at the first flush and locked while the program runs. The
// finder takes a spool whose lock is free as a stopped program's, and the reader gives back its
// records in order. The remaining functions turn page lengths, account documents and file names
// into the text used there and back.
constexpr std::string_view kSpoolEnd = ".spool";
// One byte for the kind and four for the payload's length.
constexpr std::size_t kRecordHead = 5;

std::string record_bytes(char kind, std::string_view payload) {
    std::string bytes(1, kind);
    const auto length = static_cast<std::uint32_t>(payload.size());
    // Lowest byte first, whatever the machine's own order: a length of 300 is written as 2C 01 00
    // 00. The reader puts it together the same way.
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((length >> shift) & 0xFF);
    bytes += payload;
    return bytes;
}

std::vector<std::string> split(const std::string& text, char separator) {
    // Starts with one part, so empty fields count: "1||x" is three parts, and an empty text is
    // one.
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator) parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

}  // namespace

PrintSpool::PrintSpool(std::string stem, int page_lines) : stem_(std::move(stem)), page_lines_(page_lines) {}

// Leaves the file where it is: a spool not removed by then is for the next start to find.
PrintSpool::~PrintSpool() = default;

void PrintSpool::add(char kind, std::string_view payload) {
    // An empty write adds nothing to the pages; records of other kinds are kept even when empty.
    if (kind == 'P' && payload.empty()) return;
    held_ += record_bytes(kind, payload);
}

void PrintSpool::flush() {
    // Nothing gathered, nothing made: a printer that is never written to leaves no file.
    if (held_.empty()) return;
    try {
        if (!file_) {
            path_ = stem_ + "." + std::to_string(current_pid()) + std::string(kSpoolEnd);
            if (const std::error_code error = make_folder_with_parents(folder_of_path(path_)); error) {
                throw RunTimeError(kDeviceIoError, "printer " + stem_ + " (" + error.message() + ")");
            }
            file_ = HostFile::open(path_, true);
            // Held while this program runs: a spool no one holds was left by a stopped one.
            file_->try_lock(0, 0);
            file_->set_size(0);   // a spool of a stopped program of the same number, rendered already
            size_ = 0;
            // Put before what was gathered, because the page length is looked for in the first
            // record alone.
            held_.insert(0, record_bytes('L', std::to_string(page_lines_)));
        }
        file_->write_at(size_, held_);
        file_->sync();
    } catch (const RunTimeError& error) {
        throw RunTimeError(error.code(), "printer " + stem_);
    }
    // Reached only when the write and the sync succeeded. After a failure the records are still
    // held, and the next flush writes them at the same place.
    size_ += static_cast<off_t>(held_.size());
    held_.clear();
}

void PrintSpool::remove() {
    held_.clear();
    if (!file_) return;
    // With the file let go, a later flush makes a new one, with its page length first.
    file_.reset();
    discard_file(path_);
    size_ = 0;
}

std::vector<SpoolRecord> read_print_spool(const std::string& path) {
    std::vector<SpoolRecord> records;
    const std::shared_ptr<HostFile> file = HostFile::open(path, false);
    std::string bytes(static_cast<std::size_t>(file->size()), '\0');
    // Cut to what was really read, so that no padding is taken for records.
    bytes.resize(file->read_at(0, bytes.data(), bytes.size()));
    for (std::size_t at = 0; at + kRecordHead <= bytes.size();) {
        std::uint32_t length = 0;
        // Through unsigned char, as a byte of 80 hex or more could otherwise be negative and set
        // all the higher bits.
        for (int n = 0; n < 4; ++n) length |= std::uint32_t(static_cast<unsigned char>(bytes[at + 1 + n])) << (8 * n);
        // A record cut short ends the reading, and those before it are kept. With 12 bytes left
        // and a length of 10, 12 - 5 = 7 is too few. The loop's condition keeps the subtraction
        // from going below zero.
        if (bytes.size() - at - kRecordHead < length) break;
        records.push_back({bytes[at], bytes.substr(at + kRecordHead, length)});
        at += kRecordHead + length;
    }
    return records;
}

std::vector<std::string> stopped_print_spools(const std::string& stem) {
    const std::string folder = folder_of_path(stem);
    const std::string prefix = file_name_of_path(stem) + ".";
    std::vector<std::string> stopped;
    for (const std::string& name : list_folder(folder)) {
        if (!name.starts_with(prefix) || !name.ends_with(kSpoolEnd)) continue;
        // "report.pdf.1234.spool" gives "1234" for the stem "report.pdf". In "report.pdf.spool"
        // the two ends share a dot and the count wraps round, so the part is "spool", which the
        // digit test turns away.
        const std::string pid = name.substr(prefix.size(), name.size() - prefix.size() - kSpoolEnd.size());
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string path = folder + "/" + name;
        const std::shared_ptr<HostFile> file = HostFile::open(path, false);
        // This process's own spools are its running printers'.
        if (file->holds_locks() || !file->try_lock(0, 0)) continue;
        // Taken just to learn whether a running program holds it.
        file->unlock(0, 0);
        stopped.push_back(path);
    }
    // In order of text, not of number: process 10 comes before process 9.
    std::sort(stopped.begin(), stopped.end());
    return stopped;
}

int spool_page_lines(const std::vector<SpoolRecord>& records, int otherwise) {
    if (records.empty() || records.front().kind != 'L') return otherwise;
    const std::string& digits = records.front().payload;
    // Three digits at most, so the conversion cannot overflow.
    if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos) {
        return otherwise;
    }
    return std::stoi(digits);
}

std::string account_document_payload(const AccountDocument& document) {
    // Account 12's statement dated 45000 reads "0|S|statement|12|45000". A kind with a "|" in it
    // would make six parts, and the reader would give back an empty document.
    return std::string(document.continued ? "1" : "0") + "|" + document.ledger + "|" + std::string(document.kind) +
           "|" + std::to_string(document.account) + "|" + std::to_string(static_cast<long>(document.date));
}

AccountDocument account_document_from_payload(const std::string& payload, std::string& kind_text) {
    const std::vector<std::string> parts = split(payload, '|');
    AccountDocument document;
    if (parts.size() != 5) return document;
    document.continued = parts[0] == "1";
    document.ledger = parts[1].empty() ? 'S' : parts[1][0];
    kind_text = parts[2];
    // Set from the caller's string, which should therefore last as long as the document is used.
    document.kind = kind_text;
    try {
        // The account is read first, so a bad date still leaves the account number, while a bad
        // account leaves the date unset too.
        document.account = std::stoi(parts[3]);
        document.date = static_cast<float>(std::stol(parts[4]));
    } catch (const std::exception&) {
        // A damaged field: the document is still rendered, undated.
    }
    return document;
}

std::string pdf_stem(const std::string& file_name) {
    // The ending is matched in small letters: "A.PDF" is kept whole.
    return file_name.ends_with(".pdf") ? file_name.substr(0, file_name.size() - 4) : file_name;
}

std::string stopped_pages_path(const std::string& folder, const std::string& stem) {
    const std::string base = (folder.empty() ? std::string(".") : folder) + "/" + stem + "-stopped";
    for (int n = 1;; ++n) {
        const std::string path = base + (n > 1 ? "-" + std::to_string(n) : std::string()) + ".pdf";
        // The name is found free, not reserved: until a file is written there, another call gives
        // the same one.
        if (!host_file_exists(path)) return path;
    }
}

}  // namespace daybook
