// Packing and unpacking the entries file's records by position, and their
// checksums.
#include "store/entry_records.h"

#include <algorithm>
#include <cmath>

#include "store/checksum.h"

namespace daybook {

namespace {

// Packs each struct of the entries file into a 128-byte record and unpacks it again, finding every
// field by name in that struct's own kLayout. An encode starts a NUL-filled record with its kind
// and part, puts the fields and leaves bytes 124-127 NUL, so seal_entry_record has to come after
// it, with the record number of the entry's head. Reading goes the other way: the seal and the
// kind are for the caller to test before it picks a decode, since no decode looks at the checksum,
// the kind or the part. A decode that returns an optional gives nothing when a letter, code or
// count is outside what it accepts. No state is kept between calls.
constexpr std::size_t kChecksumOffset = 124;

// The layout matters as much as the name, because structs share field names at different offsets:
// "vat" is at byte 60 in an entry's head, 14 in an analysis line and 24 in a run's end.
template <std::size_t N>
constexpr FieldSpan field(const std::array<FieldSpan, N>& layout, std::string_view name) {
    return field_named(layout, name);
}

// A record of the kind, its place in its entry written.
template <std::size_t N>
Record started(const std::array<FieldSpan, N>& layout, char kind, int part) {
    // Filling with NUL first gives the spare bytes, and any field an encode chooses not to put, a
    // fixed value. The checksum covers bytes 0-123 whole, so these bytes count in it too.
    Record r(kEntryRecordLength, '\0');
    put_char(r, field(layout, "kind"), kind);
    put_le16(r, field(layout, "part"), part);
    return r;
}

// Gives the digit's value, '3' giving 3, and nothing for '0', '7', a blank or the NUL of a field
// never written. Callers turn that nothing into a refused record.
std::optional<int> vat_code_of(char c) {
    if (c < '1' || c > '6') return std::nullopt;
    return c - '0';
}

// Does no range check of its own: the code must already be 1 to 6, or vat_code_of will refuse the
// record when it is read back.
char vat_code_char(int code) { return static_cast<char>('0' + code); }

}  // namespace

// The head's number is hashed first and its result starts the hash of the record, so the same 124
// bytes give another sum under another head. Head record 300 (hex 12C) goes in as the bytes 2C 01
// 00 00. The cast keeps the low 32 bits.
std::uint32_t entry_record_checksum(const Record& record, long head_record) {
    std::string number(4, '\0');
    for (int i = 0; i < 4; ++i) number[static_cast<std::size_t>(i)] = static_cast<char>((head_record >> (8 * i)) & 0xFF);
    // The smaller of the two lengths keeps the view inside a record that is shorter than 124
    // bytes.
    const std::string_view bytes(record.data(), std::min(kChecksumOffset, record.size()));
    return static_cast<std::uint32_t>(fnv1a(bytes, fnv1a(number)));
}

// Must be the last change made to a record: a field put afterwards no longer agrees with the sum.
// The sum lands outside the bytes it covers, so sealing again with the same head gives the same
// record. A part is sealed with its head's number, not its own, so the head's place in the file
// must be known first.
void seal_entry_record(Record& record, long head_record) {
    const std::uint32_t sum = entry_record_checksum(record, head_record);
    std::string bytes(4, '\0');
    // Shifting byte by byte fixes the order whatever the machine's own: a sum of hex 11223344 is
    // stored as 44 33 22 11.
    for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>((sum >> (8 * i)) & 0xFF);
    put_bytes(record, kChecksumOffset, bytes);
}

bool entry_record_sealed(const Record& record, long head_record) {
    // The length is tested first because the loop below reads bytes 124-127 directly.
    if (record.size() != kEntryRecordLength) return false;
    std::uint32_t stored = 0;
    // Runs from the highest byte down, undoing the order used in sealing. The cast to unsigned
    // char stops a byte of hex 80 or more from being sign-extended, which would set the higher
    // bits of the sum.
    for (int i = 3; i >= 0; --i) stored = (stored << 8) | static_cast<unsigned char>(record[kChecksumOffset + static_cast<std::size_t>(i)]);
    return stored == entry_record_checksum(record, head_record);
}

// An empty record gives NUL, which is no value of EntryRecordKind, so it matches no kind.
char entry_record_kind(const Record& record) { return record.empty() ? '\0' : record[0]; }
// Every layout has its part at bytes 1-2, so it can be read before the kind is known.
int entry_record_part(const Record& record) { return get_le16(record, 1); }

// --- the file's own record ----------------------------------------------------

std::optional<EntriesFileHead> EntriesFileHead::decode(const Record& r) {
    // The mark is what tells an entries file from another file, so nothing else is read until it
    // matches.
    if (get_text(r, field(kLayout, "mark")) != kMark) return std::nullopt;
    EntriesFileHead h;
    h.ledger = get_char(r, field(kLayout, "ledger"));
    if (!one_of(h.ledger, "SP")) return std::nullopt;
    h.created = get_text(r, field(kLayout, "created"));
    return h;
}

// The ledger letter is written as held; decode takes only 'S' or 'P'.
Record EntriesFileHead::encode() const {
    Record r = started(kLayout, static_cast<char>(EntryRecordKind::kFile), 0);
    put_text(r, field(kLayout, "mark"), kMark);
    put_char(r, field(kLayout, "ledger"), ledger);
    put_text(r, field(kLayout, "created"), created);
    return r;
}

// --- an entry's head --------------------------------------------------------

std::optional<EntryHead> EntryHead::decode(const Record& r) {
    EntryHead h;
    h.ledger = get_char(r, field(kLayout, "ledger"));
    const char kind = get_char(r, field(kLayout, "entry_kind"));
    const char program = get_char(r, field(kLayout, "program"));
    // The letters are checked before the casts below, so the enums hold only listed values. "T",
    // "V" and "R" are refused as an entry's program, though EntryProgram has them: they belong to
    // a run end's posted_by.
    if (!one_of(h.ledger, "SP") || !one_of(kind, "ICRPN") || !one_of(program, "LCIM")) return std::nullopt;
    h.kind = static_cast<EntryKind>(kind);
    h.program = static_cast<EntryProgram>(program);
    h.date = get_single(r, field(kLayout, "date"));
    h.account = get_le16(r, field(kLayout, "account"));
    h.account_name = get_text(r, field(kLayout, "account_name"));
    h.reference = get_text(r, field(kLayout, "reference"));
    h.transaction = get_le16(r, field(kLayout, "transaction"));
    h.invoice_number = get_le16(r, field(kLayout, "invoice_number"));
    h.gross = get_mbf_double(r, field(kLayout, "gross"));
    h.vat = get_mbf_double(r, field(kLayout, "vat"));
    h.discount = get_mbf_double(r, field(kLayout, "discount"));
    h.bank_or_cash = get_le16(r, field(kLayout, "bank_or_cash"));
    h.parts = get_le16(r, field(kLayout, "parts"));
    // Run and process are kept as singles and come back through whole_count; if it gives nothing
    // for either, the whole head is refused.
    const std::optional<long> run = whole_count(get_single(r, field(kLayout, "run")));
    const std::optional<long> process = whole_count(get_single(r, field(kLayout, "process")));
    if (h.parts < 0 || !run || !process) return std::nullopt;
    h.run = *run;
    h.process = *process;
    h.run_date = get_single(r, field(kLayout, "run_date"));
    h.posted = get_text(r, field(kLayout, "posted"));
    // Only the host loses its padding here; the name, reference and posted time stay as get_text
    // returns them.
    h.host = trim_right(get_text(r, field(kLayout, "host")));
    return h;
}

// The number of parts and the run are written as the struct holds them, so both must be set before
// encoding; nothing here counts the parts.
Record EntryHead::encode() const {
    Record r = started(kLayout, static_cast<char>(EntryRecordKind::kEntry), 0);
    put_char(r, field(kLayout, "ledger"), ledger);
    put_char(r, field(kLayout, "entry_kind"), static_cast<char>(kind));
    put_char(r, field(kLayout, "program"), static_cast<char>(program));
    put_mbf_single(r, field(kLayout, "date"), date);
    put_le16(r, field(kLayout, "account"), account);
    put_text(r, field(kLayout, "account_name"), account_name);
    put_text(r, field(kLayout, "reference"), reference);
    put_le16(r, field(kLayout, "transaction"), transaction);
    put_le16(r, field(kLayout, "invoice_number"), invoice_number);
    put_mbf_double(r, field(kLayout, "gross"), gross);
    put_mbf_double(r, field(kLayout, "vat"), vat);
    put_mbf_double(r, field(kLayout, "discount"), discount);
    put_le16(r, field(kLayout, "bank_or_cash"), bank_or_cash);
    put_le16(r, field(kLayout, "parts"), parts);
    // A single holds whole numbers exactly up to 16,777,216, far beyond the reach of the two-byte
    // integer fields, so a high record number survives the round trip.
    put_mbf_single(r, field(kLayout, "run"), static_cast<double>(run));
    put_mbf_single(r, field(kLayout, "run_date"), run_date);
    put_text(r, field(kLayout, "posted"), posted);
    put_text(r, field(kLayout, "host"), host);
    put_mbf_single(r, field(kLayout, "process"), static_cast<double>(process));
    return r;
}

// --- the parts of an entry --------------------------------------------------

std::optional<EntryLine> EntryLine::decode(const Record& r) {
    EntryLine l;
    const std::optional<int> code = vat_code_of(get_char(r, field(kLayout, "vat_code")));
    const char shared = get_char(r, field(kLayout, "vat_shared"));
    // Both letters must be good before either is used, as the code is taken out of its optional
    // just below.
    if (!code || !one_of(shared, "YN")) return std::nullopt;
    l.vat_code = *code;
    l.vat_shared = shared == 'Y';
    l.nominal_account = get_le16(r, field(kLayout, "nominal_account"));
    l.net = get_mbf_double(r, field(kLayout, "net"));
    l.vat = get_mbf_double(r, field(kLayout, "vat"));
    return l;
}

// The place in the entry comes from the caller, since the struct does not hold it. Decode drops it
// again, and entry_record_part is how a reader gets it.
Record EntryLine::encode(int part) const {
    Record r = started(kLayout, static_cast<char>(EntryRecordKind::kLine), part);
    put_le16(r, field(kLayout, "nominal_account"), nominal_account);
    put_char(r, field(kLayout, "vat_code"), vat_code_char(vat_code));
    put_mbf_double(r, field(kLayout, "net"), net);
    put_mbf_double(r, field(kLayout, "vat"), vat);
    put_char(r, field(kLayout, "vat_shared"), vat_shared ? 'Y' : 'N');
    return r;
}

std::optional<EntryAllocation> EntryAllocation::decode(const Record& r) {
    EntryAllocation a;
    a.item_record = get_le16(r, field(kLayout, "item_record"));
    // Zero must pass, as it stands for unallocated cash; only a negative number is refused.
    if (a.item_record < 0) return std::nullopt;
    a.item_date = get_single(r, field(kLayout, "item_date"));
    a.item_type = get_char(r, field(kLayout, "item_type"));
    a.item_reference = get_text(r, field(kLayout, "item_reference"));
    a.item_invoice_number = get_text(r, field(kLayout, "item_invoice_number"));
    a.item_amount = get_mbf_double(r, field(kLayout, "item_amount"));
    a.allocated = get_mbf_double(r, field(kLayout, "allocated"));
    return a;
}

Record EntryAllocation::encode(int part) const {
    Record r = started(kLayout, static_cast<char>(EntryRecordKind::kAllocation), part);
    // The struct holds a long but the field has two bytes, so the number has to fit in 16 bits.
    put_le16(r, field(kLayout, "item_record"), static_cast<int>(item_record));
    put_mbf_single(r, field(kLayout, "item_date"), item_date);
    put_char(r, field(kLayout, "item_type"), item_type);
    put_text(r, field(kLayout, "item_reference"), item_reference);
    put_text(r, field(kLayout, "item_invoice_number"), item_invoice_number);
    put_mbf_double(r, field(kLayout, "item_amount"), item_amount);
    put_mbf_double(r, field(kLayout, "allocated"), allocated);
    return r;
}

std::optional<EntryPosting> EntryPosting::decode(const Record& r) {
    EntryPosting p;
    p.account = get_le16(r, field(kLayout, "account"));
    p.record = get_le16(r, field(kLayout, "record"));
    // The lowest posting accepted is account 1 at record 2, so a record whose fields were left NUL
    // is refused.
    if (p.account < 1 || p.record < 2) return std::nullopt;
    p.amount = get_mbf_double(r, field(kLayout, "amount"));
    return p;
}

Record EntryPosting::encode(int part) const {
    Record r = started(kLayout, static_cast<char>(EntryRecordKind::kPosting), part);
    put_le16(r, field(kLayout, "account"), account);
    put_le16(r, field(kLayout, "record"), static_cast<int>(record));
    put_mbf_double(r, field(kLayout, "amount"), amount);
    return r;
}

// --- a run's end ------------------------------------------------------------

std::optional<RunEndHead> RunEndHead::decode(const Record& r) {
    RunEndHead h;
    h.ledger = get_char(r, field(kLayout, "ledger"));
    const char program = get_char(r, field(kLayout, "program"));
    const char ended = get_char(r, field(kLayout, "ended"));
    const char posted_by = get_char(r, field(kLayout, "posted_by"));
    // The posted_by field takes three letters more than the program field. "R" means two things
    // here: in "ended" that the run was completed after a stop, in "posted_by" that a restore
    // posted the end.
    if (!one_of(h.ledger, "SP") || !one_of(program, "LCIM") || !one_of(ended, "ER") || !one_of(posted_by, "LCIMTVR")) {
        return std::nullopt;
    }
    h.program = static_cast<EntryProgram>(program);
    h.recovered = ended == 'R';
    h.posted_by = static_cast<EntryProgram>(posted_by);
    const std::optional<long> run = whole_count(get_single(r, field(kLayout, "run")));
    const std::optional<long> entries = whole_count(get_single(r, field(kLayout, "entries")));
    const std::optional<long> process = whole_count(get_single(r, field(kLayout, "process")));
    h.parts = get_le16(r, field(kLayout, "parts"));
    // A run of 0 passes, since a run may end without any entries.
    if (!run || !entries || !process || h.parts < 0) return std::nullopt;
    h.run = *run;
    h.entries = *entries;
    h.process = *process;
    h.run_date = get_single(r, field(kLayout, "run_date"));
    h.posting_date = get_single(r, field(kLayout, "posting_date"));
    h.reference = get_text(r, field(kLayout, "reference"));
    h.vat = get_mbf_double(r, field(kLayout, "vat"));
    // The index is the VAT code less one: code 3 is goods[2], in the slot at byte 32 + 2 x 8 = 48.
    for (std::size_t code = 0; code < h.goods.size(); ++code) {
        h.goods[code] = get_mbf_double(r, field(kLayout, "goods").slot(code));
    }
    h.posted = get_text(r, field(kLayout, "posted"));
    h.host = trim_right(get_text(r, field(kLayout, "host")));
    return h;
}

Record RunEndHead::encode() const {
    // The postings that follow are encoded separately, from part 1 on, so `parts` must already
    // equal their number.
    Record r = started(kLayout, static_cast<char>(EntryRecordKind::kRunEnd), 0);
    put_char(r, field(kLayout, "ledger"), ledger);
    put_char(r, field(kLayout, "program"), static_cast<char>(program));
    put_char(r, field(kLayout, "ended"), recovered ? 'R' : 'E');
    put_mbf_single(r, field(kLayout, "run"), static_cast<double>(run));
    put_mbf_single(r, field(kLayout, "run_date"), run_date);
    put_mbf_single(r, field(kLayout, "posting_date"), posting_date);
    put_text(r, field(kLayout, "reference"), reference);
    put_mbf_double(r, field(kLayout, "vat"), vat);
    for (std::size_t code = 0; code < goods.size(); ++code) {
        put_mbf_double(r, field(kLayout, "goods").slot(code), goods[code]);
    }
    put_le16(r, field(kLayout, "parts"), parts);
    put_mbf_single(r, field(kLayout, "entries"), static_cast<double>(entries));
    put_text(r, field(kLayout, "posted"), posted);
    put_text(r, field(kLayout, "host"), host);
    put_mbf_single(r, field(kLayout, "process"), static_cast<double>(process));
    put_char(r, field(kLayout, "posted_by"), static_cast<char>(posted_by));
    return r;
}

// --- a document's parts -----------------------------------------------------

DocumentAddress DocumentAddress::decode(const Record& r) {
    // Every field is text, with no letter or count to refuse, so this returns a plain value and
    // not an optional. The three lines are read from bytes 33, 58 and 83.
    DocumentAddress a;
    a.name = get_text(r, field(kLayout, "name"));
    for (std::size_t n = 0; n < a.lines.size(); ++n) a.lines[n] = get_text(r, field(kLayout, "line").slot(n));
    a.post_code = get_text(r, field(kLayout, "post_code"));
    return a;
}

// The struct does not know which address it is, and both kinds share one layout, so the caller
// passes kAddress or kDelivery. On reading, only byte 0 tells them apart.
Record DocumentAddress::encode(EntryRecordKind kind, int part) const {
    Record r = started(kLayout, static_cast<char>(kind), part);
    put_text(r, field(kLayout, "name"), name);
    for (std::size_t n = 0; n < lines.size(); ++n) put_text(r, field(kLayout, "line").slot(n), lines[n]);
    put_text(r, field(kLayout, "post_code"), post_code);
    return r;
}

std::optional<DocumentNotes> DocumentNotes::decode(const Record& r) {
    DocumentNotes n;
    const int length = get_le16(r, field(kLayout, "narrative_length"));
    const char applies = get_char(r, field(kLayout, "discount_applies"));
    const std::size_t width = field(kLayout, "narrative").width;
    // Accepts 0 to 78, the field's width, or exactly 80; 79, 81 and -1 are refused. The test for a
    // negative comes first because the cast would turn one into a huge size.
    if (!(length >= 0 && (static_cast<std::size_t>(length) <= width || length == kNoNarrative)) || !one_of(applies, "YN")) {
        return std::nullopt;
    }
    n.order_number = get_text(r, field(kLayout, "order_number"));
    // Eighty blanks do not fit in a 78-character field, so they are rebuilt from the length alone.
    // Otherwise the stored length cuts off the padding but keeps blanks that were typed: "ABC "
    // with length 4 comes back with its last blank.
    n.narrative = length == kNoNarrative ? std::string(kNoNarrative, ' ')
                                         : get_text(r, field(kLayout, "narrative")).substr(0, static_cast<std::size_t>(length));
    n.discount_applies = applies == 'Y';
    n.discount_rate = get_single(r, field(kLayout, "discount_rate"));
    n.settlement_days = get_le16(r, field(kLayout, "settlement_days"));
    n.discount_total = get_mbf_double(r, field(kLayout, "discount_total"));
    // Any byte but 'F' reads as false, NUL included, and is never a reason to refuse the record.
    n.vat_on_full_price = get_char(r, field(kLayout, "full_price_vat")) == 'F';
    return n;
}

Record DocumentNotes::encode(int part) const {
    Record r = started(kLayout, static_cast<char>(EntryRecordKind::kNotes), part);
    const std::size_t width = field(kLayout, "narrative").width;
    // The test is on length alone, so a narrative must be 78 characters or fewer for its text to
    // be kept.
    const bool none = narrative.size() > width;   // the 80 blanks of a document without one
    put_text(r, field(kLayout, "order_number"), order_number);
    put_text(r, field(kLayout, "narrative"), none ? std::string_view{} : std::string_view(narrative));
    put_le16(r, field(kLayout, "narrative_length"), none ? kNoNarrative : static_cast<int>(narrative.size()));
    put_char(r, field(kLayout, "discount_applies"), discount_applies ? 'Y' : 'N');
    put_mbf_single(r, field(kLayout, "discount_rate"), discount_rate);
    put_le16(r, field(kLayout, "settlement_days"), settlement_days);
    put_mbf_double(r, field(kLayout, "discount_total"), discount_total);
    if (vat_on_full_price) put_char(r, field(kLayout, "full_price_vat"), 'F');   // NUL otherwise, as before the rule
    return r;
}

DocumentVat DocumentVat::decode(const Record& r) {
    DocumentVat v;
    // One index serves all three arrays, though their slots differ in width: for VAT code 3 the
    // goods are at byte 19, the VAT at 67 and the rate, a four-byte single, at 107.
    for (std::size_t code = 0; code < v.goods.size(); ++code) {
        v.goods[code] = get_mbf_double(r, field(kLayout, "goods").slot(code));
        v.vat[code] = get_mbf_double(r, field(kLayout, "vat").slot(code));
        v.rates[code] = get_single(r, field(kLayout, "rate").slot(code));
    }
    return v;
}

Record DocumentVat::encode(int part) const {
    Record r = started(kLayout, static_cast<char>(EntryRecordKind::kVatAnalysis), part);
    for (std::size_t code = 0; code < goods.size(); ++code) {
        put_mbf_double(r, field(kLayout, "goods").slot(code), goods[code]);
        put_mbf_double(r, field(kLayout, "vat").slot(code), vat[code]);
        put_mbf_single(r, field(kLayout, "rate").slot(code), rates[code]);
    }
    return r;
}

std::optional<DocumentLine> DocumentLine::decode(const Record& r) {
    DocumentLine l;
    l.line_kind = get_char(r, field(kLayout, "line_kind"));
    const std::optional<int> code = vat_code_of(get_char(r, field(kLayout, "vat_code")));
    // A text line needs a VAT code from 1 to 6 as well; the struct's default of 1 meets this.
    if (!one_of(l.line_kind, "TNS") || !code) return std::nullopt;
    l.vat_code = *code;
    // The item code and the unit lose their padding, so "AB" comes back as "AB" and not as five
    // characters; the description is not trimmed here.
    l.item_code = trim_right(get_text(r, field(kLayout, "item_code")));
    l.stock_record = get_le16(r, field(kLayout, "stock_record"));
    l.description = get_text(r, field(kLayout, "description"));
    l.unit = trim_right(get_text(r, field(kLayout, "unit")));
    l.unit_price = get_mbf_double(r, field(kLayout, "unit_price"));
    l.nominal_account = get_le16(r, field(kLayout, "nominal_account"));
    l.quantity = get_mbf_double(r, field(kLayout, "quantity"));
    l.net = get_mbf_double(r, field(kLayout, "net"));
    return l;
}

Record DocumentLine::encode(int part) const {
    // All three kinds of line are stored as kStockLine in byte 0. The kind of line is in byte 3,
    // where 'S' means a stock item.
    Record r = started(kLayout, static_cast<char>(EntryRecordKind::kStockLine), part);
    put_char(r, field(kLayout, "line_kind"), line_kind);
    put_text(r, field(kLayout, "item_code"), item_code);
    put_le16(r, field(kLayout, "stock_record"), static_cast<int>(stock_record));
    put_text(r, field(kLayout, "description"), description);
    put_text(r, field(kLayout, "unit"), unit);
    put_mbf_double(r, field(kLayout, "unit_price"), unit_price);
    put_char(r, field(kLayout, "vat_code"), vat_code_char(vat_code));
    put_le16(r, field(kLayout, "nominal_account"), nominal_account);
    put_mbf_double(r, field(kLayout, "quantity"), quantity);
    put_mbf_double(r, field(kLayout, "net"), net);
    return r;
}

}  // namespace daybook
