// The transactions CSV's net and VAT columns, on companies posted through
// the real programs: each invoice and credit note the entries file knows
// shows its entry's net and VAT to the penny, signed as its amount; an item
// from before the entries file, a balance carried forward and a receipt's
// cash are blank; after a month-end renumbers the transactions an item is
// still found by what it holds, and left blank when two could be it.
#include <gtest/gtest.h>

#include "exchange/csv.h"
#include "tests/exchange/entries_company.h"
#include "tests/exchange/exchange_fixture.h"

namespace daybook::testing {
namespace {

class TransactionsNetAndVat : public ::testing::Test {
protected:
    void SetUp() override { ws.clock = FixedClock({1987, 3, 15}, 9, 30); }

    std::string exported(const std::vector<std::string>& options = {}) {
        std::vector<std::string> args{"csv", "transactions"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(ws.folder.path());
        const CommandResult result = run_tool("daybook-export", args);
        EXPECT_EQ(result.status, 0) << result.out;
        return result.out;
    }
    // Each row as "ledger,account,record,type,reference,amount,net,vat".
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        const std::vector<CsvRecord> records = parse_csv(exported());
        for (std::size_t i = 1; i < records.size(); ++i) {
            const std::vector<std::string>& f = records[i].fields;
            EXPECT_EQ(f.size(), 13u);
            if (f.size() != 13u) continue;
            out.push_back(f[0] + "," + f[1] + "," + f[3] + "," + f[5] + "," + f[6] + "," + f[7] + "," + f[11] + "," + f[12]);
        }
        return out;
    }
    void month_end(char ledger) { story.run(ledger, "310387", "", "month_end", "Y{Enter}{Enter}Y{Enter}{Enter}"); }

