// The integrated company of the bank reconciliation tests, its cash book
// keyed through the real cash book in a workstation: two receipts
// (680.80 in) and three payments (780.00 out) through bank account 1 in
// March 2026, each settling an invoice of its own, and the bank's
// statement of the same days as CSV and as OFX.
//
//   the books                                  the bank's statement
//   02.03.26 100231 ABLE ENGINEERING   500.00   05.03.26 ABLE ENGINEERING    500.00
//   03.03.26 000501 NORTHERN TIMBER   -700.00   06.03.26 CHEQUE 000501      -700.00
//   05.03.26 100232 BAKER & SONS       180.80   08.03.26 CHEQUE              -40.00
//   06.03.26 000502 OFFICE SUPPLIES    -40.00   10.03.26 BANK CHARGES        -12.50
//   07.03.26 000503 NORTHERN TIMBER    -40.00   balance -252.50
//
// The statement's 40.00 fits both 000502 and 000503 and is matched once,
// to 000502; BAKER's receipt is outstanding, 000503 unpresented and the
// charge in no book until it is posted as a nominal entry of the payments
// cash book to account 116 (LOAN INTEREST, of the finance charges).
#pragma once
#include <string>

#include "tests/support/company.h"

namespace daybook::testing {

inline constexpr std::string_view kStoryCsv =
    "Date,Description,Amount,Balance,Reference\r\n"
    "05/03/2026,ABLE ENGINEERING,500.00,500.00,\r\n"
    "06/03/2026,CHEQUE 000501,-700.00,-200.00,000501\r\n"
    "08/03/2026,CHEQUE,-40.00,-240.00,\r\n"
    "10/03/2026,BANK CHARGES,-12.50,-252.50,\r\n";

// The same lines as OFX 1 (SGML) with the bank's ledger balance.
std::string story_ofx();
// The same as OFX 2 (XML).
std::string story_ofx_xml();

// The company with its cash book posted, on a run date of 10.03.26.
void make_bank_story(Company& company, Workstation& ws);

// The story's CSV statement imported into bank account 1.
void import_story_statement(Workstation& ws);

// The bank charge posted as a nominal entry of a payments run, 10.03.26.
void post_bank_charge(Company& company, Workstation& ws);

}  // namespace daybook::testing
