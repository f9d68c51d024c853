// The close of a month on the real programs in a real terminal: validation
// of the sales ledger, the month-end, and validation again, each started
// by daybook-run and left through the ledger menu; then daybook-check on
// the folder and the records read back.
#include <gtest/gtest.h>

#include "tests/support/company.h"
#include "tests/support/shell_command.h"
#include "tests/support/tmux_session.h"

namespace daybook::testing {
namespace {

const std::string kBin = std::string(DAYBOOK_BIN_DIR) + "/";

std::string run_program(const std::string& program) {
    return kBin + "daybook-run --date 150387 --ledger S " + program;
}

// Runs validation in the session's terminal and leaves through the menu.
void validate(const Workstation& ws, const std::string& when) {
    TmuxSession session(ws.folder.path(), run_program("validation"), "DAYBOOK_PRINTER=" + ws.folder.file("printer.txt"));
    ASSERT_TRUE(session.wait_for("O.K. to Continue ( Y/N )")) << when << session.capture();
    session.type("Y");
    ASSERT_TRUE(session.wait_for("Press any key to continue.")) << when << session.capture();
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("SALES LEDGER MENU")) << when << session.capture();
    session.type("E");
    session.key("Enter");
    EXPECT_EQ(session.wait_for_exit(), 0) << when << session.capture();
}

TEST(PeriodEndRoad, ValidationMonthEndValidation) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    Workstation ws;
    Company company(ws);
    company.start('S');
    company.customer(1, "ABLE ENGINEERING LTD").invoice("INV1", 115.00, 870301).invoice("INV2", 46.00, 870201);
    // INV2 paid in full by the cash book: its paid amount and the aged amount it left.
    LedgerTransaction paid = transaction(ws, 'S', 3);
    paid.paid_or_balance = 46.00;
    write_raw_record(ws, "STRAN", 3, paid.encode());
    AccountBalance able = account_balance(ws, 'S', 1);
    able.current_month = 115.00;
    able.account_balance = 115.00;
    write_raw_record(ws, "CUSTCTRL", 1, able.encode());
    NominalAccount control = nominal_account(ws, "SDBSUMM", 24);
    control.balance_brought_forward = control.current_balance = 115.00;
    write_raw_record(ws, "SDBSUMM", 24, control.encode());

    validate(ws, "before: ");
    {
        TmuxSession session(ws.folder.path(), run_program("month_end"));
        ASSERT_TRUE(session.wait_for("Is it OK to continue with Month-End (Y/N) ?")) << session.capture();
        session.type("Y");
        session.key("Enter");
        ASSERT_TRUE(session.wait_for("Enter 'YEAREND'")) << session.capture();
        session.key("Enter");
        ASSERT_TRUE(session.wait_for("Is it OK to continue Month-End  (Y/N) ?")) << session.capture();
        session.type("Y");
        session.key("Enter");
        ASSERT_TRUE(session.wait_for("Month-End processing complete")) << session.capture();
        EXPECT_TRUE(session.wait_for("Processed -     1 Remaining -     0")) << session.capture();
        session.key("Enter");
        ASSERT_TRUE(session.wait_for("SALES LEDGER MENU")) << session.capture();
        session.type("E");
        session.key("Enter");
        EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();
    }
    validate(ws, "after: ");

    const CommandResult check = run_command(kBin + "daybook-check " + shell_quote(ws.folder.path()));
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_EQ(ledger_header(ws, 'S').last_record_used, 2);
    EXPECT_EQ(transaction(ws, 'S', 2).reference, "INV1  ");
    EXPECT_EQ(account_balance(ws, 'S', 1).one_month, 115.00);
    EXPECT_EQ(account_balance(ws, 'S', 1).balance_brought_forward, 115.00);
    const std::string printed = ws.folder.read("printer.txt");
    std::size_t balanced = 0;
    for (std::size_t at = printed.find("***   TOTALS BALANCE   ***"); at != std::string::npos;
         at = printed.find("***   TOTALS BALANCE   ***", at + 1)) {
        ++balanced;
    }
    EXPECT_EQ(balanced, 2u) << printed;
}

}  // namespace
}  // namespace daybook::testing
