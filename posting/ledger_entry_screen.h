// Ledger entry's screen: the entry form of rows 4 to 23 and the rules of
// every field, from the date to the last analysis line. A refused value
// rings the bell and is asked again in place; "C" abandons the entry and
// the form is drawn afresh; "E" at the date ends the run.
#pragma once
#include <string>

#include "posting/ledger_entry_item.h"
#include "posting/nominal_run_totals.h"
#include "posting/posting_books.h"
#include "ui/console.h"

namespace daybook {

class LedgerEntryScreen {
public:
    LedgerEntryScreen(Console& console, PostingBooks& books, NominalRunTotals& totals)
        : console_(console), books_(books), totals_(totals) {}

    // The heading, the title, the rules and the field labels.
    void draw();

    enum class Outcome { kEntry, kEndOfRun };
    // Asks for one complete entry (its analysis done, amounts as typed), or
    // kEndOfRun when "E" is typed at the date.
    Outcome ask(LedgerEntryItem& item);

private:
    enum class Step { kNext, kCancel };
    enum class LineStep { kNext, kCancelEntry, kRestart };

    Step ask_account(LedgerEntryItem& item);
    Step ask_type(LedgerEntryItem& item);
    Step ask_reference(LedgerEntryItem& item);
    Step ask_total(LedgerEntryItem& item);
    void warn_credit_limit(const LedgerEntryItem& item);
    Step ask_vat(LedgerEntryItem& item);
    Step ask_analysis(LedgerEntryItem& item);
    void start_analysis(LedgerEntryItem& item, double& analysed);
    LineStep ask_line(LedgerEntryItem& item, int line_number, double& analysed);

    // "C" in an analysis field: the whole entry on its first line, the
    // analysis from its first line on a later one.
    static LineStep cancel_from(int line_number) {
        return line_number == 1 ? LineStep::kCancelEntry : LineStep::kRestart;
    }
    void show_account_message(const std::string& text);

    Console& console_;
    PostingBooks& books_;
    NominalRunTotals& totals_;
    AccountBalance balance_;       // the entry's account, read for the credit limit
    int last_account_ = 0;         // 0: none entered yet in this run
    std::string last_reference_;   // "": none entered yet
};

}  // namespace daybook
