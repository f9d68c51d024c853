// The bank statement file of one of the business's bank accounts, BANK1
// for the first (BANK2 for the second, ...), beside the nominal files: the
// lines of the bank's statements as imported, and the matches of those
// lines to the book movements through the account (the cash book's
// receipts, payments and nominal entries in the entries files of both
// ledgers). A file of the suite's own, which no older program reads: 128-byte
// records, little-endian integers and MBF numbers as in the suite's other
// files, texts blank-padded, CP437. Offsets are 0-based.
//
// Record 1 is the file's own; after it, in the order written, come
// statement lines, matches and unmatches. The file is only appended to,
// but for record 1, which each import rewrites with the bank's latest
// balance. A line's number is its record number; a match names its lines
// by their record numbers and its book movements by their entries file and
// the record number of the entry there, which month-end and the zeroises
// never change. A match is one head record followed by its parts (`parts`
// of them); an unmatch ends the match whose head it names, which stays in
// the file as a record of what was done. Every record carries its kind in
// byte 0, its place in its match (0 for any other record) in bytes 1-2 and
// in bytes 124-127 the checksum the entries file's records carry
// (store/entry_records.h): the low 32 bits of the suite's FNV-1a of a
// record number (its own, or for a match's part its head's), 4 bytes
// little-endian, followed by bytes 0-123, so that a record damaged, cut or
// found in another's place never reads as a record.
// Amounts are signed as money through the account: money in positive.
//
// Record 1, the file ("F"):
//   offset width form   field
//        0     1 text   kind               "F"
//        1     2 int    part               0
//        3     8 text   mark               "DBBANK01"
//       11     2 int    bank_account       the business's bank account: 1, 2, ... in the order of the posting tables
//       13     2 int    sales_account      its nominal account in SDBSUMM ("FD"), 0 when none
//       15     2 int    purchase_account   its nominal account in PDBSUMM ("FD"), 0 when none
//       17     8 double closing_balance    the bank's own balance at closing_date
//       25     4 single closing_date       YYMMDD; 0 before the first import
//       29     2 int    imports            the imports made
//       31    14 text   created            YYYYMMDDHHMMSS
//       45    79 bytes  spare              NUL
//      124     4 bytes  checksum
//
// A statement line ("L"):
//   offset width form   field
//        0     1 text   kind               "L"
//        1     2 int    part               0
//        3     1 text   line_kind          "S" a line of the bank's statement, "O" the balance before the first line
//        4     4 single date               YYMMDD, the bank's
//        8     8 double amount             money in positive
//       16     8 double balance            the bank's balance after the line, where it gave one
//       24     1 text   balance_given      "Y" or "N"
//       25    36 text   description
//       61    16 text   reference
//       77    40 text   bank_id            the bank's own id of the line (OFX FITID), blank when none
//      117     2 int    import             the import it came in, from 1
//      119     1 text   source             "C" CSV, "O" OFX
//      120     4 bytes  spare              NUL
//      124     4 bytes  checksum
//
// A match's head ("M"):
//   offset width form   field
//        0     1 text   kind               "M"
//        1     2 int    part               0
//        3     1 text   how                "A" automatic, "H" by hand
//        4     2 int    parts              records following
//        6    14 text   made               YYYYMMDDHHMMSS
//       20    16 text   host               the terminal's machine
//       36     4 single process            the terminal's process
//       40    84 bytes  spare              NUL
//      124     4 bytes  checksum
//
// A statement line of a match ("S"):
//   offset width form   field
//        0     1 text   kind               "S"
//        1     2 int    part               1, 2, ...
//        3     4 single line               the line's record
//        7   117 bytes  spare              NUL
//      124     4 bytes  checksum
//
// A book movement of a match ("B"):
//   offset width form   field
//        0     1 text   kind               "B"
//        1     2 int    part
//        3     1 text   ledger             "S" SENTRIES, "P" PENTRIES
//        4     4 single entry              the entry's head record there
//        8     1 text   leg                "B" the entry's bank or cash account, "N" its nominal account (a transfer)
//        9     4 single date               YYMMDD, the entry's, as matched
//       13     8 double amount             money in positive, as matched
//       21   103 bytes  spare              NUL
//      124     4 bytes  checksum
//
// An unmatch ("U"):
//   offset width form   field
//        0     1 text   kind               "U"
//        1     2 int    part               0
//        3     4 single match              the head record of the match it ends
//        7    14 text   made               YYYYMMDDHHMMSS
//       21    16 text   host
//       37     4 single process
//       41    83 bytes  spare              NUL
//      124     4 bytes  checksum
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "store/record_bytes.h"