    Workstation ws;
    EntriesCompany story{ws};
};

TEST_F(TransactionsNetAndVat, TheColumnsComeAfterTheOnesTheExportAlwaysHad) {
    EXPECT_TRUE(exported().starts_with("ledger,account,name,record,date,type,reference,amount,paid_this_month,"
                                       "balance_after,status,net,vat\r\n"));
}

// The story's sales ledger (open item) with an invoice from before the
// entries file: the receipt C1 allocates to OLD1 and then R1, appending
// nothing of its own.
TEST_F(TransactionsNetAndVat, EachEntryShowsItsNetAndVatAndWhatTheEntriesFileDoesNotKnowIsBlank) {
    story.company().account('S', 1).invoice("OLD1", 80.00, 870301);
    story.post_everything();
    EXPECT_EQ(rows(), (std::vector<std::string>{
                          "sales,1,2,invoice,OLD1,80.00,,",                  // before the entries file
                          "sales,1,3,invoice,R1,215.00,200.00,15.00",        // two VAT codes, one at 0
                          "sales,2,4,credit note,R2,-57.50,-50.00,-7.50",    // signed as its amount
                          "sales,2,5,invoice,1,51.75,45.00,6.75",            // a document from stock
                          "sales,2,6,invoice,IMP1,56.00,50.00,6.00",         // imported over two codes
                          "purchase,1,2,invoice,P1,-115.00,-100.00,-15.00",  // stored negative
                      }));

    // The sales month ends: OLD1 is settled and goes, R1 is carried at what
    // is still owed (which its entry's figures no longer describe), the
    // rest renumbered and found by account, date, type, reference and
    // amount. The purchase ledger, not renumbered, as it was.
    month_end('S');
    EXPECT_EQ(rows(), (std::vector<std::string>{
                          "sales,1,2,invoice,R1,140.00,,",
                          "sales,2,3,credit note,R2,-57.50,-50.00,-7.50",
                          "sales,2,4,invoice,1,51.75,45.00,6.75",
                          "sales,2,5,invoice,IMP1,56.00,50.00,6.00",
                          "purchase,1,2,invoice,P1,-115.00,-100.00,-15.00",
                      }));
}

// Two invoices alike in every field the transaction file keeps: while the
// period is open each is found by the record its entry made; once a
// month-end has renumbered them, neither can be told from the other.
TEST_F(TransactionsNetAndVat, TwoItemsAlikeAfterAMonthEndAreLeftBlankRatherThanGuessed) {
    story.run('S', "150387", "", "ledger_entry",
              kPrinterWarning + ledger_keys("1", "", "X1", "115.00", "15.00", "{Enter}{Enter}{Enter}") +
                  ledger_keys("2", "", "D1", "57.50", "7.50", "{Enter}{Enter}{Enter}") +
                  ledger_keys("2", "", "D1", "57.50", "7.50", "{Enter}{Enter}{Enter}") + "E{Enter}");
    story.run('S', "160387", "", "cash_book",
              kPrinterWarning + "B{Enter}1{Enter}{Enter}" +
                  "{Enter}C2{Enter}{Enter}1{Enter}115.00{Enter}{Enter}{Enter}*{Enter}E{Enter}" + "E{Enter}");
    EXPECT_EQ(rows(), (std::vector<std::string>{
                          "sales,1,2,invoice,X1,115.00,100.00,15.00",
                          "sales,2,3,invoice,D1,57.50,50.00,7.50",
                          "sales,2,4,invoice,D1,57.50,50.00,7.50",
                      }));
    month_end('S');
    EXPECT_EQ(rows(), (std::vector<std::string>{
                          "sales,2,2,invoice,D1,57.50,,",
                          "sales,2,3,invoice,D1,57.50,,",
                      }));
}

// On a balance-forward ledger a receipt appends its cash and its discount:
// both blank (cash is no supply, and its VAT is the invoices'), and the
// invoices before them still found by their records.
TEST_F(TransactionsNetAndVat, OnABalanceForwardLedgerTheReceiptsCashIsBlank) {
    story.company().settings("2=B");
    story.company().account('S', 1).invoice("OLD1", 80.00, 870301);
    story.run('S', "150387", "", "ledger_entry",
              kPrinterWarning + ledger_keys("2", "", "D1", "57.50", "7.50", "{Enter}{Enter}{Enter}") +
                  ledger_keys("2", "", "D1", "57.50", "7.50", "{Enter}{Enter}{Enter}") +
                  ledger_keys("1", "", "R1", "215.00", "15.00", "100.00{Enter}1{Enter}{Enter}{Enter}2{Enter}2{Enter}") +
                  "E{Enter}");
    story.run('S', "160387", "", "cash_book",
              kPrinterWarning + "B{Enter}1{Enter}{Enter}" + "{Enter}C1{Enter}1{Enter}150.00{Enter}5.00{Enter}" + "E{Enter}");
    story.run('S', "170387", "", "ledger_entry",
              kPrinterWarning + ledger_keys("1", "2", "R3", "23.00", "3.00", "{Enter}{Enter}{Enter}") + "E{Enter}");
    EXPECT_EQ(rows(), (std::vector<std::string>{
                          "sales,1,2,invoice,OLD1,80.00,,",
                          "sales,1,5,invoice,R1,215.00,200.00,15.00",
                          "sales,1,6,cash,C1,-150.00,,",
                          "sales,1,7,cash,C1,-5.00,,",
                          "sales,1,8,credit note,R3,-23.00,-20.00,-3.00",
                          "sales,2,3,invoice,D1,57.50,50.00,7.50",
                          "sales,2,4,invoice,D1,57.50,50.00,7.50",
                      }));
}

// The new columns change neither the byte-order mark nor the texts made
// safe for a spreadsheet, and stay numbers themselves.
TEST_F(TransactionsNetAndVat, TheByteOrderMarkAndTheSpreadsheetSafeTextsAreAsBefore) {
    story.company().customer(3, "=SUM(A1:A9)");
    story.run('S', "150387", "", "ledger_entry",
              kPrinterWarning + ledger_keys("3", "2", "R9", "57.50", "7.50", "{Enter}{Enter}{Enter}") + "E{Enter}");
    const std::string plain = exported();
    EXPECT_EQ(exported({"--bom"}), "\xEF\xBB\xBF" + plain);
    const std::vector<CsvRecord> records = parse_csv(plain);
    ASSERT_EQ(records.size(), 2u);
    const std::vector<std::string>& f = records[1].fields;
    ASSERT_EQ(f.size(), 13u);
    EXPECT_EQ(f[2], "'=SUM(A1:A9)");
    EXPECT_EQ(f[7], "-57.50");
    EXPECT_EQ(f[11], "-50.00");
    EXPECT_EQ(f[12], "-7.50");
}

}  // namespace
}  // namespace daybook::testing
