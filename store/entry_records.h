// The entries file of a ledger, SENTRIES (sales) or PENTRIES (purchase),
// beside its transaction file: the record of every entry posted to the
// ledger and of every posting run's end, each written in the same
// all-or-nothing update as what it records, appended and never rewritten.
// Month-end, the daybook totals' zeroise and the VAT memorandum's never
// touch it, so it keeps what they clear: the books' digital record of each
// supply and payment, and their audit trail (who posted what, when, from
// which terminal). Our own file (no program of the original reads it):
// 128-byte records, little-endian integers and MBF numbers as in the
// suite's other files, texts blank-padded. Offsets are 0-based.
//
// Record 1 is the file's own; after it come entries and run ends, each one
// head record followed by its parts (`parts` of them), in the order they
// were posted. An entry's number is the record number of its head: the
// same for as long as the file lives (month-end renumbers the ledger's
// transactions, never these). Every record carries its kind in byte 0, its
// place in its entry (0 for a head) in bytes 1-2, and in bytes 124-127 a
// checksum: the low 32 bits, stored little-endian, of the suite's 64-bit
// FNV-1a (store/checksum.h) of its head's record number (4 bytes,
// little-endian) followed by bytes 0-123, so that a record
// damaged, cut or found in another entry's place never reads as a record.
// Amounts are as typed: an invoice, a credit note, a receipt and a payment
// are all positive (a refund negative); the kind and the ledger give the
// sign each takes on the ledger. A run end's postings are as posted, debit
// positive.
//
// Record 1, the file ("F"):
//   offset width form   field
//        0     1 text   kind               "F"
//        1     2 int    part               0
//        3     8 text   mark               "DBENTRY1"
//       11     1 text   ledger             "S" or "P"
//       12    14 text   created            YYYYMMDDHHMMSS
//       26    98 bytes  spare              NUL
//      124     4 bytes  checksum
//
// An entry's head ("E"):
//   offset width form   field
//        0     1 text   kind               "E"
//        1     2 int    part               0
//        3     1 text   ledger             "S" or "P"
//        4     1 text   entry_kind         "I" invoice, "C" credit note, "R" receipt, "P" payment, "N" nominal
//        5     1 text   program            "L" ledger entry, "C" cash book, "I" invoice production, "M" invoice import
//        6     4 single date               YYMMDD, the entry's own
//       10     2 int    account            the ledger account; a nominal entry's nominal account
//       12    30 text   account_name       as it stood when posted
//       42     6 text   reference          as stored (invoice production: the document's number)
//       48     2 int    transaction        the ledger record it made when posted, 0 when none
//       50     2 int    invoice_number     purchase invoice numbering's number, 0 when off
//       52     8 double gross              invoice or credit note total; receipt or payment amount
//       60     8 double vat                the VAT of an invoice or credit note
//       68     8 double discount           the discount of a receipt or payment
//       76     2 int    bank_or_cash       the run's bank or cash account (cash book), 0 otherwise
//       78     2 int    parts              records following
//       80     4 single run                the head record of the run's first entry
//       84     4 single run_date           YYMMDD of the run
//       88    14 text   posted             YYYYMMDDHHMMSS
//      102    16 text   host               the terminal's machine
//      118     4 single process            the terminal's process
//      122     2 bytes  spare              NUL
//      124     4 bytes  checksum
//
// An analysis line of an invoice or credit note ("A"):
//   offset width form   field
//        0     1 text   kind               "A"
//        1     2 int    part               1, 2, ...
//        3     2 int    nominal_account
//        5     1 text   vat_code           "1" to "6"
//        6     8 double net
//       14     8 double vat                the line's VAT
//       22     1 text   vat_shared         "Y": the entry's one VAT amount shared by the codes' rates; "N" the line's own
//       23   101 bytes  spare              NUL
//      124     4 bytes  checksum
//
// An item a receipt or payment was allocated to ("P"); item 0 is the
// account's unallocated cash:
//   offset width form   field
//        0     1 text   kind               "P"
//        1     2 int    part
//        3     2 int    item_record        the item's ledger record when allocated; 0 unallocated cash
//        5     4 single item_date          YYMMDD
//        9     1 text   item_type          "1" invoice, "2" credit note, "3" cash
//       10     6 text   item_reference
//       16     6 text   item_invoice_number   PTRAN2's number, blank when not in use
//       22     8 double item_amount        the item's amount as listed (invoices positive)
//       30     8 double allocated          put on the item by this entry, as listed
//       38    86 bytes  spare              NUL
//      124     4 bytes  checksum
//
// A nominal posting made ("N"): a run end's, or a cash book nominal entry's
// own, dated and referenced as its head says:
//   offset width form   field
//        0     1 text   kind               "N"
//        1     2 int    part
//        3     2 int    account            the nominal account
//        5     2 int    record             its posting's record in the nominal transaction file
//        7     8 double amount             debit positive
//       15   109 bytes  spare              NUL
//      124     4 bytes  checksum
//
// A posting run's end ("R"), followed by its nominal postings:
//   offset width form   field
//        0     1 text   kind               "R"
//        1     2 int    part               0
//        3     1 text   ledger             "S" or "P"
//        4     1 text   program            the run's, as an entry's
//        5     1 text   ended              "E" by the run itself, "R" completed after a stop by another program
//        6     4 single run                the head record of the run's first entry, 0 when it had none
//       10     4 single run_date           YYMMDD of the run
//       14     4 single posting_date       YYMMDD the postings are dated
//       18     6 text   reference          "S.D.B.", "P.D.B." or "CASH"
//       24     8 double vat                added to the VAT file's output or input VAT
//       32    48 6 x double goods          added to the VAT file's outputs or inputs by code
//       80     2 int    parts              postings following
//       82     4 single entries            the run's entries
//       86    14 text   posted             YYYYMMDDHHMMSS
//      100    16 text   host
//      116     4 single process
//      120     1 text   posted_by          the program that posted the end: as an entry's, or "T" daybook totals, "V" VAT memo, "R" restore
//      121     3 bytes  spare              NUL
//      124     4 bytes  checksum
//
// A document's address ("D"), and its delivery address when one was given
// ("Y"):
//   offset width form   field
//        0     1 text   kind               "D" or "Y"
//        1     2 int    part
//        3    30 text   name
//       33    75 3 x text line             25 characters each
//      108    10 text   post_code
//      118     6 bytes  spare              NUL
//      124     4 bytes  checksum
//
// A document's order number, narrative and settlement offer ("O"):
//   offset width form   field
//        0     1 text   kind               "O"
//        1     2 int    part
//        3    25 text   order_number
//       28    78 text   narrative
//      106     2 int    narrative_length   as typed; 80 for the 80 blanks of no narrative
//      108     1 text   discount_applies   "Y" or "N"
//      109     4 single discount_rate      per cent
//      113     2 int    settlement_days
//      115     8 double discount_total     the settlement discount offered
//      123     1 text   full_price_vat     "F": VAT charged on the full price, the discount offered in HMRC's words; NUL: on the discounted price
//      124     4 bytes  checksum
//
// A document's VAT analysis ("T"):
//   offset width form   field
//        0     1 text   kind               "T"
//        1     2 int    part
//        3    48 6 x double goods          by VAT code 1 to 6
//       51    48 6 x double vat            by VAT code 1 to 6
//       99    24 6 x single rate           the rates it was worked at, fractions
//      123     1 bytes  spare              NUL
//      124     4 bytes  checksum
//
// A document's line ("S"), in line order:
//   offset width form   field
//        0     1 text   kind               "S"
//        1     2 int    part
//        3     1 text   line_kind          "T" text, "N" not from stock, "S" a stock item
//        4     5 text   item_code          as typed
//        9     2 int    stock_record
//       11    30 text   description
//       41     6 text   unit
//       47     8 double unit_price
//       55     1 text   vat_code           "1" to "6"
//       56     2 int    nominal_account
//       58     8 double quantity
//       66     8 double net
//       74    50 bytes  spare              NUL
//      124     4 bytes  checksum
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "store/record_bytes.h"

