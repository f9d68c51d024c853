// The entries files of both ledgers as CSV, the books' digital record of
// every supply and payment for the VAT return and the bank: one row per
// VAT code of an invoice or credit note with its net, VAT and gross, one
// row per receipt, payment or nominal entry with its amount as gross and
// its discount (and, under the prompt-payment rule "full", the VAT in the
// discount as its VAT), each at the entry's own date. Amounts are positive as
// typed (a refund negative), two decimals; texts UTF-8; a header row; RFC
// 4180 with CR LF, as the other exports.
//
// The audit form lists every record of the files: the entries as above and
// each run's end, one row per nominal posting it made (the nominal account
// in `account`, the amount as posted, debit positive, in `gross`) and one
// for what it added to the VAT file (goods in `net`, VAT in `vat`), each
// with the run it belongs to, its run date, the time posted, the program
// and the terminal; `ended` says whether the run ended itself ("run") or
// was completed after a stop by the program named ("recovered").
#pragma once
#include <string>
#include <string_view>

#include "exchange/company_books.h"

namespace daybook {

inline constexpr std::string_view kEntryColumns[] = {"date", "ledger", "kind", "account", "reference", "vat_code",
                                                     "net", "vat", "gross", "discount", "name", "bank_or_cash",
                                                     "entry"};
inline constexpr std::string_view kAuditColumns[] = {"run", "run_date", "posted", "program", "host", "process", "ended"};

struct EntriesRange {
    long from = 0;          // YYYYMMDD, inclusive
    long to = 99999999;     // YYYYMMDD, inclusive
};

// The entries dated in the range, by date, the sales ledger's before the
// purchase ledger's on a day, each ledger's in the order posted; a cash
// book entry that moved no money (a hold or release only) is in the audit
// alone.
std::string export_entries_csv(const CompanyBooks& books, const EntriesRange& range);
// Every record dated in the range (run ends by their postings' date), in
// the order posted, the sales ledger's file first.
std::string export_entries_audit_csv(const CompanyBooks& books, const EntriesRange& range);

// "1987-03-15" as 19870315, for --from and --to; nothing for a date the
// suite's calendar lacks or outside 1980 to 2079.
std::optional<long> entries_date_key(std::string_view iso);

// The name the audit gives a program: "ledger_entry", "daybook-import", ...
std::string_view entry_program_name(EntryProgram program);

}  // namespace daybook
