// The account enquiry: an account's header rows, its items with the
// running balance and the ledger's sign marks, twelve to a screen, stepping
// with Enter, the refusals, the text entry and damaged chains.
#include <gtest/gtest.h>

#include "core/text.h"
#include "platform/run_time_error.h"
#include "reports/account_enquiry.h"
#include "tests/support/company.h"
#include "tests/support/lock_trace.h"
#include "tests/support/printed_lines.h"

namespace daybook::testing {
namespace {

// The tests read it as 25 characters from row 24, column 28, so a change in the wording changes
// that length too.
constexpr std::string_view kPause = "PRESS ANY KEY TO CONTINUE";

// Builds a transaction in memory only; nothing is stored until an Account takes it. The date is a
// float holding yymmdd, so 870301 shows as 01.03.87, and six digits fit a float exactly. The
// amount keeps the sign it is given: sales invoices are passed as positive, purchase invoices as
// negative.
LedgerTransaction item(std::string_view reference, double amount, char type = kInvoiceType, float date = 870301) {
    LedgerTransaction t;
    t.date = date;
    t.type = type;
    t.reference = fixed_text(reference, LedgerTransaction::kReferenceWidth);
    t.amount = amount;
    return t;
}

// Rewrites one stored transaction through `change`.
void change_transaction(Workstation& ws, char ledger, long record,
                        const std::function<void(LedgerTransaction&)>& change) {
    // The record is read, changed and written back whole, so fields that `change` leaves alone
    // keep what posting gave them. The write goes straight to the transactions file, which lets a
    // test set a status or a broken link. Call it after the items are posted, since the record
    // must already exist.
    LedgerTransaction t = transaction(ws, ledger, record);
    change(t);
    write_raw_record(ws, ledger_files(ledger).transactions, record, t.encode());
}

// Rows come back without their trailing blanks, so an empty row equals "". Where a test must prove
// that blanks stand in a field, it uses screen.text() with a width instead.
std::string list_row(const Workstation& ws, int row) { return ws.screen.row(row); }

// Each test gets a fresh workstation and company. The usual order is accounts, then items, then
// start, then run_to. The screen stays as the program left it when the keys ran out, and that is
// what the tests read.
class Enquiry : public ::testing::Test {
protected:
    // Account 7 live, 8 live, 3 free; highest in use 8; 200 accounts.
    void accounts(char ledger) {
        company.account(ledger, 7, "SEVENTH LTD").telephone("01234 777777");
        company.account(ledger, 8, "EIGHTH LTD");
    }
    // Given no settings it passes an empty string, and choices a test made earlier through
    // company.settings(), such as "2=B", still hold afterwards.
    void start(char ledger, std::string_view settings = "") { company.settings(settings).start(ledger); }
    // Runs the enquiry until the keys run out (at a pause or a prompt).
    void run_to(std::string_view keys) {
        // Each call runs the enquiry again from the account prompt, so a test that wants the
        // second screen types "7{Enter}" once more and then a key for the pause. The bell count is
        // not reset between calls: it adds up over the whole test.
        ws.type(keys);
        EXPECT_THROW(ws.run("account_enquiry"), InputEnded);
    }
    // `count` invoices of 1.00, 2.00, ... on account 7, references R1, R2, ...
    void items(char ledger, int count) {
        Account account = company.account(ledger, 7);
        // On an account with no items yet in a fresh ledger, item n is stored as record n + 1,
        // which tests that spoil a record depend on. The balance after item n is n(n + 1)/2, so
        // 465 after thirty. On the purchase ledger these positive amounts are debits, the unusual
        // side.
        for (int n = 1; n <= count; ++n) account.transaction(item("R" + std::to_string(n), n));
    }
    std::string ledger_file_bytes(char ledger) {
        const LedgerFiles files = ledger_files(ledger);
        // The four files are joined into one string, so a single comparison before and after a run
        // catches a change to any of them.
        return ws.folder.read(files.names) + ws.folder.read(files.balances) + ws.folder.read(files.extensions) +
               ws.folder.read(files.transactions);
    }

