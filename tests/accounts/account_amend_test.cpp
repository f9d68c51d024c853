// Amending accounts: the account screen filled from the records, Enter to
// keep a value, and only the descriptive fields rewritten.
#include <gtest/gtest.h>

#include "accounts/account_amend.h"
#include "core/text.h"
#include "platform/run_time_error.h"
#include "store/file_access.h"
#include "tests/support/company.h"
#include "tests/support/lock_trace.h"

namespace daybook {
namespace {

using testing::Workstation;

// Gives the figures differing nonzero values, so that one cleared or moved by an amendment shows
// when the record is compared. The credit limit is left to the caller because its sign depends on
// the ledger: 300 for a customer is stored as -300 for a supplier.
AccountBalance trading_balance(double credit_limit) {
    AccountBalance b = AccountBalance::free(870201);
    b.first_transaction = 5;
    b.last_transaction = 9;
    b.balance_brought_forward = 10;
    b.current_month = 20.5;
    b.one_month = 1;
    b.turnover_ytd = 99.99;
    b.turnover_last_year = 1234.56;
    b.unallocated_cash = 3;
    b.account_balance = 44;
    b.turnover_this_month = 7.25;
    b.credit_limit = credit_limit;
    b.terms_code = "B    ";
    b.category = "X";
    return b;
}

// A test sets up its accounts first, usually through live, and then types a script of keys at
// LDG12. Accounts 1 and 3 are in use and 2 is left as a gap; account 3 is the one amended.
class AmendAccount : public ::testing::Test {
protected:
    void SetUp() override {
        DiscountTable table = DiscountTable::created();
        table.set_rate_percent(2, 2.5);
        // The rate setter counts terms codes from 1 but this array counts from 0, so both lines
        // fill the row of code B: 2.5 per cent for 30 days.
        table.settlement_days[1] = 30;
        company.discount_table(table);
    }
    // Remembers the ledger as well, since balance_bytes picks its file by it.
    void live(char ledger, double credit_limit, std::string_view settings = "") {
        ledger_ = ledger;
        company.account(ledger, 1, "FIRST LTD");
        company.account(ledger, 3, "OLD NAME LTD").balance(trading_balance(credit_limit));
        company.settings(settings).start(ledger);
    }
    // The added E leaves the program from the account number prompt, so the keys passed in must
    // already have finished the amendment with E or C. Keys left over mean the program ended
    // sooner than the script expected.
    std::string run(std::string_view keys) {
        ws.type(keys);
        ws.type("E{Enter}");
        std::string next = ws.run("LDG12");
        EXPECT_EQ(ws.terminal.keys_left(), 0u);
        return next;
    }
    // Gives no key to leave with: the program runs out of input at its next prompt and throws, and
    // the screen stays as it stood there for the test to read.
    void run_to(std::string_view keys) {
        ws.type(keys);
        EXPECT_THROW(ws.run("LDG12"), InputEnded);
    }
    Record balance_bytes() {
        return testing::raw_record(ws, ledger_ == 'S' ? "CUSTCTRL" : "SUPPCTRL", 3);
    }

