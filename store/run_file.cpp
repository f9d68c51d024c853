// Packing and unpacking the run file's records by position.
#include "store/run_file.h"

#include <algorithm>

#include "platform/random_file.h"
#include "store/checksum.h"

namespace daybook {

namespace {

// Turns the run file's 64-byte records into structs and back, and vouches for a file as a whole.
// Each struct's decode and encode take their positions from the same kLayout table, so reading and
// writing cannot drift apart. To write a file, the header goes through RunHeader::encode and then
// sealed_run_header, which adds the record count and a checksum over all the records. To read one,
// read_run_file decodes record 1 first and then checks the count and checksum against the records
// given. The figures and totals records carry no mark of their own, so their decoders rely on that
// check having been passed.
template <std::size_t N>
constexpr FieldSpan field(const std::array<FieldSpan, N>& layout, std::string_view name) {
    return field_named(layout, name);
}

// Every encode starts from NUL bytes, so spare fields and anything an encoder does not set are NUL
// on disk.
Record blank_record() { return Record(kRunRecordLength, '\0'); }

// Bounds both the entries and the printed count. It lies below 2^24, so a single holds every whole
// number up to it exactly.
constexpr double kMostRunEntries = 1e7;
// The records a single numbers exactly.
constexpr double kLargestEntryRecord = 16777216.0;


// Its offset, 36, is also where the part that must be NUL in an older file begins.
constexpr FieldSpan kRecordsField = field(RunHeader::kLayout, "records");
constexpr FieldSpan kChecksumField = field(RunHeader::kLayout, "checksum");

// The checksum of the records as `first` stands for record 1: its checksum
// bytes counted as NUL.
std::string checksum_of(Record first, const std::vector<Record>& records) {
    // `first` is a copy, so the caller's record keeps its checksum. Blanking these bytes lets
    // sealing and reading hash the same content, whatever the field held before.
    put_bytes(first, kChecksumField.offset, std::string(kChecksumField.width, '\0'));
    std::uint64_t hash = fnv1a(first);
    // Starts at 1 because `first` has already been hashed in place of records[0]. Each hash seeds
    // the next, so the order of the records counts as well as their bytes.
    for (std::size_t i = 1; i < records.size(); ++i) hash = fnv1a(records[i], hash);
    std::string bytes;
    // Lowest byte first: a hash ending in hex ...A1B2 is stored as B2, A1 and so on.
    for (std::size_t i = 0; i < kChecksumField.width; ++i) bytes += static_cast<char>((hash >> (8 * i)) & 0xFF);
    return bytes;
}

// Builds a fresh reading, so the header stays empty even when record 1 had decoded before the
// damage was found.
RunFileReading damaged(std::string what) {
    RunFileReading reading;
    reading.damage = std::move(what);
    return reading;
}

}  // namespace

std::optional<RunHeader> RunHeader::decode(const Record& r) {
    if (r.size() < kRunRecordLength) return std::nullopt;
    const std::string mark = get_text(r, field(kLayout, "mark"));
    if (mark != kMark && mark != kOlderMark) return std::nullopt;
    RunHeader h;
    const char program = get_char(r, field(kLayout, "program"));
    h.ledger = get_char(r, field(kLayout, "ledger"));
    h.state = get_char(r, field(kLayout, "state"));
    const char summary = get_char(r, field(kLayout, "summary"));
    if (!one_of(program, "LCI") || !one_of(h.ledger, "SP") || !one_of(h.state, "OE")) return std::nullopt;
    // NUL is let through here and counts as printed below, so such a file never owes a summary.
    if (summary != '\0' && summary != kSummaryPrinted && summary != kSummaryNotPrinted) return std::nullopt;
    h.summary_printed = summary != kSummaryNotPrinted;
    h.program = static_cast<RunProgram>(program);
    h.run_date = get_text(r, field(kLayout, "run_date"));
    h.posting_date = get_single(r, field(kLayout, "posting_date"));
    h.reference = get_text(r, field(kLayout, "reference"));
    h.account_count = get_le16(r, field(kLayout, "account_count"));
    // A count no run reaches (a file's records stop at 32,767) is damage,
    // refused before it is made a whole number.
    const double entries = get_single(r, field(kLayout, "entries"));
    const double first_entry = get_single(r, field(kLayout, "first_entry"));
    const double printed = get_single(r, field(kLayout, "printed"));
    // The ranges are written as negated "inside" tests so that a NaN, which fails every
    // comparison, is refused too.
    if (h.account_count < 0 || !(entries >= 0 && entries <= kMostRunEntries)) return std::nullopt;
    if (!(first_entry >= 0 && first_entry <= kLargestEntryRecord) || !(printed >= 0 && printed <= kMostRunEntries)) {
        return std::nullopt;
    }
    h.entries = static_cast<long>(entries);
    h.first_entry = static_cast<long>(first_entry);
    h.printed = static_cast<long>(printed);
    return h;
}

// Always writes the current mark, even for a header decoded from an older file. The result must
// therefore go through sealed_run_header, or read_run_file will refuse it for its checksum.
Record RunHeader::encode() const {
    Record r = blank_record();
    put_text(r, field(kLayout, "mark"), kMark);
    put_char(r, field(kLayout, "program"), static_cast<char>(program));
    put_char(r, field(kLayout, "ledger"), ledger);
    put_char(r, field(kLayout, "state"), state);
    put_text(r, field(kLayout, "run_date"), run_date);
    put_mbf_single(r, field(kLayout, "posting_date"), posting_date);
    put_text(r, field(kLayout, "reference"), reference);
    put_le16(r, field(kLayout, "account_count"), account_count);
    put_mbf_single(r, field(kLayout, "entries"), static_cast<double>(entries));
    put_le16(r, kRecordsField, 1);
    put_mbf_single(r, field(kLayout, "first_entry"), static_cast<double>(first_entry));
    put_mbf_single(r, field(kLayout, "printed"), static_cast<double>(printed));
    put_char(r, field(kLayout, "summary"), summary_printed ? kSummaryPrinted : kSummaryNotPrinted);
    return r;
}

std::string_view run_program_name(RunProgram program) {
    switch (program) {
        case RunProgram::kLedgerEntry: return "ledger entry";
        case RunProgram::kCashBook: return "cash book";
        case RunProgram::kInvoiceProduction: return "invoice production";
    }
    // Reached only by a value outside the enumeration; decode lets through just L, C and I.
    return "posting";
}

// The std::string comes first because adding a char to a bare literal would move a pointer instead
// of joining text.
std::string run_file_prefix(char ledger) { return std::string("RUN.") + ledger + "."; }

bool is_run_file_in_making(std::string_view name) { return name.ends_with(kRunFileMakingSuffix); }

// Matches on the prefix alone, so a caller wanting only finished files must drop the names
// is_run_file_in_making accepts.
std::vector<std::string> run_file_names(const std::string& folder, char ledger) {
    return host_files_starting(folder, run_file_prefix(ledger));
}

Record sealed_run_header(const RunHeader& header, const std::vector<Record>& records) {
    Record first = header.encode();
    // The count goes in before the checksum, which covers it. An empty list still counts 1, for
    // the header itself.
    put_le16(first, kRecordsField, static_cast<int>(std::max<std::size_t>(records.size(), 1)));
    put_bytes(first, kChecksumField.offset, checksum_of(first, records));
    return first;
}

RunFileReading read_run_file(const std::vector<Record>& records) {
    if (records.empty()) return damaged("empty");
    const Record& first = records.front();
    RunFileReading reading;
    reading.header = RunHeader::decode(first);
    if (!reading.header) return damaged("record 1 is not the header of a run");
    // Older files are settled before the count is compared: theirs is NUL, read as 0, and would
    // never match the number of records.
    if (get_text(first, field(RunHeader::kLayout, "mark")) == RunHeader::kOlderMark) {
        if (first.find_first_not_of('\0', kRecordsField.offset) != std::string::npos) {
            return damaged("an older run file with bytes after its entries");
        }
        reading.older = true;
        return reading;
    }
    const long counted = get_le16(first, kRecordsField);
    if (counted != static_cast<long>(records.size())) {
        return damaged(std::to_string(records.size()) + " records, but its header counts " + std::to_string(counted));
    }
    // Any change to any record, even one byte of a total, needs the header sealed again, or the
    // file is refused here.
    if (get_bytes(first, kChecksumField.offset, kChecksumField.width) != checksum_of(first, records)) {
        return damaged("its records do not match their checksum");
    }
    return reading;
}

LedgerRunFigures LedgerRunFigures::decode(const Record& r) {
    LedgerRunFigures f;
    f.control_total = get_mbf_double(r, field(kLayout, "control_total"));
    for (std::size_t i = 0; i < f.goods_by_code.size(); ++i) {
        // VAT code n is at index n - 1: code 6 is slot 5, at offset 8 + 5 * 8 = 48.
        f.goods_by_code[i] = get_mbf_double(r, field(kLayout, "goods_by_code").slot(i));
    }
    return f;
}

Record LedgerRunFigures::encode() const {
    Record r = blank_record();
    put_mbf_double(r, field(kLayout, "control_total"), control_total);
    for (std::size_t i = 0; i < goods_by_code.size(); ++i) {
        put_mbf_double(r, field(kLayout, "goods_by_code").slot(i), goods_by_code[i]);
    }
    return r;
}

CashRunFigures CashRunFigures::decode(const Record& r) {
    CashRunFigures f;
    f.cash = get_mbf_double(r, field(kLayout, "cash"));
    f.discount = get_mbf_double(r, field(kLayout, "discount"));
    f.debtors_control = get_mbf_double(r, field(kLayout, "debtors_control"));
    f.creditors_control = get_mbf_double(r, field(kLayout, "creditors_control"));
    f.other_nominal = get_mbf_double(r, field(kLayout, "other_nominal"));
    f.bank_or_cash = get_le16(r, field(kLayout, "bank_or_cash"));
    f.discount_account = get_le16(r, field(kLayout, "discount_account"));
    f.debtors_account = get_le16(r, field(kLayout, "debtors_account"));
    f.creditors_account = get_le16(r, field(kLayout, "creditors_account"));
    // Anything but "Y" reads as not printed, NUL included, the reverse of the header's summary
    // mark.
    f.printed = get_char(r, field(kLayout, "printed")) == 'Y';
    f.discount_vat = get_mbf_double(r, field(kLayout, "discount_vat"));
    f.vat_account = get_le16(r, field(kLayout, "vat_account"));
    return f;
}

Record CashRunFigures::encode() const {
    Record r = blank_record();
    put_mbf_double(r, field(kLayout, "cash"), cash);
    put_mbf_double(r, field(kLayout, "discount"), discount);
    put_mbf_double(r, field(kLayout, "debtors_control"), debtors_control);
    put_mbf_double(r, field(kLayout, "creditors_control"), creditors_control);
    put_mbf_double(r, field(kLayout, "other_nominal"), other_nominal);
    put_le16(r, field(kLayout, "bank_or_cash"), bank_or_cash);
    put_le16(r, field(kLayout, "discount_account"), discount_account);
    put_le16(r, field(kLayout, "debtors_account"), debtors_account);
    put_le16(r, field(kLayout, "creditors_account"), creditors_account);
    // Writes "N" where a decoded record may have held NUL, so decoding and encoding again need not
    // give the same bytes.
    put_char(r, field(kLayout, "printed"), printed ? 'Y' : 'N');
    put_mbf_double(r, field(kLayout, "discount_vat"), discount_vat);
    put_le16(r, field(kLayout, "vat_account"), vat_account);
    return r;
}

// The slots are by position only; the caller gets the account from the record number. Account 10
// is in record 3 + 9 / 8 = 4, slot 9 % 8 = 1, so it is totals[1] here.
RunAccountTotals RunAccountTotals::decode(const Record& r) {
    RunAccountTotals t;
    for (std::size_t i = 0; i < t.totals.size(); ++i) t.totals[i] = get_mbf_double(r, kLayout[0].slot(i));
    return t;
}

Record RunAccountTotals::encode() const {
    Record r = blank_record();
    // All eight slots are written, filling the record, so a slot past the ledger's last account
    // holds whatever `totals` has there, 0 by default.
    for (std::size_t i = 0; i < totals.size(); ++i) put_mbf_double(r, kLayout[0].slot(i), totals[i]);
    return r;
}

}  // namespace daybook
