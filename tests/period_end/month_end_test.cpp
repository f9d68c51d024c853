// Month-end on the test books: the screens and questions, the aged shift
// and balances brought forward, the renumbered items with their links and
// statuses, the header, the work file, PTRAN2 following the new numbering,
// the year end on a balance-forward ledger, refusals that write nothing,
// and the next ledger entry after it all.
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/run_time_error.h"
#include "store/company_check.h"
#include "tests/period_end/period_end_books.h"
#include "tests/support/company.h"
#include "tests/support/printed_lines.h"

namespace daybook::testing {
namespace {

// A new invoice typed into ledger entry for an account, and the end of the run.
std::string ledger_entry_keys(int account, const char* reference) {
    // The invoice is 115.00 in total with 15.00 of it VAT, and the E at the end closes the run.
    // The year-end test counts on the 115.00 in the running balance it expects, so change the two
    // together.
    return "{Enter}{Enter}" + std::to_string(account) + "{Enter}{Enter}" + reference +
           "{Enter}115.00{Enter}15.00{Enter}{Enter}{Enter}{Enter}E{Enter}";
}

// Checks with EXPECT, so a failed check prints the problems found under the label in `when` and
// the test carries on to its later comparisons.
void expect_company_clean(const Workstation& ws, const std::string& when) {
    const CompanyCheck check = check_company(ws.drives);
    EXPECT_TRUE(check.clean()) << when << "\n" << ::testing::PrintToString(check.lines());
}

class MonthEndTest : public ::testing::Test {
protected:
    Workstation ws;
    // Built on ws, so it must stay declared after it: members are constructed in the order they
    // are declared.
    Company company{ws};
};

// Takes one set of open-item books through a month-end and then one more posting. Header and free
// account are read beforehand, since the later checks compare them with what the month-end leaves
// behind.
TEST_F(MonthEndTest, OpenItemSalesLedgerIsAgedRenumberedAndRelinked) {
    open_item_sales_books(company, ws);
    expect_company_clean(ws, "before");
    const Record free_before = raw_record(ws, "CUSTCTRL", 3);
    const LedgerControl header_before = ledger_header(ws, 'S');

    ws.type(month_end_keys());
    ASSERT_EQ(ws.run("month_end"), "LDGMAIN");

    EXPECT_EQ(ws.screen.row(13), "         Month-End Processing is in progress - this will take a while");
    // The count agrees with accounts 1 to 5, the free account 3 among them, and not with the seven
    // items kept.
    EXPECT_EQ(ws.screen.text(15, 20, 35), "Processed -     5 Remaining -     0");
    EXPECT_EQ(ws.screen.text(16, 10, 29), "Month-End processing complete");
    EXPECT_EQ(ws.screen.text(18, 10, 37), "Press any key to return to the menu. ");

    // The balances: current to one month, one to two, two and three-plus together.
    const AccountBalance able = account_balance(ws, 'S', 1);
    EXPECT_EQ(able.current_month, 0);
    EXPECT_EQ(able.one_month, 100.00);
    EXPECT_EQ(able.two_months, 30.00);
    // The three oldest items kept for this account make up the figure: 10.00 + 20.00 + 25.00 =
    // 55.00.
    EXPECT_EQ(able.three_months_plus, 55.00);
    // The sum of the aged amounts: 100.00 + 30.00 + 55.00 = 185.00. The unallocated -5.00 is held
    // apart from it and comes in only with the account balance, 185.00 - 5.00 = 180.00.
    EXPECT_EQ(able.balance_brought_forward, 185.00);
    EXPECT_EQ(able.unallocated_brought_forward, -5.00);
    EXPECT_EQ(able.account_balance, 180.00);
    // Record 1 of the transaction file is the ledger's header, so items start at record 2. This
    // account's five kept items take records 2 to 6.
    EXPECT_EQ(able.first_transaction, 2);
    EXPECT_EQ(able.last_transaction, 6);
    const AccountBalance baker = account_balance(ws, 'S', 2);
    // 0 in both links stands for an account with no items on its chain.
    EXPECT_EQ(baker.first_transaction, 0);
    EXPECT_EQ(baker.last_transaction, 0);
    const AccountBalance denby = account_balance(ws, 'S', 4);
    EXPECT_EQ(denby.turnover_this_month, 0);
    EXPECT_EQ(denby.turnover_ytd, 500.00) << "no year end asked for";
    EXPECT_EQ(denby.turnover_last_year, 400.00);
    const AccountBalance eden = account_balance(ws, 'S', 5);
    // The invoice less the credit note: 70.00 - 12.00 = 58.00.
    EXPECT_EQ(eden.one_month, 58.00);
    EXPECT_EQ(eden.balance_brought_forward, 58.00);
    EXPECT_EQ(eden.first_transaction, 7);
    EXPECT_EQ(eden.last_transaction, 8);
    EXPECT_EQ(raw_record(ws, "CUSTCTRL", 3), free_before) << "a free account without items is not rewritten";

    // The kept items, consecutive per account in account order.
    const struct {
        long record;
        const char* reference;
        double amount;
        char status;
        // The first item of a chain holds its account number in `previous`, not a record number:
        // INV1 has 1 for account 1, and X1 in record 7 has 5 for account 5, though record 5 is
        // another account's item. A `next` of 0 ends the chain.
        int previous, next;
    } kept[] = {
        {2, "INV1  ", 100.00, ' ', 1, 3}, {3, "INV2  ", 30.00, '4', 2, 4}, {4, "INV4  ", 10.00, ' ', 3, 5},
        {5, "INV5  ", 20.00, '9', 4, 6},  {6, "INV6  ", 25.00, '8', 5, 0}, {7, "X1    ", 70.00, ' ', 5, 8},
        {8, "CN1   ", -12.00, ' ', 7, 0},
    };
    for (const auto& k : kept) {
        SCOPED_TRACE(k.reference);
        const LedgerTransaction t = transaction(ws, 'S', k.record);
        EXPECT_EQ(t.reference, k.reference);
        EXPECT_EQ(t.amount, k.amount);
        EXPECT_EQ(t.paid_or_balance, 0);
        EXPECT_EQ(t.status, k.status);
        EXPECT_EQ(t.previous, k.previous);
        EXPECT_EQ(t.next, k.next);
    }
    // Record 3 is now INV2, and its date has to move with it. The float comparison is still close
    // enough to tell one day from the next at this size.
    EXPECT_FLOAT_EQ(transaction(ws, 'S', 3).date, 870210);
    LedgerControl header = ledger_header(ws, 'S');
    // The header counts itself: one header and seven kept items make 8.
    EXPECT_EQ(header.last_record_used, 8);
    EXPECT_EQ(record_count(ws, "STRAN"), 8) << "nothing is left past the last record";
    // The record count is the one field meant to change. With the old count put back, comparing
    // the encoded records covers all the other fields at once.
    header.last_record_used = header_before.last_record_used;
    EXPECT_EQ(header.encode(), header_before.encode()) << "the rest of record 1 as it was";
    EXPECT_FALSE(ws.folder.exists("TRAN.WRK")) << "configuration character 34 is Y";
    expect_company_clean(ws, "after");

    // The next entry appends after the new last record and links to the account's last item.
    ws.printer = CapturedPrinter();
    ws.type(ledger_entry_keys(1, "NEXT"));
    ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");
    EXPECT_EQ(ledger_header(ws, 'S').last_record_used, 9);
    // Records 7 and 8 belong to account 5, so account 1's chain now jumps from 6 to 9. Items stand
    // next to each other only straight after a month-end; later postings are joined by their links
    // alone.
    EXPECT_EQ(transaction(ws, 'S', 6).next, 9);
    EXPECT_EQ(transaction(ws, 'S', 9).previous, 6);
    EXPECT_EQ(transaction(ws, 'S', 9).reference, "NEXT  ");
    EXPECT_EQ(account_balance(ws, 'S', 1).last_transaction, 9);
    EXPECT_EQ(transaction(ws, 'S', 7).previous, 5) << "account 5's chain untouched";
    expect_company_clean(ws, "after the next entry");
}

// Only the name record is made free here; the account record still leads to an item. The month-end
// must age and renumber such an account, unlike the free account without items in the test above,
// whose record stays untouched.
TEST_F(MonthEndTest, AFreeAccountWithItemsIsProcessedNormally) {
    company.start('S');
    company.customer(1, "ABLE ENGINEERING LTD").invoice("INV1", 40.00, 870301);
    write_raw_record(ws, "CUSTNA", 1, AccountName::free().encode());
    ws.type(month_end_keys());
    ASSERT_EQ(ws.run("month_end"), "LDGMAIN");
    const AccountBalance after = account_balance(ws, 'S', 1);
    EXPECT_EQ(after.one_month, 40.00);
    EXPECT_EQ(after.balance_brought_forward, 40.00);
    EXPECT_EQ(after.first_transaction, 2);
    EXPECT_EQ(transaction(ws, 'S', 2).previous, 1);
}

TEST_F(MonthEndTest, WorkFileStaysWhenCharacter34IsNot_Y) {
    open_item_sales_books(company, ws);
    // The setting is changed after the books are made, and the company started again with it
    // before the month-end runs.
    company.settings("34=N").start('S');
    ws.type(month_end_keys());
    ASSERT_EQ(ws.run("month_end"), "LDGMAIN");
    ASSERT_TRUE(ws.folder.exists("TRAN.WRK"));
    EXPECT_EQ(ws.folder.read("TRAN.WRK"), ws.folder.read("STRAN")) << "the work file holds the new transaction file";
}

TEST_F(MonthEndTest, PurchaseLedgerPtran2FollowsTheNewNumbering) {
    purchase_books_with_ptran2(company, ws);
    const Record ptran2_head = raw_record(ws, "PTRAN2", 1);
    ws.type(month_end_keys());
    ASSERT_EQ(ws.run("month_end"), "LDGMAIN");

    // The header and the two items kept, P1 and P3.
    EXPECT_EQ(ledger_header(ws, 'P').last_record_used, 3);
    const LedgerTransaction p1 = transaction(ws, 'P', 2), p3 = transaction(ws, 'P', 3);
    EXPECT_EQ(p1.reference, "P1    ");
    EXPECT_EQ(p1.amount, -100.00);
    EXPECT_EQ(p3.reference, "P3    ");
    EXPECT_EQ(p3.amount, -50.00);
    EXPECT_EQ(p3.status, '4');
    EXPECT_EQ(p1.previous, 1);
    EXPECT_EQ(p1.next, 3);
    EXPECT_EQ(p3.previous, 2);

    EXPECT_EQ(raw_record(ws, "PTRAN2", 1), ptran2_head) << "record 1 kept as it was";
    // A PTRAN2 record belongs to the transaction with the same record number. P1 is in record 2
    // and P3 in record 3, so their texts LN00001 and LN00003 must stand there too, each padded to
    // 32 characters (7 + 25).
    EXPECT_EQ(raw_record(ws, "PTRAN2", 2), "LN00001" + std::string(25, ' '));
    EXPECT_EQ(raw_record(ws, "PTRAN2", 3), "LN00003" + std::string(25, ' '));
    EXPECT_EQ(record_count(ws, "PTRAN2"), 3);
    EXPECT_FALSE(ws.folder.exists("PTRAN2.WRK"));
    const AccountBalance west = account_balance(ws, 'P', 2);
    EXPECT_EQ(west.first_transaction, 0);
    expect_company_clean(ws, "after");
}

TEST_F(MonthEndTest, YearEndOnABalanceForwardLedger) {
    company.settings("2=B").start('S');
    company.customer(1, "ABLE ENGINEERING LTD").invoice("INV1", 100.00, 870301).invoice("INV2", 50.00, 870220);
    company.customer(2, "BAKER & SONS").invoice("INV3", 20.00, 870101);
    set_aged(ws, 'S', 1, 100.00, 50.00, 0, 0);
    set_aged(ws, 'S', 2, 0, 0, 20.00, 0);
    for (int account : {1, 2}) {
        AccountBalance b = account_balance(ws, 'S', account);
        // Each account gets its own figure, 1000.00 and 2000.00, so a mix-up between accounts
        // would show. The 1.00 for last year and 99.00 for this month are there to be overwritten
        // and cleared.
        b.turnover_ytd = 1000.00 * account;
        b.turnover_last_year = 1.00;
        b.turnover_this_month = 99.00;
        write_raw_record(ws, "CUSTCTRL", account, b.encode());
    }
    // The total of the aged amounts set above: 100.00 + 50.00 + 20.00 = 170.00.
    set_nominal_balance(ws, "SDBSUMM", 24, 170.00);

    ws.type(month_end_keys(true));
    ASSERT_EQ(ws.run("month_end"), "LDGMAIN");
    EXPECT_EQ(ws.screen.text(11, 10, 38), "DON'T FORGET TO ZEROISE SUMMARY TOTALS");
    EXPECT_EQ(ws.screen.text(12, 10, 50), "Is it OK to continue Month-End & YEAR-END (Y/N) ? ");
    // The question starts in column 10, which puts the "&" in column 41, where the words added for
    // a year end begin.
    EXPECT_TRUE(ws.screen.reverse(12, 41));
    EXPECT_EQ(ws.screen.text(14, 10, 20), "Month-End & YEAR-END");
    EXPECT_EQ(ws.screen.bells(), 2) << "the reminder and the end";

    const AccountBalance able = account_balance(ws, 'S', 1), baker = account_balance(ws, 'S', 2);
    EXPECT_EQ(able.first_transaction, 0);
    EXPECT_EQ(able.last_transaction, 0);
    EXPECT_EQ(baker.first_transaction, 0);
    EXPECT_EQ(able.balance_brought_forward, 150.00);
    // This year's turnover replaces the old 1.00 and then starts again from 0.
    EXPECT_EQ(able.turnover_last_year, 1000.00);
    EXPECT_EQ(able.turnover_ytd, 0);
    EXPECT_EQ(able.turnover_this_month, 0);
    EXPECT_EQ(baker.turnover_last_year, 2000.00);
    EXPECT_EQ(baker.three_months_plus, 20.00);
    // Only the header is left: on a balance-forward ledger the items go and the account keeps just
    // its balances.
    EXPECT_EQ(ledger_header(ws, 'S').last_record_used, 1);
    EXPECT_EQ(record_count(ws, "STRAN"), 1) << "every item gone";
    expect_company_clean(ws, "after");

    // The next posting's running balance starts from the balance brought forward.
    ws.type(ledger_entry_keys(1, "NEXT"));
    ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");
    const LedgerTransaction next = transaction(ws, 'S', 2);
    EXPECT_EQ(next.reference, "NEXT  ");
    // Ledger entry puts 0 here for an account without items, whereas the month-end's renumbering
    // puts the account number in a chain's first item.
    EXPECT_EQ(next.previous, 0);
    // 150.00 brought forward and the new 115.00 make 265.00.
    EXPECT_EQ(next.paid_or_balance, 265.00);
    expect_company_clean(ws, "after the next entry");
}

TEST_F(MonthEndTest, IntegratedYearEndRemindsOfTheNominalYearEnd) {
    company.settings("3=I 33=N").start('S');
    // The N at the last question stops the run before any processing, so no customers or items are
    // needed to see the reminder.
    ws.type("Y{Enter}YEAREND{Enter}N{Enter}{Enter}");
    ASSERT_EQ(ws.run("month_end"), "LDGMAIN");
    EXPECT_EQ(ws.screen.text(11, 10, 51), "DON'T FORGET TO PERFORM NOMINAL YEAR-END PROCESSING");
    EXPECT_FALSE(output_contains(ws, "Nominal ledger print-outs")) << "recommended on a stand-alone system only";
    EXPECT_FALSE(output_contains(ws, "SHUT-DOWN")) << "single user: no warning to other users";
}

TEST_F(MonthEndTest, FirstScreenAndTheMultiUserWarning) {
    company.settings("33=Y").start('S');
    // Answering N to the first question leaves that screen standing, so its text can still be read
    // once the run is over.
    ws.type("N{Enter}{Enter}");
    ASSERT_EQ(ws.run("month_end"), "LDGMAIN");
    EXPECT_EQ(ws.screen.text(10, 10, 54), "It is strongly recommended that statements are printed");
    EXPECT_EQ(ws.screen.text(11, 10, 28), "before Month-End processing.");
    EXPECT_EQ(ws.screen.text(12, 10, 47), "Nominal ledger print-outs are also recommended.");
    EXPECT_EQ(ws.screen.text(14, 10, 44), "Is it OK to continue with Month-End (Y/N) ? ");
    // The std::string in the middle is needed because two literals cannot be added together. The
    // 43 counts screen columns, not bytes, as each line-drawing character takes several bytes in
    // UTF-8.
    EXPECT_EQ(ws.screen.text(16, 20, 43), "┌" + std::string() + "─────────────────────────────────────────┐");
    EXPECT_EQ(ws.screen.text(17, 38, 7), "WARNING");
    EXPECT_EQ(ws.screen.text(19, 24, 35), "ALL OTHER USERS MUST NOW  SHUT-DOWN");
    EXPECT_EQ(ws.screen.text(21, 24, 35), "OTHER SCREENS DATA MAY BE CORRUPTED");
    EXPECT_EQ(ws.screen.text(22, 20, 1), "└");
    EXPECT_TRUE(ws.screen.reverse(19, 24));
}

struct Refusal {
    const char* what;
    const char* keys;   // ending with the refused answer
    int row, column;    // where the field is asked again
    int bells = 1;      // the year-end reminder rings too
};
void PrintTo(const Refusal& r, std::ostream* out) { *out << r.what; }

// Adds the parameter to the plain fixture, so these cases share its workstation and company while
// the TEST_F tests stay without one.
class MonthEndRefusals : public MonthEndTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(MonthEndRefusals, RingTheBellAskAgainAndWriteNothing) {
    open_item_sales_books(company, ws);
    const FolderImage before = ledger_image(ws);
    ws.type(GetParam().keys);
    // The keys stop at the refused answer. The program asks again, finds no input and throws
    // InputEnded, which leaves the screen and cursor at the repeated question for the checks
    // below.
    EXPECT_THROW(ws.run("month_end"), InputEnded);
    EXPECT_EQ(ws.screen.bells(), GetParam().bells);
    EXPECT_EQ(ws.screen.cursor_row(), GetParam().row);
    EXPECT_EQ(ws.screen.cursor_column(), GetParam().column);
    EXPECT_EQ(differing_files(before, ledger_image(ws)), "");
}

// The column is where the answer is typed, just past the question: a question of 44 characters
// from column 10 gives 54, and the year-end one of 50 characters gives 60. The last case expects
// two bells, one for the reminder and one for the refusal.
INSTANTIATE_TEST_SUITE_P(MonthEnd, MonthEndRefusals,
                         ::testing::Values(Refusal{"first answer X", "X{Enter}", 14, 54},
                                           Refusal{"first answer empty", "{Enter}", 14, 54},
                                           Refusal{"first answer lower case y", "y{Enter}", 14, 54},
                                           Refusal{"year-end word misspelt", "Y{Enter}YEAR{Enter}", 10, 66},
                                           Refusal{"year-end word lower case", "Y{Enter}yearend{Enter}", 10, 66},
                                           Refusal{"last answer X", "Y{Enter}{Enter}X{Enter}", 11, 50},
                                           Refusal{"last answer after YEAREND", "Y{Enter}YEAREND{Enter}Q{Enter}",
                                                   12, 60, 2}),
                         [](const auto& info) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores: "first
                             // answer X" becomes first_answer_X. Descriptions must still differ
                             // after this change, since names in a suite have to be unique.
                             for (char c : std::string(info.param.what)) name += std::isalnum(c) ? c : '_';
                             return name;
                         });

// "PLEASE WAIT" stands in reverse video on row 18 while the new file is
// taken in, and is gone before the exit's text takes the row.
TEST_F(MonthEndTest, PleaseWaitIsTakenOffBeforeTheExitIsShown) {
    open_item_sales_books(company, ws);
    ws.type(month_end_keys());
    ASSERT_EQ(ws.run("month_end"), "LDGMAIN");
    const std::string& output = ws.terminal.output();
    const std::size_t exit_text = output.find("Press any key to return to the menu.");
    ASSERT_NE(exit_text, std::string::npos);
    // This also fails if the text was never shown, since npos is larger than any position.
    ASSERT_LT(output.find("PLEASE WAIT"), exit_text);
    EmulatedScreen before_exit;
    // Replays the output only up to the exit's text, giving the screen as it stood just before.
    // The final screen could not show this, because the exit's text overwrites the same row.
    before_exit.feed(cp437_to_utf8(output.substr(0, exit_text)));
    EXPECT_EQ(before_exit.text(16, 10, 29), "Month-End processing complete");
    EXPECT_EQ(before_exit.text(18, 34, 11), std::string(11, ' '));
    for (int column = 1; column <= 80; ++column) {
        // Blank text is not enough: spaces left in reverse video would still show as a bar, so the
        // whole row is checked on both screens.
        EXPECT_FALSE(before_exit.reverse(18, column)) << column;
        EXPECT_FALSE(ws.screen.reverse(18, column)) << column;
    }
}

TEST_F(MonthEndTest, NoAtEitherQuestionLeavesEveryFileAsItWas) {
    open_item_sales_books(company, ws);
    const FolderImage before = ledger_image(ws);
    // N at the first question, then at the last one without and with a year end. The final {Enter}
    // in each is the key that returns to the menu. All three run on the same books, so each must
    // leave them as the next expects.
    for (const char* keys : {"N{Enter}{Enter}", "Y{Enter}{Enter}N{Enter}{Enter}", "Y{Enter}YEAREND{Enter}N{Enter}{Enter}"}) {
        SCOPED_TRACE(keys);
        ws.type(keys);
        ASSERT_EQ(ws.run("month_end"), "LDGMAIN");
        EXPECT_EQ(ws.terminal.keys_left(), 0u);
        EXPECT_EQ(ws.screen.text(18, 10, 37), "Press any key to return to the menu. ");
        EXPECT_EQ(differing_files(before, ledger_image(ws)), "");
        // Checked by itself because ledger_image leaves the work files out.
        EXPECT_FALSE(ws.folder.exists("TRAN.WRK"));
    }
}

}  // namespace
}  // namespace daybook::testing