namespace daybook {

inline constexpr std::size_t kBankRecordLength = 128;
inline constexpr long kBankFileRecord = 1;

enum class BankRecordKind : char {
    kFile = 'F',
    kLine = 'L',
    kMatch = 'M',
    kMatchedLine = 'S',
    kMatchedMovement = 'B',
    kUnmatch = 'U',
};

// The file's name for bank account n (from 1): "BANK1".
std::string bank_statement_file_name(int bank_account);

struct BankFileHead {
    static constexpr std::array<FieldSpan, 12> kLayout = {{
        {0, 1, FieldForm::kText, "kind"},
        {1, 2, FieldForm::kInteger, "part"},
        {3, 8, FieldForm::kText, "mark"},
        {11, 2, FieldForm::kInteger, "bank_account"},
        {13, 2, FieldForm::kInteger, "sales_account"},
        {15, 2, FieldForm::kInteger, "purchase_account"},
        {17, 8, FieldForm::kDouble, "closing_balance"},
        {25, 4, FieldForm::kSingle, "closing_date"},
        {29, 2, FieldForm::kInteger, "imports"},
        {31, 14, FieldForm::kText, "created"},
        {45, 79, FieldForm::kBytes, "spare"},
        {124, 4, FieldForm::kBytes, "checksum"},
    }};
    static_assert(fields_tile(kLayout, kBankRecordLength));
    static constexpr std::string_view kMark = "DBBANK01";

    int bank_account = 1;
    int sales_account = 0;
    int purchase_account = 0;
    double closing_balance = 0;
    float closing_date = 0;    // YYMMDD
    int imports = 0;
    std::string created;       // YYYYMMDDHHMMSS

    // Nothing when the mark or a number is not one the suite writes.
    static std::optional<BankFileHead> decode(const Record& record);
    Record encode() const;
};

struct StatementLine {
    static constexpr std::array<FieldSpan, 14> kLayout = {{
        {0, 1, FieldForm::kText, "kind"},
        {1, 2, FieldForm::kInteger, "part"},
        {3, 1, FieldForm::kText, "line_kind"},
        {4, 4, FieldForm::kSingle, "date"},
        {8, 8, FieldForm::kDouble, "amount"},
        {16, 8, FieldForm::kDouble, "balance"},
        {24, 1, FieldForm::kText, "balance_given"},
        {25, 36, FieldForm::kText, "description"},
        {61, 16, FieldForm::kText, "reference"},
        {77, 40, FieldForm::kText, "bank_id"},
        {117, 2, FieldForm::kInteger, "import"},
        {119, 1, FieldForm::kText, "source"},
        {120, 4, FieldForm::kBytes, "spare"},
        {124, 4, FieldForm::kBytes, "checksum"},
    }};
    static_assert(fields_tile(kLayout, kBankRecordLength));
    static constexpr FieldSpan kDescription = field_named(kLayout, "description");
    static constexpr FieldSpan kReference = field_named(kLayout, "reference");
    static constexpr FieldSpan kBankId = field_named(kLayout, "bank_id");
    static constexpr char kStatementLine = 'S';
    static constexpr char kOpeningBalance = 'O';
    static constexpr char kFromCsv = 'C';
    static constexpr char kFromOfx = 'O';

    char line_kind = kStatementLine;
    float date = 0;              // YYMMDD
    double amount = 0;           // money in positive
    std::optional<double> balance;
    std::string description;     // without its padding
    std::string reference;
    std::string bank_id;
    int import = 0;
    char source = kFromCsv;

