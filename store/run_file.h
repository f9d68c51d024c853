// A posting run's totals kept on disk as the run goes, so that a run stopped
// before its end can be posted to the nominal ledger by the next posting
// program of the ledger. One run file per running posting program, beside
// the ledger's data files: RUN.<ledger>.<host>.<pid> ("RUN.S.till2.4211").
// Each entry writes its share of the totals in the same update as the entry
// itself (store/update.h), so the file always holds exactly the entries on
// the ledger. After each entry's daybook or list line has gone to the
// printer the count of entries printed is written, not synced (the next
// entry's update syncs it): a stopped run's completion prints the lines
// of its entries past that count from the entries file
// (store/entries_file.h). A file written before the count existed holds
// NUL there, read as no first entry: nothing is reprinted from it. Once
// the run's end is posted its posting summary is printed, and then marked
// printed the same way: a run file found ended with its summary not
// printed (a stop between the end's update and the summary's last line)
// has the summary printed by the completion before the file goes. A file
// from before that mark holds NUL there, read as printed.
// Our own file (no other program reads it); 64-byte records,
// little-endian integers and MBF numbers as in the suite's other files.
//
// A run file is made whole under the name with ".NEW" after it
// ("RUN.S.till2.4211.NEW"), its header written and synced, and only then
// given its own name, so a run file by its own name always holds at least
// its header: an empty or cut one is damage, never a run that posted
// nothing. Every update of the file rewrites the header's count of records
// and checksum with it; a file whose records do not agree with them is
// damage, and nothing of it is posted.
//
// Record 1, the run:
//   offset width form        field
//        0     8 text        mark               "DBRUN002"
//        8     1 text        program            "L" ledger entry, "C" cash book, "I" invoicing
//        9     1 text        ledger             "S" or "P"
//       10     1 text        state              "O" open, "E" ended: posted to the nominal ledger
//       11     1 bytes       spare_1            NUL
//       12     8 text        run_date           DD.MM.YY of the run
//       20     4 single      posting_date       YYMMDD the nominal postings are dated by
//       24     6 text        reference          "S.D.B.", "P.D.B." or "CASH"
//       30     2 int         account_count      nominal accounts of the ledger
//       32     4 single      entries            entries posted so far
//       36     2 int         records            records in the file, this one included
//       38     8 bytes       checksum           FNV-1a of all records in order, these 8 bytes NUL
//       46     4 single      first_entry        the entries file's record of the run's first entry, 0 none yet
//       50     4 single      printed            entries whose printing is done (their lines sent, or none to print)
//       54     5 bytes       spare_2            NUL
//       59     1 text        summary            "N" the run's posting summary not yet printed, "Y" printed
//       60     4 bytes       spare              NUL
//
// An older run file, written before the count and checksum were kept, has
// the mark "DBRUN001" and NUL in bytes 36-63; it is read as it always was
// (mark, program, ledger, state, counts and accounts in range) and
// completed as before, since the run it holds is on the ledger and only its
// file can bring it to the nominal ledger. Any other mark is damage.
//
// Record 2, a ledger entry or invoicing run's own figures (invoicing has
// its control account among the account totals and 0 here):
//   offset width form        field
//        0     8 double      control_total      sum of the signed gross totals
//        8    48 6 x double  goods_by_code      signed goods values by VAT code 1 to 6
//       56     8 bytes       spare              NUL
//
// Record 2, a cash book run's own figures (stored signs, debit positive):
//   offset width form        field
//        0     8 double      cash               to the bank or cash account
//        8     8 double      discount           to the discount account
//       16     8 double      debtors_control    to the debtors control account
//       24     8 double      creditors_control  to the creditors control account
//       32     8 double      other_nominal      posted entry by entry; printed only
//       40     2 int         bank_or_cash       the bank or cash account chosen
//       42     2 int         discount_account
//       44     2 int         debtors_account
//       46     2 int         creditors_account
//       48     1 text        printed            "Y": a line of the cash book list was printed
//       49     8 double      discount_vat       to the VAT account: the VAT in discounts (prompt-payment rule "full")
//       57     2 int         vat_account
//       59     5 bytes       spare              NUL
//
// Records 3 on, a ledger entry or invoicing run's nominal run totals, eight to a record:
// account n's total is slot (n - 1) mod 8 of record 3 + (n - 1) div 8.
//   offset width form        field
//        0    64 8 x double  total              run totals, debit positive
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/record_bytes.h"

namespace daybook {

inline constexpr std::size_t kRunRecordLength = 64;
inline constexpr long kRunHeaderRecord = 1;
inline constexpr long kRunFiguresRecord = 2;
inline constexpr long kFirstRunTotalsRecord = 3;
inline constexpr int kRunTotalsPerRecord = 8;

enum class RunProgram : char { kLedgerEntry = 'L', kCashBook = 'C', kInvoiceProduction = 'I' };

struct RunHeader {
    static constexpr std::array<FieldSpan, 17> kLayout = {{
        {0, 8, FieldForm::kText, "mark"},
        {8, 1, FieldForm::kText, "program"},
        {9, 1, FieldForm::kText, "ledger"},
        {10, 1, FieldForm::kText, "state"},
        {11, 1, FieldForm::kBytes, "spare_1"},
        {12, 8, FieldForm::kText, "run_date"},
        {20, 4, FieldForm::kSingle, "posting_date"},
        {24, 6, FieldForm::kText, "reference"},
        {30, 2, FieldForm::kInteger, "account_count"},
        {32, 4, FieldForm::kSingle, "entries"},
        {36, 2, FieldForm::kInteger, "records"},
        {38, 8, FieldForm::kBytes, "checksum"},
        {46, 4, FieldForm::kSingle, "first_entry"},
        {50, 4, FieldForm::kSingle, "printed"},
        {54, 5, FieldForm::kBytes, "spare_2"},
        {59, 1, FieldForm::kText, "summary"},
        {60, 4, FieldForm::kBytes, "spare"},
    }};
    static_assert(fields_tile(kLayout, kRunRecordLength));
    static constexpr std::string_view kMark = "DBRUN002";
    static constexpr std::string_view kOlderMark = "DBRUN001";
    static constexpr char kOpen = 'O';
    static constexpr char kEnded = 'E';
    static constexpr char kSummaryPrinted = 'Y';
    static constexpr char kSummaryNotPrinted = 'N';

