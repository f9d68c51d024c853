// The company of the entries exports' tests, posted through the real programs.
#include "tests/exchange/entries_company.h"

#include <gtest/gtest.h>

#include "exchange/invoice_import.h"
#include "store/vat_record.h"

namespace daybook::testing {

// The first {Enter} keeps the run date as the entry's date. An empty argument leaves a bare
// {Enter}, which takes what the program offers: an empty type gives an invoice, "2" a credit note.
// No {Enter} follows lines, so the caller must end each of its fields itself.
std::string ledger_keys(const std::string& account, const std::string& type, const std::string& reference,
                        const std::string& total, const std::string& vat, const std::string& lines) {
    return "{Enter}" + account + "{Enter}" + type + "{Enter}" + reference + "{Enter}" + total + "{Enter}" + vat +
           "{Enter}" + lines;
}

EntriesCompany::EntriesCompany(Workstation& ws) : ws_(ws), company_(ws) {
    company_.customer(1, "ABLE ENGINEERING LTD");
    company_.customer(2, "BAKER & SONS");
    company_.supplier(1, "NORTHERN SUPPLIES");
    company_.stock_item("S2", "HEXAGON BOLTS M8", 4.50, 100, '1');
    VatRecord vat = vat_record(ws);
    // Rates stand in order of VAT code from code 1, so the second is code 2 at nil. R1's 100.00 at
    // code 1 and 100.00 at code 2 thus carry 15.00 of VAT and total 215.00. The record is read
    // first and written back whole, so its other fields keep their values.
    vat.rates = {0.15f, 0.0f, 0.15f, 0.15f, 0.15f, 0.15f};
    write_raw_record(ws, "VAT", kVatRecord, vat.encode());
}

void EntriesCompany::post_everything() {
    // 15.03: two entries of ledger entry, one over two VAT codes, and a
    // document from stock.
    run('S', "150387", "", "ledger_entry",
        kPrinterWarning + ledger_keys("1", "", "R1", "215.00", "15.00", "100.00{Enter}1{Enter}{Enter}{Enter}2{Enter}2{Enter}") +
            ledger_keys("2", "2", "R2", "57.50", "7.50", "{Enter}{Enter}{Enter}") + "E{Enter}");
    // Ten of S2 at 4.50 make 45.00 net, 6.75 VAT and 51.75 gross.
    run('S', "150387", "5=Y", "invoice_production",
        kPrinterWarning + "{Enter}2{Enter}{Enter}{Enter}{Enter}{Enter}S2{Enter}{Enter}{Enter}{Enter}{Enter}10{Enter}"
                          "E{Enter}N{Enter}E{Enter}{Enter}");
    // 16.03: a receipt part paying R1 with a discount, and a nominal
    // entry (the system integrated); a purchase invoice.
    run('S', "160387", "3=I", "cash_book",
        kPrinterWarning + "B{Enter}1{Enter}{Enter}" + "{Enter}C1{Enter}{Enter}1{Enter}150.00{Enter}5.00{Enter}{Enter}*{Enter}E{Enter}" +
            "{Enter}SUND{Enter}N{Enter}10{Enter}30.00{Enter}" + "E{Enter}");
    run('P', "160387", "3=S", "ledger_entry", kPrinterWarning + ledger_keys("1", "", "P1", "115.00", "15.00", "{Enter}{Enter}{Enter}") + "E{Enter}");
    // 17.03: its payment, and an invoice imported.
    run('P', "170387", "", "cash_book",
        kPrinterWarning + "B{Enter}1{Enter}{Enter}" + "{Enter}CP1{Enter}1{Enter}115.00{Enter}{Enter}{Enter}*{Enter}E{Enter}" +
            "E{Enter}N{Enter}");
    // Rows alike in date, account, type and reference form one entry: here 46.00 gross at code 1
    // and 10.00 at code 2.
    const ImportReport imported = import_invoices(
        ws_.drives,
        "date,account,type,reference,net,vat,vat_code,nominal\r\n"
        "1987-03-17,2,invoice,IMP1,40.00,6.00,1,\r\n"
        "1987-03-17,2,invoice,IMP1,10.00,0.00,2,\r\n",
        {.ledger = 'S', .run_date = "170387", .tell = {}, .clock = &ws_.clock}, ws_.printer);
    ASSERT_TRUE(imported.ok());
}

void EntriesCompany::run(char ledger, const std::string& run_date, const std::string& settings,
                         const std::string& program, const std::string& keys) {
    if (!settings.empty()) company_.settings(settings);
    company_.start(ledger, run_date);
    // A new printer for each run, so that it holds this run's pages alone.
    ws_.printer = CapturedPrinter();
    ws_.type(keys);
    // A failed ASSERT returns from this function only; the caller carries on with its next step.
    ASSERT_EQ(ws_.run(program), "LDGMAIN") << program << "\n" << ws_.screen_dump();
    // Keys left over mean the program ended earlier than the script supposed.
    ASSERT_EQ(ws_.terminal.keys_left(), 0u) << program;
}

}  // namespace daybook::testing
