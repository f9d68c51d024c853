// A bank statement as a bank's file gives it, CSV or OFX alike: its lines
// in the order of their days, oldest first, and the bank's own balance.
// What both readers share: the bank's dates and amounts read, its texts
// taken into the suite's character set and cut to the file's widths.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/import_rows.h"

namespace daybook {

struct BankFileLine {
    int line = 0;                   // of the file, from 1, for what is said of it
    float date = 0;                 // YYMMDD
    double amount = 0;              // money in positive, whole pence
    std::string description;        // CP437, cut to the statement file's width
    std::string reference;
    std::string bank_id;            // "" when the bank gives none
    std::optional<double> balance;  // the bank's balance after the line, where given
};

struct BankFileStatement {
    char source = 'C';                      // StatementLine::kFromCsv or kFromOfx
    std::vector<BankFileLine> lines;        // oldest first
    std::optional<double> closing_balance;  // the bank's own balance: its balance column's last, OFX's ledger balance
    float closing_date = 0;                 // the day of that balance
};

// An amount as a bank writes it: a sign ("-" or "+") and digits with at
// most two decimals, thousands separated by commas and a pound sign
// allowed ("-£1,250.5"); nothing for anything else.
std::optional<double> bank_amount(std::string_view field);

// A date as a bank writes it: YYYY-MM-DD, DD/MM/YYYY (or D/M/YYYY), or
// OFX's YYYYMMDD with anything after it (a time, a zone); from 1980 to 2079
// as the suite stores dates; nothing for a day the calendar lacks.
std::optional<float> bank_date(std::string_view field);

// A text of the bank's file (UTF-8) in the suite's character set, cut to
// `width`: nothing, with the reason in `why`, when it holds a character
// the suite cannot keep.
std::optional<std::string> bank_text(std::string_view utf8, std::size_t width, std::string& why);

// The lines in the order of their days: a file written newest first (its
// first day after its last) is turned round. The closing balance, where
// none was given, is the last line's balance; each balance that is not the
// one before it plus its line's amount is noted in the report.
void settle_statement_order(BankFileStatement& statement, ImportReport& report);

}  // namespace daybook