namespace daybook {

inline constexpr std::size_t kEntryRecordLength = 128;
inline constexpr long kEntriesFileRecord = 1;
inline constexpr int kEntryVatCodes = 6;

// What the record is, from byte 0.
enum class EntryRecordKind : char {
    kFile = 'F',
    kEntry = 'E',
    kLine = 'A',
    kAllocation = 'P',
    kPosting = 'N',
    kRunEnd = 'R',
    kAddress = 'D',
    kDelivery = 'Y',
    kNotes = 'O',
    kVatAnalysis = 'T',
    kStockLine = 'S',
};

enum class EntryKind : char { kInvoice = 'I', kCreditNote = 'C', kReceipt = 'R', kPayment = 'P', kNominal = 'N' };
// The program that made a record. Entries are made by the first four; a
// run's end may also be posted by daybook totals or the VAT memorandum,
// which complete a stopped run before they read what it posts to.
enum class EntryProgram : char {
    kLedgerEntry = 'L',
    kCashBook = 'C',
    kInvoiceProduction = 'I',
    kInvoiceImport = 'M',
    kDaybookTotals = 'T',
    kVatMemo = 'V',
    kRestore = 'R',   // a restored company's open runs completed
};

// The checksum of a record of the entry whose head is `head_record`, and
// the record sealed with it in bytes 124-127.
std::uint32_t entry_record_checksum(const Record& record, long head_record);
void seal_entry_record(Record& record, long head_record);
bool entry_record_sealed(const Record& record, long head_record);
// Byte 0 and bytes 1-2 of any record of the file.
char entry_record_kind(const Record& record);
int entry_record_part(const Record& record);

struct EntriesFileHead {
    static constexpr std::array<FieldSpan, 7> kLayout = {{
        {0, 1, FieldForm::kText, "kind"},
        {1, 2, FieldForm::kInteger, "part"},
        {3, 8, FieldForm::kText, "mark"},
        {11, 1, FieldForm::kText, "ledger"},
        {12, 14, FieldForm::kText, "created"},
        {26, 98, FieldForm::kBytes, "spare"},
        {124, 4, FieldForm::kBytes, "checksum"},
    }};
    static_assert(fields_tile(kLayout, kEntryRecordLength));
    static constexpr std::string_view kMark = "DBENTRY1";

