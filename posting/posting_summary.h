// The posting summary printed at the end of a posting run, after the
// daybook totals, on the daybook's own paged report: every nominal account
// the run moved, with "DR." or "CR." and the amount, then the control
// account below a rule, and "***** NOMINAL UPDATED *****". Used by ledger
// entry, the invoice import and the stopped runs' completion.
#pragma once
#include "platform/printer.h"
#include "posting/nominal_run_totals.h"
#include "posting/run_printing.h"
#include "ui/report_page.h"

namespace daybook {

class Console;

// Shows "POSTINGS SUMMARY IS BEING PRINTED" on row 10 with the bell, then
// prints the summary through the colour line service of `page`, starting a
// new page when fewer than 10 lines are left. The accounts are printed with
// the names held in `totals` (update_nominal remembers those it posts; the
// caller must have remembered the control account's).
void print_posting_summary(Console& console, ReportPage& page, Printer& printer, const PrintSettings& settings,
                           const NominalRunTotals& totals, int control_account);
// The printed part alone, without the screen line and the bell (a run
// without a screen, or one completed at the start of another program's
// run); each amount printed is told to `shown`.
void print_posting_summary_block(ReportPage& page, Printer& printer, const PrintSettings& settings,
                                 const NominalRunTotals& totals, int control_account, const AmountShown& shown = {});

}  // namespace daybook