    // Must stay declared before company, which is constructed from it; members are built in the
    // order of their declaration.
    Workstation ws;
    Company company{ws, 200, 200};
};

TEST_F(Enquiry, AnAccountWithoutItemsShowsItsHeaderTheClosingRuleAndThePause) {
    accounts('S');
    // The stored balance is read first and only three fields are changed, so the rest of the
    // record stays as the account was created.
    AccountBalance balance = account_balance(ws, 'S', 7);
    balance.account_balance = -1234.5;
    balance.credit_limit = 500;
    balance.unallocated_cash = -20;
    company.account('S', 7).balance(balance);
    start('S');
    run_to("7{Enter}");
    EXPECT_EQ(ws.screen.text(5, 29, 22), "DISPLAY SALES ACCOUNTS");
    EXPECT_EQ(ws.screen.text(6, 1, 16), "ACCOUNT NO. 7   ");
    EXPECT_EQ(ws.screen.text(6, 21, 11), "SEVENTH LTD");
    EXPECT_EQ(ws.screen.text(6, 58, 17), "Tel. 01234 777777");
    // "Cr Lim :" from column 30 over the last character of the balance's " Cr".
    EXPECT_EQ(list_row(ws, 7), "Current balance :   1234.50 CCr Lim :    500.00  [Unallocated :     20.00 Cr]");
    EXPECT_EQ(list_row(ws, 8), std::string(79, '-'));
    EXPECT_EQ(list_row(ws, 9), at({{38, "Brought F/wd"}, {53, "   Paid T/M"}, {67, "   Balance"}}));
    EXPECT_EQ(list_row(ws, 10), std::string(79, '-'));
    // With no items the closing rule takes row 11, the first row of the list. Each item shown
    // pushes it down by one.
    EXPECT_EQ(list_row(ws, 11), std::string(79, '='));
    EXPECT_EQ(list_row(ws, 12), "");
    EXPECT_EQ(ws.screen.text(24, 28, 25), kPause);
    EXPECT_TRUE(ws.screen.reverse(24, 28));
    // Column 33 is the blank after PRESS, so the reverse video of the word does not run on through
    // the gap.
    EXPECT_FALSE(ws.screen.reverse(24, 33));
    EXPECT_EQ(ws.screen.bells(), 0);
}

TEST_F(Enquiry, ItemsShowInTheirColumnsWithTheRunningBalanceAndEmptyZeroColumns) {
    accounts('S');
    Account seventh = company.account('S', 7);
    seventh.transaction(item("INV001", 100));
    seventh.transaction(item("INV002", 50, kInvoiceType, 870302));
    seventh.transaction(item("CN0001", -110, kCreditNoteType, 870303));
    seventh.transaction(item("CHQ", 0, kCashType, 870304));
    // Record 2 is the first item. With 40 paid of 100 it adds 60 to the running balance, the next
    // invoice brings it to 110, and the credit of 110 takes it back to 0.
    change_transaction(ws, 'S', 2, [](LedgerTransaction& t) { t.paid_or_balance = 40; });
    change_transaction(ws, 'S', 3, [](LedgerTransaction& t) { t.status = '8'; });
    change_transaction(ws, 'S', 4, [](LedgerTransaction& t) { t.status = '5'; });
    // A second amount that is not quite zero: it rounds to 0.00 at two decimals and must leave its
    // column, and the balance, as empty as a true zero would.
    change_transaction(ws, 'S', 5, [](LedgerTransaction& t) { t.paid_or_balance = -0.001; });
    start('S');
    run_to("7{Enter}");
    EXPECT_EQ(list_row(ws, 11), at({{1, "01.03.87"}, {11, "INVOICE"}, {21, "INV001"}, {38, "    100.00"},
                                    {53, "     40.00"}, {67, "     60.00"}}));
    EXPECT_EQ(list_row(ws, 12),
              at({{1, "02.03.87"}, {11, "INVOICE"}, {21, "INV002"}, {29, "Bal Held"}, {38, "     50.00"},
                  {67, "    110.00"}}))
        << "a zero second amount leaves the Paid T/M column empty";
    // A sales credit is the unusual side: " Cr"; the balance is back to 0 and left blank.
    EXPECT_EQ(list_row(ws, 13), at({{1, "03.03.87"}, {11, "CR/NOTE"}, {21, "CN0001"}, {29, "Journal"},
                                    {38, "    110.00 Cr"}}));
    EXPECT_EQ(list_row(ws, 14), at({{1, "04.03.87"}, {11, "CASH"}, {21, "CHQ"}}));
    EXPECT_EQ(list_row(ws, 15), std::string(79, '='));
}

// On a balance-forward ledger an item's second amount is the account's
// balance after it: that is the running balance shown.
TEST_F(Enquiry, ABalanceForwardLedgerShowsTheBalanceAfterEachItem) {
    // The setting comes before the items because posting depends on it: on this kind of ledger
    // each item is stored with the account's balance after it.
    company.settings("2=B");
    accounts('S');
    Account seventh = company.account('S', 7);
    seventh.transaction(item("INV001", 100));
    seventh.transaction(item("INV002", 50, kInvoiceType, 870302));
    // Checks the setup before the screen is judged: record 3 is the second item, and posting must
    // have stored 100 + 50 in it. Otherwise the test stops here.
    ASSERT_DOUBLE_EQ(transaction(ws, 'S', 3).paid_or_balance, 150);
    start('S');
    run_to("7{Enter}");
    EXPECT_EQ(ws.screen.text(11, 67, 10), "    100.00");
    EXPECT_EQ(ws.screen.text(12, 67, 10), "    150.00");
}

// A balance-forward ledger never keeps the account balance field: what the
// account owes is its aged total, brought forward balance included, with
// or without items.
TEST_F(Enquiry, ABalanceForwardLedgerShowsWhatTheAccountOwesAsItsCurrentBalance) {
    company.settings("2=B");
    accounts('S');
    AccountBalance brought_forward = account_balance(ws, 'S', 7);
    brought_forward.balance_brought_forward = 126;
    brought_forward.one_month = 126;
    // The invoice of 150 joins the 126 brought forward, which gives the 276.00 expected on the
    // screen.
    company.account('S', 7).balance(brought_forward).invoice("INV001", 150);
    brought_forward = account_balance(ws, 'S', 8);
    brought_forward.balance_brought_forward = -20;
    brought_forward.three_months_plus = -20;
    company.account('S', 8).balance(brought_forward);
    // The field really is zero in the file, so the 276.00 below cannot have come from it.
    ASSERT_EQ(account_balance(ws, 'S', 7).account_balance, 0);
    start('S');
    run_to("7{Enter}");
    EXPECT_EQ(ws.screen.text(7, 1, 37), "Current balance :    276.00  Cr Lim :");
    run_to("8{Enter}");
    EXPECT_EQ(ws.screen.text(7, 1, 37), "Current balance :     20.00 CCr Lim :") << "in credit, no items";
}

TEST_F(Enquiry, ThePurchaseLedgerMarksOnlyDebitsAndShowsItsInvoiceNumbersWithPtran2) {
    accounts('P');
    Account seventh = company.account('P', 7);
    // Purchase signs run the other way. The invoice is stored as -2300 and shows unmarked; the
    // credit note of +23 shows as Dr. The balance is -2300 + 23 = -2277, still on the usual side,
    // so 2277.00 has no mark.
    seventh.transaction(item("NT4471", -2300));
    seventh.transaction(item("OE0990", 23, kCreditNoteType));
    Ptran2Record numbered;
    numbered.set_ledger_invoice(41);
    // PTRAN2 runs parallel to the transactions file: record 2 there holds the invoice number for
    // transaction record 2, the first item. The second item gets none, so only its slash shows.
    write_raw_record(ws, "PTRAN2", 2, numbered.encode());
    change_transaction(ws, 'P', 2, [](LedgerTransaction& t) { t.status = '8'; });
    start('P', "46=Y");
    run_to("7{Enter}");
    EXPECT_EQ(ws.screen.text(5, 27, 25), "DISPLAY PURCHASE ACCOUNTS");
    EXPECT_EQ(list_row(ws, 11), at({{1, "01.03.87"}, {11, "INVOICE"}, {20, "NT4471/    41"}, {34, "B.H"},
                                    {38, "   2300.00"}, {67, "   2300.00"}}));
    EXPECT_EQ(list_row(ws, 12), at({{1, "01.03.87"}, {11, "CR/NOTE"}, {20, "OE0990/"}, {38, "     23.00 Dr"},
                                    {67, "   2277.00"}}));
}

// The reference with its invoice number field ends at column 38, where a
// 10-character amount begins: the amount keeps its first character.
TEST_F(Enquiry, TheInvoiceNumberNeverCutsTheFirstCharacterOfALargeAmount) {
    accounts('P');
    Account seventh = company.account('P', 7);
    // 1234567.89 fills all ten characters of the amount column, so anything written over column 38
    // would lose its leading 1. Twelve million needs eleven characters and gives SIZE ERROR.
    seventh.transaction(item("BIG001", -1234567.89));
    seventh.transaction(item("HUGE01", -12000000));
    Ptran2Record numbered;
    numbered.set_ledger_invoice(41);
    write_raw_record(ws, "PTRAN2", 2, numbered.encode());
    numbered.set_ledger_invoice(42);
    write_raw_record(ws, "PTRAN2", 3, numbered.encode());
    start('P', "46=Y");
    run_to("7{Enter}");
    EXPECT_EQ(ws.screen.text(11, 20, 31), "BIG001/    41     1234567.89   ");
    EXPECT_EQ(ws.screen.text(12, 20, 31), "HUGE01/    42     SIZE ERROR   ");
}

// PTRAN2 may stop short of PTRAN, or have gaps (extra references switched
// on after the ledger grew): a number never written reads as NULs, which a
// terminal drops, closing up the columns after them. It shows as blanks.
TEST_F(Enquiry, AnInvoiceNumberNeverWrittenShowsAsBlanks) {
    accounts('P');
    Account seventh = company.account('P', 7);
    seventh.transaction(item("NT4471", -2300));
    seventh.transaction(item("OE0990", -23));
    seventh.transaction(item("OE0991", -10));
    seventh.transaction(item("OE0992", -1));
    // Cuts PTRAN2 down to its first two records, so the first item's is the last one left. Writing
    // record 4 afterwards leaves record 3 as a gap and the file ending before record 5, which
    // gives both kinds of missing number in one list.
    ws.folder.write("PTRAN2", ws.folder.read("PTRAN2").substr(0, 2 * kTransactionRecordLength));
    Ptran2Record numbered;
    numbered.set_ledger_invoice(43);
    write_raw_record(ws, "PTRAN2", 4, numbered.encode());   // record 3 a gap, record 5 past the end
    start('P', "46=Y");
    run_to("7{Enter}");
    EXPECT_EQ(list_row(ws, 12), at({{1, "01.03.87"}, {11, "INVOICE"}, {20, "OE0990/"}, {38, "     23.00"},
                                    {67, "   2323.00"}}));
    EXPECT_EQ(ws.screen.text(13, 20, 13), "OE0991/    43");
    EXPECT_EQ(list_row(ws, 14), at({{1, "01.03.87"}, {11, "INVOICE"}, {20, "OE0992/"}, {38, "      1.00"},
                                    {67, "   2334.00"}}));
    // The bytes sent are searched as well as the screen, because a NUL that a terminal drops need
    // not show in any row.
    EXPECT_EQ(ws.terminal.output().find('\0'), std::string::npos) << "a NUL byte was sent to the terminal";
}

TEST_F(Enquiry, AmountsFromTenMillionShowSizeErrorWithTheBellAndTheBalanceRunsOn) {
    accounts('S');
    Account seventh = company.account('S', 7);
    seventh.transaction(item("BIG", 12000000));
    // The balance is carried as a number whether or not it could be shown: 12000000 - 5000000 =
    // 7000000, which fits its column again.
    seventh.transaction(item("CN", -5000000, kCreditNoteType));
    start('S');
    run_to("7{Enter}");
    EXPECT_EQ(ws.screen.text(11, 38, 13), "SIZE ERROR   ");
    EXPECT_EQ(ws.screen.text(11, 67, 13), "SIZE ERROR   ");
    EXPECT_EQ(ws.screen.text(12, 38, 13), "5000000.00 Cr");
    EXPECT_EQ(ws.screen.text(12, 67, 13), "7000000.00   ");
    // One ring for the amount and one for the balance of the first item; the second item fits in
    // both columns.
    EXPECT_EQ(ws.screen.bells(), 2);
}

// --- paging ------------------------------------------------------------------

class EnquiryPaging : public Enquiry, public ::testing::WithParamInterface<char> {};

TEST_P(EnquiryPaging, MoreThanOneScreenOfItemsShowsTwelveAtATime) {
    const char ledger = GetParam();
    accounts(ledger);
    items(ledger, 30);
    start(ledger);
    // Reads six characters, blanks included, so R1 cannot pass for R10.
    const auto reference_on = [&](int row) { return ws.screen.text(row, 21, 6); };
    run_to("7{Enter}");
    // The list fills rows 11 to 22, so item n of the first screen stands on row 10 + n. Each later
    // screen starts at row 11 again, which makes it row n - 2 for items 13 to 24 and n - 14 for 25
    // to 30.
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(reference_on(10 + n), fixed_text("R" + std::to_string(n), 6));
    EXPECT_EQ(list_row(ws, 23), "") << "no rule while more items follow";
    EXPECT_EQ(ws.screen.text(24, 28, 25), kPause);
    run_to("7{Enter} ");
    for (int n = 13; n <= 24; ++n) EXPECT_EQ(reference_on(n - 2), fixed_text("R" + std::to_string(n), 6));
    EXPECT_EQ(ws.screen.text(10, 1, 5), "-----") << "the header rows stay";
    run_to("7{Enter}  ");
    for (int n = 25; n <= 30; ++n) EXPECT_EQ(reference_on(n - 14), fixed_text("R" + std::to_string(n), 6));
    // The last six items take rows 11 to 16, and the rule follows directly.
    EXPECT_EQ(list_row(ws, 17), std::string(79, '='));
    EXPECT_EQ(list_row(ws, 18), "");
    // The running balance of item 30 is 1 + 2 + ... + 30, marked only on the unusual side.
    EXPECT_EQ(ws.screen.text(16, 67, 13), ledger == 'S' ? "    465.00   " : "    465.00 Dr");
}

INSTANTIATE_TEST_SUITE_P(BothLedgers, EnquiryPaging, ::testing::Values('S', 'P'),
                         [](const auto& info) { return std::string(info.param == 'S' ? "Sales" : "Purchase"); });

// Twelve items fill the list exactly, so the pause comes before the rule has been drawn. After a
// key the list area is cleared and the rule appears on row 11 with a pause of its own.
TEST_F(Enquiry, TwelveItemsPauseWithoutARuleThenTheRuleStandsAlone) {
    accounts('S');
    items('S', 12);
    start('S');
    run_to("7{Enter}");
    EXPECT_EQ(ws.screen.text(22, 21, 3), "R12");
    EXPECT_EQ(list_row(ws, 23), "");
    run_to("7{Enter} ");
    EXPECT_EQ(list_row(ws, 11), std::string(79, '='));
    EXPECT_EQ(list_row(ws, 12), "");
    EXPECT_EQ(ws.screen.text(24, 28, 25), kPause);
}

TEST_F(Enquiry, ThirteenItemsPutTheLastOnRowElevenAfterThePause) {
    accounts('S');
    items('S', 13);
    start('S');
    run_to("7{Enter} ");
    EXPECT_EQ(ws.screen.text(11, 21, 3), "R13");
    EXPECT_EQ(list_row(ws, 12), std::string(79, '='));
}

// Eight items are still to come when C is typed. They are skipped, but the list still closes with
// its rule and waits for one more key before the prompt returns.
TEST_F(Enquiry, CAtThePauseEndsTheListWithTheRuleAndAFinalPause) {
    accounts('S');
    items('S', 20);
    start('S');
    run_to("7{Enter}C");
    EXPECT_EQ(list_row(ws, 11), std::string(79, '='));
    EXPECT_EQ(list_row(ws, 12), "");
    EXPECT_EQ(ws.screen.text(24, 28, 25), kPause);
    run_to("7{Enter}C ");
    EXPECT_EQ(ws.screen.text(6, 1, 12), "ACCOUNT NO. ") << "back at the prompt";
}

// --- the account prompt --------------------------------------------------------

TEST_F(Enquiry, EnterStepsToTheNextAccountAndEndsAtTheLastInUse) {
    accounts('S');
    start('S');
    // The space answers the pause after account 7; the bare Enter at the prompt then asks for the
    // next account number, 8.
    run_to("7{Enter} {Enter}");
    EXPECT_EQ(ws.screen.text(6, 12, 2), " 8");
    EXPECT_EQ(ws.screen.text(6, 21, 10), "EIGHTH LTD");
    EXPECT_EQ(list_row(ws, 11), std::string(79, '='));
    run_to("7{Enter} {Enter} {Enter}");
    EXPECT_EQ(ws.screen.text(6, 26, 33), "LAST ACCOUNT IN CURRENT USE IS  8");
    EXPECT_EQ(ws.screen.bells(), 1);
    EXPECT_EQ(list_row(ws, 7), "") << "no account shown";
}

TEST_F(Enquiry, EnterOntoAFreeAccountShowsUnusedAndRingsUntilANumberIsTyped) {
    company.account('S', 6, "SIXTH LTD");
    company.account('S', 8, "EIGHTH LTD");   // account 7 stays free
    start('S');
    run_to("6{Enter} {Enter}");
    EXPECT_EQ(ws.screen.text(6, 21, 6), "UNUSED");
    EXPECT_EQ(ws.screen.bells(), 1);
    EXPECT_EQ(list_row(ws, 7), "") << "the free account is not shown";
    run_to("6{Enter} {Enter}{Enter}{Enter}");
    // The first run rang once and this one rings once for each of its three Enters. Repeating
    // Enter does not step past the free account to 8; that number has to be typed.
    EXPECT_EQ(ws.screen.bells(), 1 + 3);
    run_to("6{Enter} {Enter}{Enter}8{Enter}");
    EXPECT_EQ(ws.screen.text(6, 21, 10), "EIGHTH LTD");
    EXPECT_EQ(list_row(ws, 11), std::string(79, '='));
}

TEST_F(Enquiry, RefusedAnswersRingTheBellAndWriteNothing) {
    accounts('S');
    start('S');
    // An empty message means only that no text is checked for that case; the bell, the cursor and
    // the empty row 7 are checked for all of them. 201 is above both limits, and the capacity
    // message is the one shown.
    const struct Case {
        std::string_view story, keys, message;
    } cases[] = {
        {"Enter as the first answer", "{Enter}", ""},
        {"zero", "0{Enter}", ""},
        {"double zero", "00{Enter}", ""},
        {"a number with a letter", "5A{Enter}", ""},
        {"lower-case e", "e{Enter}", ""},
        {"above the highest in use", "9{Enter}", "LAST ACCOUNT IN CURRENT USE IS  8"},
        {"above the capacity", "201{Enter}", "MAXIMUM NO. OF ACCOUNTS =  200"},
        {"a free account", "3{Enter}", ""},
    };
    const std::string before = ledger_file_bytes('S');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        Workstation& w = ws;
        // The count runs on from one case to the next, so each case is measured against its own
        // starting value.
        const int bells = w.screen.bells();
        run_to(c.keys);
        EXPECT_EQ(w.screen.bells(), bells + 1);
        EXPECT_EQ(w.screen.cursor_row(), 6);
        EXPECT_EQ(w.screen.cursor_column(), 13);
        if (!c.message.empty()) {
            EXPECT_EQ(w.screen.text(6, 26, static_cast<int>(c.message.size())), c.message);
        }
        EXPECT_EQ(list_row(w, 7), "");
    }
    // Reads the screen left by the last case in the table, the free account 3. Add new cases above
    // that one, or this check looks at the wrong answer.
    EXPECT_EQ(ws.screen.text(6, 21, 6), "UNUSED") << "the free account's name is shown";
    EXPECT_EQ(ledger_file_bytes('S'), before);
}

TEST_F(Enquiry, ELeavesForTheLedgerMenu) {
    accounts('S');
    start('S');
    // Here the program ends by itself and returns the name of the next one, so the test calls run
    // directly instead of run_to, which expects the keys to run out.
    ws.type("7{Enter} E{Enter}");
    EXPECT_EQ(ws.run("account_enquiry"), "LDGMAIN");
}

// --- the text entry ------------------------------------------------------------

TEST_F(Enquiry, TAtAPauseReplacesTheAccountsTextAndNothingElse) {
    accounts('S');
    AccountExtension extension = AccountExtension::free();
    extension.telex = fixed_text("TELEX 12345", 20);
    extension.contact = fixed_text("MRS J SMITH", 25);
    extension.post_code_tail = "9ZZ";
    extension.head_office = 4;
    // Fields the enquiry has no need to change are filled with recognisable text, so that a
    // rewrite which lost one of them would show in the comparison of the whole record.
    extension.filler = fixed_text("KEPT AS IT WAS", AccountExtension::kFillerWidth);
    company.account('S', 7).extension(extension);
    start('S', "30=Y");
    const Record before = raw_record(ws, "CUSTEXT", 7);
    run_to("7{Enter}T");
    EXPECT_EQ(list_row(ws, 9).substr(0, 21), "Contact : MRS J SMITH");
    EXPECT_EQ(ws.screen.text(24, 20, 28), "Enter New Text : TELEX 12345");
    // The prompt "Enter New Text : " is 17 characters from column 20, so the cursor waits on the
    // first character of the old text, at column 37.
    EXPECT_EQ(ws.screen.cursor_column(), 37);

    // The enquiry is called directly with this FileAccess, because the trace sees only the
    // requests made through the object it is attached to. It must be attached before the run.
    FileAccess files(ws.drives);
    LockTrace trace(files);
    // Once the text is entered the program goes straight back to the account prompt: E follows
    // without a key for another pause.
    ws.type("7{Enter}TCALL AFTER 3PM{Enter}E{Enter}");
    EXPECT_EQ(account_enquiry(ws.station, files), "LDGMAIN");
    std::string requests;
    for (const LockRequest& r : trace.requests())
        requests += r.operation + std::to_string(r.file_number) + ":" + std::to_string(r.first) + " ";
    EXPECT_EQ(requests, "LR4:7 UR4:7 ") << "the extension record's lock around the write, and no other";
    Record expected = before;
    // The expected record is the old one with just the 20 characters of the telex field replaced,
    // padded with blanks, so a change to any other byte fails the comparison.
    put_text(expected, AccountExtension::kTelex, fixed_text("CALL AFTER 3PM", 20));
    EXPECT_EQ(raw_record(ws, "CUSTEXT", 7), expected);
}

TEST_F(Enquiry, EnterAtTheTextLeavesTheRecordUntouched) {
    accounts('S');
    start('S', "30=Y");
    const std::string before = ledger_file_bytes('S');
    FileAccess files(ws.drives);
    LockTrace trace(files);
    ws.type("7{Enter}T{Enter}E{Enter}");
    EXPECT_EQ(account_enquiry(ws.station, files), "LDGMAIN");
    EXPECT_EQ(ledger_file_bytes('S'), before);
    // Nothing is locked either: an empty answer goes back to the prompt before any lock on the
    // record is requested.
    EXPECT_TRUE(trace.requests().empty());
}

TEST_F(Enquiry, WithoutExtensionFilesTIsAnyKey) {
    accounts('S');
    items('S', 13);
    start('S');
    // Without the setting 30=Y the T only answers the pause, so the list moves on to its
    // thirteenth item.
    run_to("7{Enter}T");
    EXPECT_EQ(ws.screen.text(11, 21, 3), "R13");
    EXPECT_FALSE(output_contains(ws, "Enter New Text"));
}

// --- damaged chains ------------------------------------------------------------

TEST_F(Enquiry, ADamagedChainShowsEachItemOnceNamesTheRecordAndReturnsToThePrompt) {
    // Items and records differ by one: record 27 is item 26, and its link to record 3 leads back
    // to item 2, shown two screens earlier. A repeat therefore has to be noticed across screens,
    // not just within one.
    const struct Case {
        std::string_view story;
        int items;
        long record;   // whose next link is spoilt
        int next;
        int message_row;
    } cases[] = {
        {"a loop back to the first item", 5, 6, 2, 16},
        {"a link past the end of the file", 5, 4, 999, 14},
        {"a loop after two screens of items", 26, 27, 3, 13},
        {"an item that links to itself", 3, 3, 3, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        // Each case has its own workstation, so the output searched below holds nothing from the
        // case before.
        Workstation w;
        Company books(w, 200, 200);
        books.account('S', 7, "SEVENTH LTD");
        for (int n = 1; n <= c.items; ++n) books.account('S', 7).transaction(item("R" + std::to_string(n), n));
        change_transaction(w, 'S', c.record, [&](LedgerTransaction& t) { t.next = c.next; });
        books.start('S');
        // A key for each pause of the list, then E at the prompt.
        w.type("7{Enter}" + std::string(static_cast<std::size_t>(c.items / 12 + 1), ' ') + "E{Enter}");
        EXPECT_EQ(w.run("account_enquiry"), "LDGMAIN");
        const std::string message = "TRANSACTION CHAIN DAMAGED AT RECORD " + std::to_string(c.record);
        EXPECT_TRUE(output_contains(w, message));
        // No key may be left over, which shows that the list paused exactly as often as expected.
        EXPECT_EQ(w.terminal.keys_left(), 0u);
        // Each item once, the first and the damaged record's (item n is record n + 1).
        const std::string output = w.terminal.output();
        // The blank after the number keeps "R1 " from matching R10 or R12. Searching everything
        // sent, not the final screen, also finds a repeat that a later screen has covered.
        for (const std::string& reference : {std::string("R1 "), "R" + std::to_string(c.record - 1) + " "}) {
            std::size_t seen = 0;
            for (std::size_t at = output.find(reference); at != std::string::npos; at = output.find(reference, at + 1))
                ++seen;
            EXPECT_EQ(seen, 1u) << reference;
        }
    }
}

TEST_F(Enquiry, TheFirstScreenIsShownBeforeTheRestOfTheChainIsRead) {
    accounts('S');
    items('S', 20);
    // Item 14 (record 15) links past the end: nothing before it may notice.
    change_transaction(ws, 'S', 15, [](LedgerTransaction& t) { t.next = 999; });
    start('S');
    run_to("7{Enter}");
    EXPECT_EQ(ws.screen.text(22, 21, 3), "R12");
    EXPECT_FALSE(output_contains(ws, "DAMAGED"));
    // Only the key at the pause makes the program read on. Items 13 and 14 take rows 11 and 12,
    // and the broken link after item 14 is reported on row 13.
    run_to("7{Enter} ");
    EXPECT_EQ(ws.screen.text(12, 21, 3), "R14");
    EXPECT_EQ(list_row(ws, 13), "TRANSACTION CHAIN DAMAGED AT RECORD 15");
}

TEST_F(Enquiry, TheDamageMessageStandsBelowTheLastItemAboveTheRule) {
    accounts('S');
    items('S', 3);
    // Record 4 is the third and last item; its link now leads back to the first, which must not be
    // listed again.
    change_transaction(ws, 'S', 4, [](LedgerTransaction& t) { t.next = 2; });
    start('S');
    run_to("7{Enter}");
    EXPECT_EQ(ws.screen.text(13, 21, 2), "R3");
    EXPECT_EQ(list_row(ws, 14), "TRANSACTION CHAIN DAMAGED AT RECORD 4");
    EXPECT_TRUE(ws.screen.reverse(14, 1));
    EXPECT_EQ(list_row(ws, 15), std::string(79, '='));
    EXPECT_EQ(ws.screen.text(24, 28, 25), kPause);
    // The damage rings once, and the list still ends in the ordinary way, with its rule and its
    // pause.
    EXPECT_EQ(ws.screen.bells(), 1);
    run_to("7{Enter} ");
    EXPECT_EQ(ws.screen.text(6, 1, 12), "ACCOUNT NO. ");
}

}  // namespace
}  // namespace daybook::testing