    char ledger = 'S';
    std::string created;   // YYYYMMDDHHMMSS

    // Nothing when the mark or the ledger is not one the suite writes.
    static std::optional<EntriesFileHead> decode(const Record& record);
    Record encode() const;
};

struct EntryHead {
    static constexpr std::array<FieldSpan, 23> kLayout = {{
        {0, 1, FieldForm::kText, "kind"},
        {1, 2, FieldForm::kInteger, "part"},
        {3, 1, FieldForm::kText, "ledger"},
        {4, 1, FieldForm::kText, "entry_kind"},
        {5, 1, FieldForm::kText, "program"},
        {6, 4, FieldForm::kSingle, "date"},
        {10, 2, FieldForm::kInteger, "account"},
        {12, 30, FieldForm::kText, "account_name"},
        {42, 6, FieldForm::kText, "reference"},
        {48, 2, FieldForm::kInteger, "transaction"},
        {50, 2, FieldForm::kInteger, "invoice_number"},
        {52, 8, FieldForm::kDouble, "gross"},
        {60, 8, FieldForm::kDouble, "vat"},
        {68, 8, FieldForm::kDouble, "discount"},
        {76, 2, FieldForm::kInteger, "bank_or_cash"},
        {78, 2, FieldForm::kInteger, "parts"},
        {80, 4, FieldForm::kSingle, "run"},
        {84, 4, FieldForm::kSingle, "run_date"},
        {88, 14, FieldForm::kText, "posted"},
        {102, 16, FieldForm::kText, "host"},
        {118, 4, FieldForm::kSingle, "process"},
        {122, 2, FieldForm::kBytes, "spare"},
        {124, 4, FieldForm::kBytes, "checksum"},
    }};
    static_assert(fields_tile(kLayout, kEntryRecordLength));

    char ledger = 'S';
    EntryKind kind = EntryKind::kInvoice;
    EntryProgram program = EntryProgram::kLedgerEntry;
    float date = 0;             // YYMMDD
    int account = 0;
    std::string account_name;   // 30 characters
    std::string reference;      // 6 characters
    int transaction = 0;
    int invoice_number = 0;
    double gross = 0;
    double vat = 0;
    double discount = 0;
    int bank_or_cash = 0;
    int parts = 0;
    long run = 0;
    float run_date = 0;         // YYMMDD
    std::string posted;         // YYYYMMDDHHMMSS
    std::string host;
    long process = 0;

    // Nothing when a letter or a count is not one the suite writes.
    static std::optional<EntryHead> decode(const Record& record);
    Record encode() const;
};

struct EntryLine {
    static constexpr std::array<FieldSpan, 9> kLayout = {{
        {0, 1, FieldForm::kText, "kind"},
        {1, 2, FieldForm::kInteger, "part"},
        {3, 2, FieldForm::kInteger, "nominal_account"},
        {5, 1, FieldForm::kText, "vat_code"},
        {6, 8, FieldForm::kDouble, "net"},
        {14, 8, FieldForm::kDouble, "vat"},
        {22, 1, FieldForm::kText, "vat_shared"},
        {23, 101, FieldForm::kBytes, "spare"},
        {124, 4, FieldForm::kBytes, "checksum"},
    }};
    static_assert(fields_tile(kLayout, kEntryRecordLength));

