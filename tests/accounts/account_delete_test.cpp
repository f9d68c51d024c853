// Deleting accounts: the refusals while money or transactions remain, the
// free records, and the highest account number lowered past free accounts.
#include <gtest/gtest.h>

#include "accounts/account_delete.h"
#include "platform/run_time_error.h"
#include "store/file_access.h"
#include "tests/support/company.h"
#include "tests/support/lock_trace.h"

namespace daybook {
namespace {

using testing::Workstation;

// Drives the delete program LDG15 with typed keys and checks the refusals, the question asked
// before deleting, and what is left on file. Deleting turns the name and balance records into free
// ones and, when the highest account goes, lowers the highest number in the ledger header to the
// next live account. run adds the E that leaves the number question and expects every key to be
// used; run_to lets the keys run out and leaves the screen to be read.
class DeleteAccount : public ::testing::Test {
protected:
    std::string run(std::string_view keys) {
        ws.type(keys);
        ws.type("E{Enter}");
        std::string next = ws.run("LDG15");
        EXPECT_EQ(ws.terminal.keys_left(), 0u);
        return next;
    }
    void run_to(std::string_view keys) {
        ws.type(keys);
        EXPECT_THROW(ws.run("LDG15"), InputEnded);
    }
    // The names, balances and ledger file joined as one string, so a single comparison shows
    // whether anything was written to any of them.
    std::string account_files() { return ws.folder.read("CUSTNA") + ws.folder.read("CUSTCTRL") + ws.folder.read("STRAN"); }
    int highest() { return testing::ledger_header(ws, 'S').highest_account; }
    Workstation ws;
    testing::Company company{ws, 200, 200};
};

TEST_F(DeleteAccount, DeletingTheHighestLowersItPastFreeAccounts) {
    // Accounts 1 to 7 and 10 are live, with 8 and 9 free. Deleting 10 must therefore bring the
    // highest number down to 7, not merely to 9.
    for (int n = 1; n <= 7; ++n) company.customer(n, "LIVE " + std::to_string(n));
    company.customer(10, "TENTH LTD");
    company.settings("30=Y").start('S');
    AccountExtension e = AccountExtension::free();
    // Filled with C so that the extension can be told from a free one after the deletion.
    e.contact = std::string(25, 'C');
    company.account('S', 10).extension(e);
    const Record header_before = testing::raw_record(ws, "STRAN", 1);

    EXPECT_EQ(run("10{Enter}Y{Enter}"), "LDG10");
    EXPECT_EQ(testing::raw_record(ws, "CUSTNA", 10), AccountName::free().encode());
    // The free balance record carries the date of the run, 870315, not the date the account had
    // before.
    EXPECT_EQ(testing::raw_record(ws, "CUSTCTRL", 10), AccountBalance::free(870315).encode());
    EXPECT_EQ(testing::account_extension(ws, 'S', 10).contact, std::string(25, 'C')) << "the extension is left";
    EXPECT_EQ(highest(), 7);
    Record header_after = testing::raw_record(ws, "STRAN", 1);
    // Puts back the two bytes that were meant to change, so the comparison covers the rest of the
    // header.
    header_after.replace(LedgerControl::kHighestAccountOffset, 2, header_before, LedgerControl::kHighestAccountOffset, 2);
    EXPECT_EQ(header_after, header_before);
    EXPECT_TRUE(testing::output_contains(ws, "THE ACCOUNT IS BEING DELETED"));
    EXPECT_TRUE(testing::output_contains(ws, "THE CUSTOMER ACCOUNT HAS BEEN DELETED"));
    EXPECT_TRUE(testing::output_contains(ws, "FILE INDEXES ARE BEING REORGANISED - THIS MAY TAKE A WHILE"));
}

TEST_F(DeleteAccount, ShowsTheAccountAndAsksBeforeDeleting) {
    company.customer(1, "FIRST LTD");
    company.customer(2, "DOOMED LTD");
    AccountBalance owing = AccountBalance::free(870201);
    owing.current_month = 12;
    company.customer(3, "OWING LTD").balance(owing);
    company.start('S');
    // Account 3 has 12 outstanding and is refused first. Account 2 then passes, which shows that
    // the refusal is wiped before the account is drawn.
    run_to("3{Enter}2{Enter}");
    EXPECT_EQ(ws.screen.row(5), std::string(27, ' ') + "DELETE CUSTOMER DETAILS") << "the question's heading stays";
    EXPECT_FALSE(testing::output_contains(ws, "FOR ACCOUNT NO."));
    EXPECT_EQ(ws.screen.row(15), "") << "the refusal of account 3 is gone";
    EXPECT_EQ(ws.screen.text(8, 11, 10), "DOOMED LTD");
    EXPECT_EQ(ws.screen.text(9, 47, 17), "TOTAL OUTSTANDING");
    EXPECT_EQ(ws.screen.row(18), std::string(80, '-'));
    EXPECT_EQ(ws.screen.text(22, 27, 27), "IS IT OK TO DELETE (Y/N)? _");

    const std::string before = account_files();
    run("2{Enter}N{Enter}");
    EXPECT_EQ(account_files(), before);
    // After N the number is asked for again, and the E on the screen is the one run typed there.
    EXPECT_EQ(ws.screen.text(10, 15, 41), "ENTER THE REQUIRED ACCOUNT NO. (OR 'E') E") << "asked again";
}

TEST_F(DeleteAccount, MoneyOrTransactionsOnTheAccountRefuseTheDeletion) {
    struct Case {
        std::string name;
        std::string settings;
        AccountBalance balance;
        std::string message;
    };
    // Each case starts from a free balance and changes only the field under test, so the refusal
    // can have no other cause.
    auto with = [](auto change) {
        AccountBalance b = AccountBalance::free(870201);
        change(b);
        return b;
    };
    // One penny is enough to refuse. Unallocated cash is tested with the setting 2=O, and -25 is
    // reported without its sign as 25.00.
    const Case cases[] = {
        {"a penny outstanding", "", with([](AccountBalance& b) { b.two_months = 0.01; }),
         "CURRENT BALANCE IS       0.01     ...UNABLE TO DELETE"},
        {"live transactions", "", with([](AccountBalance& b) { b.first_transaction = 5; }),
         "THERE ARE STILL LIVE TRANSACTIONS FOR THIS ACCOUNT - UNABLE TO DELETE"},
        {"unallocated cash, open item", "2=O", with([](AccountBalance& b) { b.unallocated_cash = -25; }),
         "UNALLOCATED CASH PRESENT (     25.00)    ...UNABLE TO DELETE"},
    };
    // A new workstation for each case, because the settings differ and the bell count is expected
    // to be exactly one.
    for (const Case& c : cases) {
        Workstation fresh;
        testing::Company fresh_company(fresh, 20, 20);
        fresh_company.customer(1, "FIRST LTD");
        fresh_company.customer(2, "OWING LTD").balance(c.balance);
        fresh_company.settings(c.settings).start('S');
        const std::string before = fresh.folder.read("CUSTNA") + fresh.folder.read("CUSTCTRL");
        fresh.type("2{Enter}");
        EXPECT_THROW(fresh.run("LDG15"), InputEnded);
        EXPECT_EQ(fresh.screen.row(15), c.message) << c.name;
        EXPECT_EQ(fresh.screen.bells(), 1) << c.name;
        EXPECT_EQ(fresh.folder.read("CUSTNA") + fresh.folder.read("CUSTCTRL"), before) << c.name;
    }
}

TEST_F(DeleteAccount, AmountsThatShowAsNoughtAllowTheDeletion) {
    struct Case {
        std::string name;
        std::string settings;
        AccountBalance balance;
    };
    auto with = [](auto change) {
        AccountBalance b = AccountBalance::free(870201);
        change(b);
        return b;
    };
    // The amounts are judged as they would be shown: 0.004 comes to 0.00. The setting 2=B lets 25
    // of unallocated cash pass, and neither the balance brought forward nor the turnover stands in
    // the way.
    const Case cases[] = {
        {"0.004 outstanding", "", with([](AccountBalance& b) { b.current_month = 0.004; })},
        {"pence that cancel", "", with([](AccountBalance& b) {
             // In doubles 0.1 + 0.2 - 0.3 leaves about 0.00000000000000006, not nought, so a plain
             // test for zero would refuse this account.
             b.current_month = 0.1;
             b.one_month = 0.2;
             b.two_months = -0.3;
         })},
        {"unallocated cash, balance forward", "2=B", with([](AccountBalance& b) { b.unallocated_cash = 25; })},
        {"brought forward and turnover only", "", with([](AccountBalance& b) {
             b.balance_brought_forward = 50;
             b.turnover_ytd = 500;
         })},
    };
    for (const Case& c : cases) {
        Workstation fresh;
        testing::Company fresh_company(fresh, 20, 20);
        fresh_company.customer(1, "FIRST LTD");
        fresh_company.customer(2, "SETTLED LTD").balance(c.balance);
        fresh_company.settings(c.settings).start('S');
        fresh.type("2{Enter}Y{Enter}E{Enter}");
        EXPECT_EQ(fresh.run("LDG15"), "LDG10") << c.name;
        EXPECT_TRUE(is_free_account(testing::account_name(fresh, 'S', 2))) << c.name;
        // Account 2 was the highest, so the header must come down to 1 as well.
        EXPECT_EQ(testing::ledger_header(fresh, 'S').highest_account, 1) << c.name;
    }
}

TEST_F(DeleteAccount, DeletingBelowTheHighestLeavesItAlone) {
    for (int n = 1; n <= 3; ++n) company.customer(n, "LIVE " + std::to_string(n));
    company.start('S');
    FileAccess files(ws.drives);
    testing::LockTrace trace(files);
    ws.type("2{Enter}Y{Enter}E{Enter}");
    EXPECT_EQ(account_delete(ws.station, files), "LDG10");
    EXPECT_TRUE(is_free_account(testing::account_name(ws, 'S', 2)));
    EXPECT_EQ(highest(), 3);
    // The message about file indexes belongs to lowering the highest number, which does not happen
    // while account 3 is live.
    EXPECT_FALSE(testing::output_contains(ws, "REORGANISED"));
    std::string requests;
    for (const LockRequest& r : trace.requests())
        requests += r.operation + std::to_string(r.file_number) + (r.first ? ":" + std::to_string(r.first) : "") + " ";
    // File 2 is locked and released once, before the records. No second lock follows because the
    // header is not rewritten. Both account records are locked before either is released.
    EXPECT_EQ(requests, "LF2 UF2 LR4:2 LR1:2 UR4:2 UR1:2 ");
}

TEST_F(DeleteAccount, DeletingTheLastAccountLeftSaysSoAndLeavesTheHeader) {
    company.customer(1, "ONLY LTD");
    company.start('S');
    // There is no live account below 1 to come down to, so the program reports an empty ledger
    // instead of lowering the number.
    run("1{Enter}Y{Enter}");
    EXPECT_TRUE(testing::output_contains(ws, "NO CUSTOMER RECORDS LEFT"));
    EXPECT_EQ(highest(), 1);   // the header is left as it was
}

TEST_F(DeleteAccount, RefusesNumbersOutsideTheFileOrNotInUse) {
    company.customer(1, "FIRST LTD");
    company.customer(3, "THIRD LTD");
    company.start('S');
    // The file size is checked before the highest in use, so 201 gets the first message and 4 the
    // second. The answer for a free account repeats the number as typed, with its leading nought.
    const std::pair<std::string, std::string> cases[] = {
        {"201", "THE NUMBER OF ACCOUNTS REQUESTED WHEN THE FILE WAS SET UP WAS 200"},
        {"4", "THE LAST ACCOUNT IN CURRENT USE IS 3"},
        {"02", "ACCOUNT NO. 02 IS UNUSED"},
    };
    for (const auto& [typed, message] : cases) {
        const int bells = ws.screen.bells();
        run_to(typed + "{Enter}");
        EXPECT_EQ(ws.screen.row(15), message) << typed;
        EXPECT_EQ(ws.screen.bells() - bells, 1) << typed;
    }
    const int bells = ws.screen.bells();
    // Nought and a letter ring the bell once each.
    run_to("0{Enter}X{Enter}");
    EXPECT_EQ(ws.screen.bells() - bells, 2);
}

}  // namespace
}  // namespace daybook