    // Declared before the company, which is built on it; members are constructed in this order.
    Workstation ws;
    testing::Company company{ws, 200, 200};
    char ledger_ = 'S';
};

TEST_F(AmendAccount, ChangesTheDetailsAndLeavesBalancesTurnoverAndLinksAsTheyWere) {
    live('S', 300);
    const Record before = balance_bytes();
    const Record header_before = testing::raw_record(ws, "STRAN", 1);
    EXPECT_EQ(run("3{Enter}1{Enter}NEW NAME LTD{Enter}7{Enter}750.00{Enter}9{Enter}Y{Enter}E{Enter}"), "LDG10");

    const AccountName name = testing::account_name(ws, 'S', 3);
    EXPECT_EQ(name.account_name, "NEW NAME LTD                  ");
    EXPECT_EQ(name.address_line_1, "1 MARKET PLACE           ") << "kept";
    EXPECT_EQ(name.post_code, "AB1 2CD");
    const AccountBalance after = testing::account_balance(ws, 'S', 3);
    EXPECT_EQ(after.credit_limit, 750);
    EXPECT_EQ(after.category, "Y");
    EXPECT_EQ(after.terms_code, "B    ");

    // The expected record starts from the stored bytes, and only the eight bytes of the limit and
    // the one of the category are replaced. Comparing with a wholly encoded record could hide a
    // change to bytes that encoding itself alters.
    Record expected = before;
    AccountBalance changed = AccountBalance::decode(before);
    changed.credit_limit = 750;
    changed.category = "Y";
    const Record rewritten = changed.encode();
    expected.replace(AccountBalance::kCreditLimitOffset, 8, rewritten, AccountBalance::kCreditLimitOffset, 8);
    expected.replace(AccountBalance::kCategoryOffset, 1, "Y");
    EXPECT_EQ(balance_bytes(), expected) << "every other byte of the balance record is as it was";
    EXPECT_EQ(testing::raw_record(ws, "STRAN", 1), header_before);
}

TEST_F(AmendAccount, ACategoryIsOneCapitalLetterAndEnterKeepsTheOneStored) {
    live('S', 300);
    const Record before = balance_bytes();
    run_to("3{Enter}9{Enter}x{Enter}7{Enter}{Enter}");
    // One bell for the small x and one for the 7; the Enter that follows is accepted silently.
    EXPECT_EQ(ws.screen.bells(), 2);
    EXPECT_EQ(ws.screen.text(19, 20, 1), "X") << "shown again once Enter kept it";
    EXPECT_EQ(run("3{Enter}9{Enter}x{Enter}{Enter}E{Enter}"), "LDG10");
    // Filing with nothing changed must give back the same bytes, refused entries included.
    EXPECT_EQ(balance_bytes(), before);
}

TEST_F(AmendAccount, ShowsTheAccountsValuesOnTheAccountScreen) {
    live('S', 300);
    run_to("3{Enter}");
    EXPECT_EQ(ws.screen.text(6, 18, 40), "AMEND CUSTOMER DETAILS FOR ACCOUNT NO. 3");
    EXPECT_EQ(ws.screen.text(9, 20, 12), "OLD NAME LTD");
    EXPECT_EQ(ws.screen.text(11, 20, 14), "1 MARKET PLACE");
    EXPECT_EQ(ws.screen.text(14, 20, 7), "AB1 2CD");
    EXPECT_EQ(ws.screen.text(17, 3, 21), "7.  CR. LIMIT        ");
    EXPECT_EQ(ws.screen.text(17, 20, 10), "    300.00");
    EXPECT_EQ(ws.screen.text(18, 20, 46), "B         2.5 % DISCOUNT FOR 30 DAY SETTLEMENT");
    EXPECT_EQ(ws.screen.text(19, 20, 1), "X");
    EXPECT_EQ(ws.screen.text(21, 35, 2), "__");
}

// A supplier's -300 is shown as 300.00, so keeping it must not store the shown figure with its
// sign lost. Each ledger gets its own workstation, and the second script starts again from the
// account number.
TEST_F(AmendAccount, EnterAtTheCreditLimitKeepsItForCustomersAndSuppliersAlike) {
    for (const auto& [ledger, stored] : {std::pair{'S', 300.0}, std::pair{'P', -300.0}}) {
        Workstation fresh;
        testing::Company fresh_company(fresh, 20, 20);
        fresh_company.account(ledger, 3, "KEPT LTD").balance(trading_balance(stored));
        fresh_company.start(ledger);
        fresh.type("3{Enter}7{Enter}{Enter}");
        EXPECT_THROW(fresh.run("LDG12"), InputEnded);
        EXPECT_EQ(fresh.screen.text(17, 20, 10), "    300.00") << ledger;
        fresh.type("3{Enter}7{Enter}{Enter}E{Enter}E{Enter}");
        EXPECT_EQ(fresh.run("LDG12"), "LDG10");
        EXPECT_EQ(testing::account_balance(fresh, ledger, 3).credit_limit, stored) << ledger;
    }
}

TEST_F(AmendAccount, ASuppliersNewCreditLimitIsStoredNegated) {
    live('P', -300);
    run("3{Enter}7{Enter}500.00{Enter}E{Enter}");
    EXPECT_EQ(testing::account_balance(ws, 'P', 3).credit_limit, -500);
}

TEST_F(AmendAccount, ATermsCodeGoneFromTheTableShowsInvalidAndIsKept) {
    company.customer(3, "OLD TERMS LTD").balance([] {
        AccountBalance b = AccountBalance::free(870201);
        b.terms_code = "Z    ";
        return b;
    }());
    company.start('S');
    run_to("3{Enter}");
    EXPECT_EQ(ws.screen.text(18, 20, 15), "Z      INVALID ");
    EXPECT_TRUE(ws.screen.reverse(18, 27));
    EXPECT_FALSE(ws.screen.reverse(18, 20));

    run("3{Enter}8{Enter}{Enter}E{Enter}");
    EXPECT_EQ(testing::account_balance(ws, 'S', 3).terms_code, "Z    ");
}

TEST_F(AmendAccount, RefusesNumbersOutsideTheFileOrNotInUse) {
    live('S', 300);
    struct Case {
        std::string typed;
        std::string message;
    };
    // With 200 accounts allowed and 3 the highest in use, 201 is past the file and 5 is past the
    // accounts in use. The number just after the highest, 4, gets the same message as the gap at
    // 2.
    const Case cases[] = {
        {"201", "THE NUMBER OF ACCOUNTS REQUESTED WHEN THE FILE WAS SET UP WAS 200"},
        {"5", " ACCOUNT NO. CURRENTLY IN USE IS 3"},
        {"4", "REQUESTED ACCOUNT NO. IS NOT IN USE"},
        {"2", "REQUESTED ACCOUNT NO. IS NOT IN USE"},
    };
    for (const Case& c : cases) {
        // The bell count runs on from one run to the next on this workstation, so each case
        // measures the difference.
        const int bells = ws.screen.bells();
        run_to(c.typed + "{Enter}");
        EXPECT_EQ(ws.screen.row(13), c.message) << c.typed;
        EXPECT_EQ(ws.screen.bells() - bells, 1) << c.typed;
        EXPECT_EQ(ws.screen.text(10, 32, 16), "ACCOUNT NO? ____") << "asked again";
    }
    const int bells = ws.screen.bells();
    run_to("0{Enter}X{Enter}");
    EXPECT_EQ(ws.screen.bells() - bells, 2);
}

TEST_F(AmendAccount, CancelLeavesTheRecordsAsTheyWere) {
    live('S', 300);
    const std::string before = ws.folder.read("CUSTNA") + ws.folder.read("CUSTCTRL");
    // One change falls in each file, the name in CUSTNA and the limit in CUSTCTRL, so a cancel
    // that still wrote either would be caught.
    run("3{Enter}1{Enter}CHANGED LTD{Enter}7{Enter}10{Enter}C{Enter}");
    EXPECT_EQ(ws.folder.read("CUSTNA") + ws.folder.read("CUSTCTRL"), before);
}

TEST_F(AmendAccount, ExtensionDetailsAreShownAndRewrittenWithTheFillerBlank) {
    live('S', 300, "30=Y");
    AccountExtension e = AccountExtension::free();
    e.telex = fixed_text("TX 999", 20);
    e.contact = fixed_text("J SMITH", 25);
    e.post_code_tail = "9XY";
    e.head_office = 1;
    // Marked with a letter so that the blanking of the filler can be told from its being carried
    // over.
    e.filler = std::string(78, 'Q');
    company.account('S', 3).extension(e);
    run_to("3{Enter}");
    // The post code is joined from two records: seven characters from the name record and the
    // three of the tail from the extension.
    EXPECT_EQ(ws.screen.text(14, 20, 10), "AB1 2CD9XY");
    EXPECT_EQ(ws.screen.text(16, 54, 7), "J SMITH");
    EXPECT_EQ(ws.screen.text(17, 58, 4), "   1");

    FileAccess files(ws.drives);
    // The trace watches this FileAccess, so the program is called directly with it instead of
    // through ws.run.
    testing::LockTrace trace(files);
    ws.type("3{Enter}11{Enter}A JONES{Enter}E{Enter}E{Enter}");
    EXPECT_EQ(account_amend(ws.station, files), "LDG10");
    const AccountExtension after = testing::account_extension(ws, 'S', 3);
    EXPECT_EQ(after.contact, fixed_text("A JONES", 25));
    EXPECT_EQ(after.telex, e.telex);
    EXPECT_EQ(after.post_code_tail, "9XY");
    EXPECT_EQ(after.head_office, 1);
    EXPECT_EQ(after.filler, std::string(78, ' '));
    std::string requests;
    // A request whose first record is 0 is written without a record number, as in LF2; one for
    // record 3 of file 4 becomes LR4:3.
    for (const LockRequest& r : trace.requests())
        requests += r.operation + std::to_string(r.file_number) + (r.first ? ":" + std::to_string(r.first) : "") + " ";
    // File 2 is released before a record is locked. The three records are then all locked before
    // the first is let go, so another terminal can't take one while the rest are still being
    // changed.
    EXPECT_EQ(requests, "LF2 UF2 LR4:3 LR1:3 LR5:3 UR4:3 UR5:3 UR1:3 ");
}

}  // namespace
}  // namespace daybook