    int nominal_account = 0;
    int vat_code = 1;          // 1 to 6
    double net = 0;
    double vat = 0;
    bool vat_shared = false;

    static std::optional<EntryLine> decode(const Record& record);
    Record encode(int part) const;
};

struct EntryAllocation {
    static constexpr std::array<FieldSpan, 11> kLayout = {{
        {0, 1, FieldForm::kText, "kind"},
        {1, 2, FieldForm::kInteger, "part"},
        {3, 2, FieldForm::kInteger, "item_record"},
        {5, 4, FieldForm::kSingle, "item_date"},
        {9, 1, FieldForm::kText, "item_type"},
        {10, 6, FieldForm::kText, "item_reference"},
        {16, 6, FieldForm::kText, "item_invoice_number"},
        {22, 8, FieldForm::kDouble, "item_amount"},
        {30, 8, FieldForm::kDouble, "allocated"},
        {38, 86, FieldForm::kBytes, "spare"},
        {124, 4, FieldForm::kBytes, "checksum"},
    }};
    static_assert(fields_tile(kLayout, kEntryRecordLength));

    long item_record = 0;             // 0: the account's unallocated cash
    float item_date = 0;
    char item_type = ' ';
    std::string item_reference;
    std::string item_invoice_number;
    double item_amount = 0;
    double allocated = 0;

    static std::optional<EntryAllocation> decode(const Record& record);
    Record encode(int part) const;
};

struct EntryPosting {
    static constexpr std::array<FieldSpan, 7> kLayout = {{
        {0, 1, FieldForm::kText, "kind"},
        {1, 2, FieldForm::kInteger, "part"},
        {3, 2, FieldForm::kInteger, "account"},
        {5, 2, FieldForm::kInteger, "record"},
        {7, 8, FieldForm::kDouble, "amount"},
        {15, 109, FieldForm::kBytes, "spare"},
        {124, 4, FieldForm::kBytes, "checksum"},
    }};
    static_assert(fields_tile(kLayout, kEntryRecordLength));

    int account = 0;
    long record = 0;
    double amount = 0;

    static std::optional<EntryPosting> decode(const Record& record);
    Record encode(int part) const;
};

struct RunEndHead {
    static constexpr std::array<FieldSpan, 19> kLayout = {{
        {0, 1, FieldForm::kText, "kind"},
        {1, 2, FieldForm::kInteger, "part"},
        {3, 1, FieldForm::kText, "ledger"},
        {4, 1, FieldForm::kText, "program"},
        {5, 1, FieldForm::kText, "ended"},
        {6, 4, FieldForm::kSingle, "run"},
        {10, 4, FieldForm::kSingle, "run_date"},
        {14, 4, FieldForm::kSingle, "posting_date"},
        {18, 6, FieldForm::kText, "reference"},
        {24, 8, FieldForm::kDouble, "vat"},
        {32, 8, FieldForm::kDouble, "goods", kEntryVatCodes},
        {80, 2, FieldForm::kInteger, "parts"},
        {82, 4, FieldForm::kSingle, "entries"},
        {86, 14, FieldForm::kText, "posted"},
        {100, 16, FieldForm::kText, "host"},
        {116, 4, FieldForm::kSingle, "process"},
        {120, 1, FieldForm::kText, "posted_by"},
        {121, 3, FieldForm::kBytes, "spare"},
        {124, 4, FieldForm::kBytes, "checksum"},
    }};
    static_assert(fields_tile(kLayout, kEntryRecordLength));

    char ledger = 'S';
    EntryProgram program = EntryProgram::kLedgerEntry;
    bool recovered = false;        // completed after a stop by another program
    long run = 0;
    float run_date = 0;
    float posting_date = 0;
    std::string reference;
    double vat = 0;
    std::array<double, kEntryVatCodes> goods{};
    int parts = 0;
    long entries = 0;
    std::string posted;
    std::string host;
    long process = 0;
    EntryProgram posted_by = EntryProgram::kLedgerEntry;

