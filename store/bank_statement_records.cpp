// Packing and unpacking the bank statement file's records by position.
#include "store/bank_statement_records.h"

#include <cmath>

namespace daybook {

namespace {


// Looks a field up by the name its layout in the header gives it, so offsets and widths stand in
// one place and encode and decode cannot drift apart.
template <std::size_t N>
constexpr FieldSpan field(const std::array<FieldSpan, N>& layout, std::string_view name) {
    return field_named(layout, name);
}

// Begins a record for the encode methods with every byte NUL, so spare bytes need no writing. The
// four checksum bytes stay NUL as well: the checksum is reckoned from a record number, which no
// encode is given, so it has to be filled in afterwards.
template <std::size_t N>
Record started(const std::array<FieldSpan, N>& layout, BankRecordKind kind, int part) {
    Record r(kBankRecordLength, '\0');
    put_char(r, field(layout, "kind"), static_cast<char>(kind));
    put_le16(r, field(layout, "part"), part);
    return r;
}

// A date as the suite stores one: YYMMDD with a month and a day.
bool stored_date(double value) {
    const std::optional<long> n = whole_count(value);
    if (!n || *n > 991231) return false;
    // 240229 gives month 2402 % 100 = 2 and day 29 and passes; 241301 fails on month 13. The day
    // is held to 1-31 whatever the month, so 240231 passes too. Zero fails for its month 0, so a
    // field that may hold 0 needs a test of its own first.
    const long month = *n / 100 % 100, day = *n % 100;
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

}  // namespace

std::string bank_statement_file_name(int bank_account) { return "BANK" + std::to_string(bank_account); }

// --- the file's own record ----------------------------------------------------

std::optional<BankFileHead> BankFileHead::decode(const Record& r) {
    // The mark fills its whole 8-byte field, so it is compared untrimmed. No decode here looks at
    // the kind or the part: the caller must already have chosen the type by byte 0.
    if (get_text(r, field(kLayout, "mark")) != kMark) return std::nullopt;
    BankFileHead h;
    h.bank_account = get_le16(r, field(kLayout, "bank_account"));
    h.sales_account = get_le16(r, field(kLayout, "sales_account"));
    h.purchase_account = get_le16(r, field(kLayout, "purchase_account"));
    h.closing_balance = get_mbf_double(r, field(kLayout, "closing_balance"));
    h.closing_date = get_single(r, field(kLayout, "closing_date"));
    h.imports = get_le16(r, field(kLayout, "imports"));
    h.created = get_text(r, field(kLayout, "created"));
    // A nominal account of 0 means none, so only negatives are refused there, while bank accounts
    // count from 1.
    if (h.bank_account < 1 || h.sales_account < 0 || h.purchase_account < 0 || h.imports < 0) return std::nullopt;
    // 0 stands here until the first import, and stored_date would refuse it.
    if (h.closing_date != 0 && !stored_date(h.closing_date)) return std::nullopt;
    if (!std::isfinite(h.closing_balance)) return std::nullopt;
    return h;
}

Record BankFileHead::encode() const {
    Record r = started(kLayout, BankRecordKind::kFile, 0);
    put_text(r, field(kLayout, "mark"), kMark);
    put_le16(r, field(kLayout, "bank_account"), bank_account);
    put_le16(r, field(kLayout, "sales_account"), sales_account);
    put_le16(r, field(kLayout, "purchase_account"), purchase_account);
    put_mbf_double(r, field(kLayout, "closing_balance"), closing_balance);
    put_mbf_single(r, field(kLayout, "closing_date"), closing_date);
    put_le16(r, field(kLayout, "imports"), imports);
    put_text(r, field(kLayout, "created"), created);
    return r;
}

// --- a statement line ---------------------------------------------------------------

std::optional<StatementLine> StatementLine::decode(const Record& r) {
    StatementLine l;
    l.line_kind = get_char(r, field(kLayout, "line_kind"));
    l.date = get_single(r, field(kLayout, "date"));
    l.amount = get_mbf_double(r, field(kLayout, "amount"));
    const char given = get_char(r, field(kLayout, "balance_given"));
    // Read only under a Y, so a line without a balance comes back with none rather than with 0. A
    // flag that is neither Y nor N also leaves it unset, and the record is then refused below.
    if (given == 'Y') l.balance = get_mbf_double(r, field(kLayout, "balance"));
    // The padding comes off here, and with it any blanks the text itself ended in, so such a text
    // does not come back exactly as it was given to encode.
    l.description = trim_right(get_text(r, kDescription));
    l.reference = trim_right(get_text(r, kReference));
    l.bank_id = trim_right(get_text(r, kBankId));
    l.import = get_le16(r, field(kLayout, "import"));
    l.source = get_char(r, field(kLayout, "source"));
    if (!one_of(l.line_kind, "SO") || !one_of(given, "YN") || !one_of(l.source, "CO")) return std::nullopt;
    if (!stored_date(l.date) || !std::isfinite(l.amount) || l.import < 1) return std::nullopt;
    if (l.balance && !std::isfinite(*l.balance)) return std::nullopt;
    return l;
}

Record StatementLine::encode() const {
    Record r = started(kLayout, BankRecordKind::kLine, 0);
    put_char(r, field(kLayout, "line_kind"), line_kind);
    put_mbf_single(r, field(kLayout, "date"), date);
    put_mbf_double(r, field(kLayout, "amount"), amount);
    // A missing balance is stored as 0 with N beside it; a real balance of 0.00 is stored with Y,
    // so the two can be told apart.
    put_mbf_double(r, field(kLayout, "balance"), balance.value_or(0));
    put_char(r, field(kLayout, "balance_given"), balance ? 'Y' : 'N');
    put_text(r, kDescription, description);
    put_text(r, kReference, reference);
    put_text(r, kBankId, bank_id);
    put_le16(r, field(kLayout, "import"), import);
    put_char(r, field(kLayout, "source"), source);
    return r;
}

// --- a match -----------------------------------------------------------------------

std::optional<BankMatchHead> BankMatchHead::decode(const Record& r) {
    BankMatchHead h;
    h.how = get_char(r, field(kLayout, "how"));
    h.parts = get_le16(r, field(kLayout, "parts"));
    h.made = get_text(r, field(kLayout, "made"));
    h.host = trim_right(get_text(r, field(kLayout, "host")));
    const std::optional<long> process = whole_count(get_single(r, field(kLayout, "process")));
    // A match has at least two parts, so a head claiming 0 or 1 is refused.
    if (!one_of(h.how, "AH") || h.parts < 2 || !process) return std::nullopt;
    h.process = *process;
    return h;
}

Record BankMatchHead::encode() const {
    Record r = started(kLayout, BankRecordKind::kMatch, 0);
    put_char(r, field(kLayout, "how"), how);
    put_le16(r, field(kLayout, "parts"), parts);
    put_text(r, field(kLayout, "made"), made);
    put_text(r, field(kLayout, "host"), host);
    put_mbf_single(r, field(kLayout, "process"), static_cast<double>(process));
    return r;
}

std::optional<MatchedLine> MatchedLine::decode(const Record& r) {
    const std::optional<long> line = whole_count(get_single(r, field(kLayout, "line")));
    // Record 1 is the file's own, so the lowest number a statement line can have is 2.
    if (!line || *line <= kBankFileRecord) return std::nullopt;
    return MatchedLine{*line};
}

Record MatchedLine::encode(int part) const {
    // The part goes into bytes 1-2, but decode does not hand it back; a reader that needs the
    // order must take it from the record itself.
    Record r = started(kLayout, BankRecordKind::kMatchedLine, part);
    put_mbf_single(r, field(kLayout, "line"), static_cast<double>(line));
    return r;
}

std::optional<MatchedMovement> MatchedMovement::decode(const Record& r) {
    MatchedMovement m;
    m.id.ledger = get_char(r, field(kLayout, "ledger"));
    const std::optional<long> entry = whole_count(get_single(r, field(kLayout, "entry")));
    const char leg = get_char(r, field(kLayout, "leg"));
    m.date = get_single(r, field(kLayout, "date"));
    m.amount = get_mbf_double(r, field(kLayout, "amount"));
    // The leg is tested as a plain character before the cast below, so a decoded id holds one of
    // the two MovementLeg values and nothing else.
    if (!one_of(m.id.ledger, "SP") || !entry || *entry < 2 || !one_of(leg, "BN")) return std::nullopt;
    if (!stored_date(m.date) || !std::isfinite(m.amount)) return std::nullopt;
    m.id.entry = *entry;
    m.id.leg = static_cast<MovementLeg>(leg);
    return m;
}

Record MatchedMovement::encode(int part) const {
    Record r = started(kLayout, BankRecordKind::kMatchedMovement, part);
    put_char(r, field(kLayout, "ledger"), id.ledger);
    put_mbf_single(r, field(kLayout, "entry"), static_cast<double>(id.entry));
    put_char(r, field(kLayout, "leg"), static_cast<char>(id.leg));
    put_mbf_single(r, field(kLayout, "date"), date);
    put_mbf_double(r, field(kLayout, "amount"), amount);
    return r;
}

std::optional<BankUnmatch> BankUnmatch::decode(const Record& r) {
    BankUnmatch u;
    const std::optional<long> match = whole_count(get_single(r, field(kLayout, "match")));
    const std::optional<long> process = whole_count(get_single(r, field(kLayout, "process")));
    // A match's head lies after record 1, so a number of 1 or less can name no match.
    if (!match || *match <= kBankFileRecord || !process) return std::nullopt;
    u.match = *match;
    u.made = get_text(r, field(kLayout, "made"));
    u.host = trim_right(get_text(r, field(kLayout, "host")));
    u.process = *process;
    return u;
}

Record BankUnmatch::encode() const {
    Record r = started(kLayout, BankRecordKind::kUnmatch, 0);
    put_mbf_single(r, field(kLayout, "match"), static_cast<double>(match));
    put_text(r, field(kLayout, "made"), made);
    put_text(r, field(kLayout, "host"), host);
    put_mbf_single(r, field(kLayout, "process"), static_cast<double>(process));
    return r;
}

}  // namespace daybook
