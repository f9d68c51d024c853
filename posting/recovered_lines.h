// The printed lines of a stopped run's entries that were posted but never
// reached the printer, from their records in the entries file: the daybook
// lines of a ledger entry or invoice import run, the list lines of a cash
// book run, and one line naming each document of an invoice production run
// (printed again on its own stationery with the reprint). Each line carries
// a "*" in column 9, which no daybook or list line uses, explained by the
// note above them; printed with the run's completion on the recovered
// run's page, before its summary. Pure: no file, no printer.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "posting/daybook_lines.h"
#include "posting/ledger_entry_item.h"
#include "store/entries_file.h"

namespace daybook {

inline constexpr std::string_view kRecoveredLinesNote = "* POSTED BEFORE THE STOP BUT NOT PRINTED THEN";
// Names the program that prints them, as the sales ledger menu lists it.
inline constexpr std::string_view kRecoveredDocumentsNote =
    "* POSTED BEFORE THE STOP, NOT PRINTED - REPRINT INVOICES / CREDIT NOTES";
inline constexpr int kRecoveredMarkColumn = 9;

// The entry as ledger entry posted it, with the ledger's signs, for its
// daybook line.
LedgerEntryItem signed_item_of(const LoggedEntry& entry);

// The note, the column headings and each entry's lines, marked. Nothing
// when no entry has a line to print (a cash book entry that moved no money
// prints none).
std::vector<std::string> recovered_daybook_lines(const std::vector<const LoggedEntry*>& entries,
                                                 bool invoice_numbering, const DaybookAmountText& amount_text);
std::vector<std::string> recovered_cash_book_lines(const std::vector<const LoggedEntry*>& entries);
std::vector<std::string> recovered_document_lines(const std::vector<const LoggedEntry*>& entries);

}  // namespace daybook
