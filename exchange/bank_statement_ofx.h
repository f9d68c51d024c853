// A bank statement downloaded as OFX: version 1 (SGML, after its header of
// KEY:VALUE lines; a value's element is not closed) or version 2 (XML),
// read by a small reader of our own rather than libofx, which reads only
// from a named file, needs the OFX DTDs installed for version 1, writes its
// messages to standard error and names no line: this one reads the bytes
// as the CSV import does (UTF-8, or Windows-1252 as version 1's CHARSET:1252
// files are), and names the line of each transaction it cannot take.
//
// Of the file it takes one statement (STMTRS, or CCSTMTRS for a card):
// each transaction (STMTTRN) with its DTPOSTED, TRNAMT (money in
// positive), FITID (the bank's own id), NAME and MEMO (the description:
// the name, then the memo), CHECKNUM or REFNUM (the reference); and the
// ledger balance (LEDGERBAL: BALAMT at DTASOF), the bank's own figure.
// Every other element is passed over.
#pragma once
#include <string_view>

#include "exchange/bank_statement_text.h"

namespace daybook {

// Whether the bytes are an OFX file rather than CSV.
bool looks_like_ofx(std::string_view bytes);

BankFileStatement read_ofx_statement(std::string_view bytes, FileEncoding encoding, ImportReport& report);

}  // namespace daybook