    RunProgram program = RunProgram::kLedgerEntry;
    char ledger = 'S';
    char state = kOpen;
    std::string run_date;        // DD.MM.YY
    float posting_date = 0;      // YYMMDD
    std::string reference;       // up to 6 characters
    int account_count = 0;
    long entries = 0;
    long first_entry = 0;   // 0: no entry yet, or a file from before the entries file
    long printed = 0;
    bool summary_printed = false;   // true in a file from before the mark

    bool ended() const { return state == kEnded; }
    // Something is posted on the ledger that the nominal ledger lacks.
    bool pending() const { return state == kOpen && entries > 0; }
    // The run's end is posted, but the posting summary of its entries
    // never reached the printer.
    bool summary_owed() const { return state == kEnded && entries > 0 && !summary_printed; }

    // A record without either mark, or with a program, ledger or state the
    // suite never writes, is nullopt: damage, never a run to post. The
    // count and checksum are read_run_file's to check.
    static std::optional<RunHeader> decode(const Record& record);
    // The header with a count of 1 and no checksum yet: sealed_run_header
    // gives the record a file is written with.
    Record encode() const;
};

struct LedgerRunFigures {
    static constexpr std::array<FieldSpan, 3> kLayout = {{
        {0, 8, FieldForm::kDouble, "control_total"},
        {8, 8, FieldForm::kDouble, "goods_by_code", 6},
        {56, 8, FieldForm::kBytes, "spare"},
    }};
    static_assert(fields_tile(kLayout, kRunRecordLength));

    double control_total = 0;
    std::array<double, 6> goods_by_code{};

    static LedgerRunFigures decode(const Record& record);
    Record encode() const;
};

struct CashRunFigures {
    static constexpr std::array<FieldSpan, 13> kLayout = {{
        {0, 8, FieldForm::kDouble, "cash"},
        {8, 8, FieldForm::kDouble, "discount"},
        {16, 8, FieldForm::kDouble, "debtors_control"},
        {24, 8, FieldForm::kDouble, "creditors_control"},
        {32, 8, FieldForm::kDouble, "other_nominal"},
        {40, 2, FieldForm::kInteger, "bank_or_cash"},
        {42, 2, FieldForm::kInteger, "discount_account"},
        {44, 2, FieldForm::kInteger, "debtors_account"},
        {46, 2, FieldForm::kInteger, "creditors_account"},
        {48, 1, FieldForm::kText, "printed"},
        {49, 8, FieldForm::kDouble, "discount_vat"},
        {57, 2, FieldForm::kInteger, "vat_account"},
        {59, 5, FieldForm::kBytes, "spare"},
    }};
    static_assert(fields_tile(kLayout, kRunRecordLength));

    double cash = 0;
    double discount = 0;
    double debtors_control = 0;
    double creditors_control = 0;
    double other_nominal = 0;
    int bank_or_cash = 0;
    int discount_account = 0;
    int debtors_account = 0;
    int creditors_account = 0;
    bool printed = false;
    double discount_vat = 0;   // NUL, 0, in a file from before it
    int vat_account = 0;

    static CashRunFigures decode(const Record& record);
    Record encode() const;
};

struct RunAccountTotals {
    static constexpr std::array<FieldSpan, 1> kLayout = {{
        {0, 8, FieldForm::kDouble, "total", kRunTotalsPerRecord},
    }};
    static_assert(fields_tile(kLayout, kRunRecordLength));

    // The record holding account n's total, and its slot (from 0) in it.
    static constexpr long record_of(int account) { return kFirstRunTotalsRecord + (account - 1) / kRunTotalsPerRecord; }
    static constexpr int slot_of(int account) { return (account - 1) % kRunTotalsPerRecord; }
    // The first account of a totals record.
    static constexpr int first_account_of(long record) {
        return static_cast<int>((record - kFirstRunTotalsRecord) * kRunTotalsPerRecord + 1);
    }

    std::array<double, kRunTotalsPerRecord> totals{};

    static RunAccountTotals decode(const Record& record);
    Record encode() const;
};

// "ledger entry", "cash book" or "invoice production".
std::string_view run_program_name(RunProgram program);

// "RUN.S." or "RUN.P.": the start of every run file name of the ledger.
std::string run_file_prefix(char ledger);
// A run file still being made ("RUN.S.till2.4211.NEW"): never a run.
inline constexpr std::string_view kRunFileMakingSuffix = ".NEW";
bool is_run_file_in_making(std::string_view name);
// The ledger's run files in the folder (those being made too), in name order.
std::vector<std::string> run_file_names(const std::string& folder, char ledger);

// Record 1 of a run file whose records are `records` (record 1 first; what
// it holds there now is not counted): the header, the number of records
// and the checksum of them all.
Record sealed_run_header(const RunHeader& header, const std::vector<Record>& records);

// A run file's records, read whole.
struct RunFileReading {
    std::optional<RunHeader> header;   // none: the file is damaged
    bool older = false;                // an older file, without count or checksum
    std::string damage;                // what is wrong, when damaged
};
RunFileReading read_run_file(const std::vector<Record>& records);

}  // namespace daybook
