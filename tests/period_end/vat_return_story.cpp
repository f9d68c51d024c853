// Typing the VAT return's story into the real programs.
#include "tests/period_end/vat_return_story.h"

#include <gtest/gtest.h>

#include "store/vat_record.h"

namespace daybook::testing {

namespace {
// Goes ahead of the keys of each posting run below. Without it the later answers would fall one
// prompt too early.
const std::string kPrinterWarning = "{Enter}";
}  // namespace

std::string ledger_entry_keys(const std::string& account, const std::string& type, const std::string& reference,
                              const std::string& total, const std::string& vat, const std::string& lines) {
    // The leading Enter takes the date as offered. An empty argument leaves a bare Enter, which
    // also accepts what the program offers: a blank type enters an invoice, while "2" enters a
    // credit note.
    return "{Enter}" + account + "{Enter}" + type + "{Enter}" + reference + "{Enter}" + total + "{Enter}" + vat +
           "{Enter}" + lines;
}

// The code is made a string first, because adding a char to a literal would move the pointer
// instead of joining text.
std::string rest_at_code(char code) { return "{Enter}" + std::string(1, code) + "{Enter}{Enter}"; }

VatReturnStory::VatReturnStory(Workstation& ws) : ws_(ws), company_(ws) {
    company_.customer(1, "ABLE ENGINEERING LTD");
    company_.customer(2, "BAKER & SONS");
    company_.supplier(1, "NORTHERN SUPPLIES");
    company_.supplier(2, "OFFICE ESSENTIALS");
    company_.supplier(3, "DUBLIN FASTENERS");
    company_.stock_item("S2", "HEXAGON BOLTS M8", 4.50, 100, '1');
    // Read, changed and written back whole, so the record's other fields stay as they were. Rates
    // run from code 1.
    VatRecord vat = vat_record(ws);
    vat.rates = {0.15f, 0.0f, 0.15f, 0.15f, 0.0f, 0.15f};
    write_raw_record(ws, "VAT", kVatRecord, vat.encode());
}

void VatReturnStory::run(char ledger, const std::string& run_date, const std::string& program, const std::string& keys,
                         const std::string& settings) {
    if (!settings.empty()) company_.settings(settings);
    company_.start(ledger, run_date);
    ws_.type(keys);
    // A failed ASSERT leaves this function but not its caller, so the runs after it in
    // post_quarter still go ahead; the first failure reported is the one to look at.
    ASSERT_EQ(ws_.run(program), "LDGMAIN") << program << "\n" << ws_.screen_dump();
    // A key left over means the program asked fewer questions than the story answers, even if it
    // ended in the right place.
    ASSERT_EQ(ws_.terminal.keys_left(), 0u) << program;
}

void VatReturnStory::post_quarter() {
    run('S', "010187", "ledger_entry",
        kPrinterWarning + ledger_entry_keys("1", "", "S1", "215.99", "15.00", "100.00{Enter}1{Enter}{Enter}" + rest_at_code('2')) +
            ledger_entry_keys("2", "", "EX1", "300.00", "", rest_at_code('5')) + "E{Enter}");
    run('P', "010187", "ledger_entry",
        kPrinterWarning + ledger_entry_keys("1", "", "P1", "115.00", "15.00", rest_at_code('1')) + "E{Enter}");
    run('S', "310387", "invoice_production",
        kPrinterWarning + "{Enter}2{Enter}{Enter}{Enter}{Enter}{Enter}S2{Enter}{Enter}{Enter}{Enter}{Enter}10{Enter}"
                          "E{Enter}N{Enter}E{Enter}{Enter}",
        "5=Y");
    // Credit notes are typed with positive amounts; the type alone turns them round.
    run('S', "310387", "ledger_entry",
        kPrinterWarning + ledger_entry_keys("2", "2", "C1", "57.50", "7.50", rest_at_code('1')) + "E{Enter}");
    // EU1 is typed without VAT, so its 30.00 (15% of 200.00) can come only from the return's own
    // working.
    run('P', "310387", "ledger_entry",
        kPrinterWarning + ledger_entry_keys("1", "2", "PC1", "23.00", "3.00", rest_at_code('1')) +
            ledger_entry_keys("2", "", "P2", "40.00", "", rest_at_code('2')) +
            ledger_entry_keys("3", "", "EU1", "200.00", "", rest_at_code('4')) + "E{Enter}");
}

void VatReturnStory::post_day_after() {
    // Input VAT of 300.00 against output VAT of 15.00 makes the next quarter a reclaim of 285.00.
    run('S', "010487", "ledger_entry",
        kPrinterWarning + ledger_entry_keys("1", "", "S2", "115.00", "15.00", rest_at_code('1')) + "E{Enter}");
    run('P', "010487", "ledger_entry",
        kPrinterWarning + ledger_entry_keys("2", "", "P3", "2300.00", "300.00", rest_at_code('1')) + "E{Enter}");
}

void VatReturnStory::name_the_eu_codes() { company_.installation_settings("acquisition-codes=4 dispatch-codes=5"); }

}  // namespace daybook::testing