    static std::optional<RunEndHead> decode(const Record& record);
    Record encode() const;
};

// A document's address, or its delivery address.
struct DocumentAddress {
    static constexpr std::array<FieldSpan, 7> kLayout = {{
        {0, 1, FieldForm::kText, "kind"},
        {1, 2, FieldForm::kInteger, "part"},
        {3, 30, FieldForm::kText, "name"},
        {33, 25, FieldForm::kText, "line", 3},
        {108, 10, FieldForm::kText, "post_code"},
        {118, 6, FieldForm::kBytes, "spare"},
        {124, 4, FieldForm::kBytes, "checksum"},
    }};
    static_assert(fields_tile(kLayout, kEntryRecordLength));

    std::string name;
    std::array<std::string, 3> lines;
    std::string post_code;

    static DocumentAddress decode(const Record& record);
    Record encode(EntryRecordKind kind, int part) const;
};

struct DocumentNotes {
    static constexpr std::array<FieldSpan, 11> kLayout = {{
        {0, 1, FieldForm::kText, "kind"},
        {1, 2, FieldForm::kInteger, "part"},
        {3, 25, FieldForm::kText, "order_number"},
        {28, 78, FieldForm::kText, "narrative"},
        {106, 2, FieldForm::kInteger, "narrative_length"},
        {108, 1, FieldForm::kText, "discount_applies"},
        {109, 4, FieldForm::kSingle, "discount_rate"},
        {113, 2, FieldForm::kInteger, "settlement_days"},
        {115, 8, FieldForm::kDouble, "discount_total"},
        {123, 1, FieldForm::kText, "full_price_vat"},
        {124, 4, FieldForm::kBytes, "checksum"},
    }};
    static_assert(fields_tile(kLayout, kEntryRecordLength));
    static constexpr int kNoNarrative = 80;   // the 80 blanks stored when none was typed

    std::string order_number;
    std::string narrative = std::string(kNoNarrative, ' ');   // as the document holds it
    bool discount_applies = false;
    float discount_rate = 0;
    int settlement_days = 0;
    double discount_total = 0;
    bool vat_on_full_price = false;   // the prompt-payment rule it was worked and printed under

    static std::optional<DocumentNotes> decode(const Record& record);
    Record encode(int part) const;
};

struct DocumentVat {
    static constexpr std::array<FieldSpan, 7> kLayout = {{
        {0, 1, FieldForm::kText, "kind"},
        {1, 2, FieldForm::kInteger, "part"},
        {3, 8, FieldForm::kDouble, "goods", kEntryVatCodes},
        {51, 8, FieldForm::kDouble, "vat", kEntryVatCodes},
        {99, 4, FieldForm::kSingle, "rate", kEntryVatCodes},
        {123, 1, FieldForm::kBytes, "spare"},
        {124, 4, FieldForm::kBytes, "checksum"},
    }};
    static_assert(fields_tile(kLayout, kEntryRecordLength));

    std::array<double, kEntryVatCodes> goods{};
    std::array<double, kEntryVatCodes> vat{};
    std::array<float, kEntryVatCodes> rates{};

    static DocumentVat decode(const Record& record);
    Record encode(int part) const;
};

struct DocumentLine {
    static constexpr std::array<FieldSpan, 14> kLayout = {{
        {0, 1, FieldForm::kText, "kind"},
        {1, 2, FieldForm::kInteger, "part"},
        {3, 1, FieldForm::kText, "line_kind"},
        {4, 5, FieldForm::kText, "item_code"},
        {9, 2, FieldForm::kInteger, "stock_record"},
        {11, 30, FieldForm::kText, "description"},
        {41, 6, FieldForm::kText, "unit"},
        {47, 8, FieldForm::kDouble, "unit_price"},
        {55, 1, FieldForm::kText, "vat_code"},
        {56, 2, FieldForm::kInteger, "nominal_account"},
        {58, 8, FieldForm::kDouble, "quantity"},
        {66, 8, FieldForm::kDouble, "net"},
        {74, 50, FieldForm::kBytes, "spare"},
        {124, 4, FieldForm::kBytes, "checksum"},
    }};
    static_assert(fields_tile(kLayout, kEntryRecordLength));
    static constexpr char kText = 'T';
    static constexpr char kNotFromStock = 'N';
    static constexpr char kStockItem = 'S';

    char line_kind = kText;
    std::string item_code;
    long stock_record = 0;
    std::string description;
    std::string unit;
    double unit_price = 0;
    int vat_code = 1;
    int nominal_account = 0;
    double quantity = 0;
    double net = 0;

    static std::optional<DocumentLine> decode(const Record& record);
    Record encode(int part) const;
};

}  // namespace daybook
