// A company made by data set-up with an account count left blank: that
// ledger's account files are empty, as data set-up makes them for no
// accounts, and the books are whole. daybook-check finds them clean and
// month-end runs on them, and on a ledger given its first account beside
// one that has none. An account file cut short of its capacity is still
// damage (month_end_damaged_books_test.cpp).
#include <gtest/gtest.h>

#include <filesystem>

#include "store/account_records.h"
#include "tests/period_end/period_end_books.h"
#include "tests/setup/setup_fixture.h"
#include "tests/support/road_company.h"
#include "tests/support/shell_command.h"
#include "tests/support/workstation.h"

namespace daybook::testing {
namespace {

class LedgerWithoutAccounts : public ::testing::Test {
protected:
    // Data set-up typed through with the two counts as given ("" leaves one
    // blank), beside the shipped posting tables.
    void make_company(const std::string& sales, const std::string& purchases) {
        ws.folder.write("STATUS", installed_status_line() + "\r\n");
        for (const char* table : {"SDBSUMM.TAB", "PDBSUMM.TAB"}) ws.folder.write(table, source_file(std::string("install/") + table));
        ws.type(data_setup_keys("NO ACCOUNTS LTD", sales, purchases));
        ASSERT_EQ(ws.run("data_setup"), "");
        ASSERT_EQ(ws.terminal.keys_left(), 0u);
    }

    // daybook-check on the folder: its exit status and what it printed.
    CommandResult check() const { return run_command(built("daybook-check") + " " + shell_quote(ws.folder.path()) + " 2>&1"); }

    void month_end(char ledger) {
        ws.start_suite(ledger);
        ws.type(month_end_keys());
        ASSERT_EQ(ws.run("month_end"), "LDGMAIN");
        EXPECT_EQ(ws.terminal.keys_left(), 0u);
        EXPECT_EQ(ws.screen.text(16, 10, 29), "Month-End processing complete") << ledger << "\n" << ws.screen_dump();
    }

    std::uintmax_t size_of(const char* file) const { return std::filesystem::file_size(ws.folder.file(file)); }

    Workstation ws;
};

TEST_F(LedgerWithoutAccounts, BlankCountsMakeACleanCompanyThatMonthEndRunsOn) {
    make_company("", "");
    if (HasFatalFailure()) return;
    for (const char* file : {"CUSTNA", "CUSTCTRL", "SUPPNA", "SUPPCTRL"}) ASSERT_EQ(size_of(file), 0u) << file;
    const std::string clean =
        "daybook-check: clean: sales ledger 0 accounts in use, 0 transactions, 0 nominal postings; "
        "purchase ledger 0 accounts in use, 0 transactions, 0 nominal postings; "
        "VAT file not compared with the VAT accounts\n";
    const CommandResult before = check();
    EXPECT_EQ(before.status, 0) << before.out;
    EXPECT_EQ(before.out, clean);

    for (char ledger : {'S', 'P'}) {
        month_end(ledger);
        if (HasFatalFailure()) return;
    }
    for (const char* file : {"CUSTNA", "CUSTCTRL", "SUPPNA", "SUPPCTRL"}) EXPECT_EQ(size_of(file), 0u) << file;
    for (char ledger : {'S', 'P'}) {
        const LedgerControl header = ledger_header(ws, ledger);
        EXPECT_EQ(header.capacity, 0) << ledger;
        EXPECT_EQ(header.highest_account, 0) << ledger;
        EXPECT_EQ(header.last_record_used, 1) << ledger;
    }
    const CommandResult after = check();
    EXPECT_EQ(after.status, 0) << after.out;
    EXPECT_EQ(after.out, clean);
}

TEST_F(LedgerWithoutAccounts, ALedgerGivenItsFirstAccountBesideOneWithNoneGoesThroughMonthEnd) {
    make_company("", "5");
    if (HasFatalFailure()) return;
    ws.start_suite('P');
    ws.type("N{Enter}{Enter}FIRST SUPPLIER LTD{Enter}E{Enter}E{Enter}");
    ASSERT_EQ(ws.run("LDG11"), "LDG10");
    ASSERT_EQ(ws.terminal.keys_left(), 0u);
    ASSERT_EQ(trim_right(account_name(ws, 'P', 1).account_name), "FIRST SUPPLIER LTD");
    EXPECT_EQ(ledger_header(ws, 'P').highest_account, 1);

    for (char ledger : {'S', 'P'}) {
        month_end(ledger);
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(size_of("CUSTCTRL"), 0u);
    EXPECT_EQ(trim_right(account_name(ws, 'P', 1).account_name), "FIRST SUPPLIER LTD");
    const CommandResult checked = check();
    EXPECT_EQ(checked.status, 0) << checked.out;
    EXPECT_EQ(checked.out,
              "daybook-check: clean: sales ledger 0 accounts in use, 0 transactions, 0 nominal postings; "
              "purchase ledger 1 accounts in use, 0 transactions, 0 nominal postings; "
              "VAT file not compared with the VAT accounts\n");
}

}  // namespace
}  // namespace daybook::testing