    bool opening() const { return line_kind == kOpeningBalance; }
    static std::optional<StatementLine> decode(const Record& record);
    Record encode() const;
};

struct BankMatchHead {
    static constexpr std::array<FieldSpan, 9> kLayout = {{
        {0, 1, FieldForm::kText, "kind"},
        {1, 2, FieldForm::kInteger, "part"},
        {3, 1, FieldForm::kText, "how"},
        {4, 2, FieldForm::kInteger, "parts"},
        {6, 14, FieldForm::kText, "made"},
        {20, 16, FieldForm::kText, "host"},
        {36, 4, FieldForm::kSingle, "process"},
        {40, 84, FieldForm::kBytes, "spare"},
        {124, 4, FieldForm::kBytes, "checksum"},
    }};
    static_assert(fields_tile(kLayout, kBankRecordLength));
    static constexpr char kAutomatic = 'A';
    static constexpr char kByHand = 'H';

    char how = kAutomatic;
    int parts = 0;
    std::string made;   // YYYYMMDDHHMMSS
    std::string host;
    long process = 0;

    static std::optional<BankMatchHead> decode(const Record& record);
    Record encode() const;
};

struct MatchedLine {
    static constexpr std::array<FieldSpan, 5> kLayout = {{
        {0, 1, FieldForm::kText, "kind"},
        {1, 2, FieldForm::kInteger, "part"},
        {3, 4, FieldForm::kSingle, "line"},
        {7, 117, FieldForm::kBytes, "spare"},
        {124, 4, FieldForm::kBytes, "checksum"},
    }};
    static_assert(fields_tile(kLayout, kBankRecordLength));

    long line = 0;   // the statement line's record

    static std::optional<MatchedLine> decode(const Record& record);
    Record encode(int part) const;
};

// Which side of an entry a movement is: the entry's bank or cash account,
// or, for a nominal entry whose own account is a bank or cash account (a
// transfer), that account.
enum class MovementLeg : char { kBankOrCash = 'B', kNominal = 'N' };

// A book movement: the entry it is in and its side, which together say
// which movement it is for as long as the entries files live.
struct MovementId {
    char ledger = 'S';
    long entry = 0;
    MovementLeg leg = MovementLeg::kBankOrCash;
    auto operator<=>(const MovementId&) const = default;
};

struct MatchedMovement {
    static constexpr std::array<FieldSpan, 9> kLayout = {{
        {0, 1, FieldForm::kText, "kind"},
        {1, 2, FieldForm::kInteger, "part"},
        {3, 1, FieldForm::kText, "ledger"},
        {4, 4, FieldForm::kSingle, "entry"},
        {8, 1, FieldForm::kText, "leg"},
        {9, 4, FieldForm::kSingle, "date"},
        {13, 8, FieldForm::kDouble, "amount"},
        {21, 103, FieldForm::kBytes, "spare"},
        {124, 4, FieldForm::kBytes, "checksum"},
    }};
    static_assert(fields_tile(kLayout, kBankRecordLength));

    MovementId id;
    float date = 0;       // as matched
    double amount = 0;    // as matched, money in positive

    static std::optional<MatchedMovement> decode(const Record& record);
    Record encode(int part) const;
};

struct BankUnmatch {
    static constexpr std::array<FieldSpan, 8> kLayout = {{
        {0, 1, FieldForm::kText, "kind"},
        {1, 2, FieldForm::kInteger, "part"},
        {3, 4, FieldForm::kSingle, "match"},
        {7, 14, FieldForm::kText, "made"},
        {21, 16, FieldForm::kText, "host"},
        {37, 4, FieldForm::kSingle, "process"},
        {41, 83, FieldForm::kBytes, "spare"},
        {124, 4, FieldForm::kBytes, "checksum"},
    }};
    static_assert(fields_tile(kLayout, kBankRecordLength));

    long match = 0;
    std::string made;
    std::string host;
    long process = 0;

    static std::optional<BankUnmatch> decode(const Record& record);
    Record encode() const;
};

}  // namespace daybook
