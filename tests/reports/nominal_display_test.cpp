// The nominal account display: an account's heading rows, its postings
// twelve to a screen with the running balance, the closing rows, stepping
// with Enter, refusals, damaged chains and the road back.
#include <gtest/gtest.h>

#include "core/money.h"
#include "core/text.h"
#include "platform/run_time_error.h"
#include "tests/reports/nominal_fixture.h"
#include "tests/support/printed_lines.h"

namespace daybook::testing {
namespace {

constexpr std::string_view kPause = "PRESS ANY KEY TO CONTINUE";

class NominalDisplay : public ::testing::Test {
protected:
    // The record is read, changed and written back, so its other fields stay as the company made
    // them. Both balances are set to -100, a credit, because the display starts from the one
    // brought forward while the balance stored with a posting must lead on to the same figures.
    void SetUp() override {
        NominalAccount first = nominal_account(ws, "SDBSUMM", 1);
        first.name = fixed_text("SALES", 30);
        first.balance_brought_forward = -100;
        first.current_balance = -100;
        company.nominal_account("SDBSUMM", 1, first);
    }
    // Postings of 1.00, 2.00, ... to account 1.
    std::vector<long> postings(int count) {
        // The amount of a posting is its place in the chain, so a row that is missing, repeated or
        // out of order shows up as a wrong amount. The records are returned because chains are
        // linked by record number.
        std::vector<long> records;
        for (int n = 1; n <= count; ++n) records.push_back(post(ws, 'S', 1, n));
        return records;
    }
    // The program is left waiting at its next question with the screen intact. A later call starts
    // it again from the beginning, so the keys must lead all the way to the screen wanted.
    void run_to(std::string_view keys) {
        ws.type(keys);
        EXPECT_THROW(ws.run("nominal_display"), InputEnded);
    }
    // The amount goes in the debit column, which fits these tests because their postings are all
    // positive.
    std::string posting_row(int amount, double running) {
        return at({{1, "15.03.87"}, {12, "S.D.B."}, {26, format_money(amount)}, {60, format_money_signed(running)}});
    }
    Workstation ws;
    Company company{ws};
};

TEST_F(NominalDisplay, FourteenPostingsShowTwelveThenTwoWithTheClosingRows) {
    const std::vector<long> records = postings(14);
    company.start('S');
    run_to("1{Enter}");
    EXPECT_EQ(ws.screen.text(5, 16, 48), fixed_text("SALES", 30) + "[ACCOUNT NUMBER 1]");
    EXPECT_EQ(ws.screen.row(6), std::string(79, '-'));
    EXPECT_EQ(ws.screen.row(7), "  DATE    REFERENCE           DEBIT        CREDIT             BALANCE");
    EXPECT_EQ(ws.screen.row(8), std::string(79, '-'));
    EXPECT_EQ(ws.screen.row(9), at({{1, "         PREVIOUS BALANCE"}, {60, "    100.00 Cr"}}));
    // The balance runs from -100 and after postings of 1 to 12, 78 in all, stands at -22. It stays
    // there after the loop, so the second screen adds 13 for its first row and 13 + 14 = 27 for
    // its second, ending at 5.00 Dr.
    double running = -100;
    for (int n = 1; n <= 12; ++n) {
        running += n;
        EXPECT_EQ(ws.screen.row(9 + n), posting_row(n, running)) << "posting " << n;
        // The two balances are compared as printed, so a difference too small to show in the
        // pennies does not fail the test.
        EXPECT_EQ(format_money_signed(running),
                  format_money_signed(nominal_posting(ws, "SDBTRANS", records[static_cast<std::size_t>(n - 1)]).balance_after));
    }
    EXPECT_EQ(ws.screen.row(22), "");
    EXPECT_EQ(ws.screen.text(24, 28, 25), kPause);
    EXPECT_TRUE(ws.screen.reverse(24, 28));

    // The blank after the Enter is the key that answers the pause and brings on the second screen.
    run_to("1{Enter} ");
    EXPECT_EQ(ws.screen.row(9), at({{1, "         PREVIOUS BALANCE"}, {60, "    100.00 Cr"}})) << "the heading stays";
    EXPECT_EQ(ws.screen.row(10), posting_row(13, running + 13));
    EXPECT_EQ(ws.screen.row(11), posting_row(14, running + 27));
    EXPECT_EQ(ws.screen.row(12), std::string(79, '-'));
    EXPECT_EQ(ws.screen.row(13), at({{1, "          BALANCE FORWARD"}, {60, "      5.00 Dr"}}));
    EXPECT_EQ(ws.screen.row(14), std::string(79, '='));
    EXPECT_EQ(ws.screen.row(15), "");
    EXPECT_EQ(ws.screen.text(24, 28, 25), kPause);
}

TEST_F(NominalDisplay, TwelvePostingsFillOneScreenWithoutTheClosingRules) {
    postings(12);
    company.start('S');
    run_to("1{Enter}");
    EXPECT_EQ(ws.screen.text(21, 12, 6), "S.D.B.");
    // Twelve postings take rows 10 to 21, which leaves row 22 for the closing balance and no room
    // for a rule above it. The figure is -100 + 78 = -22.
    EXPECT_EQ(ws.screen.row(22), at({{1, "          BALANCE FORWARD"}, {60, "     22.00 Cr"}}));
    EXPECT_EQ(ws.screen.row(23), "");
    EXPECT_EQ(ws.screen.text(24, 28, 25), kPause);
    run_to("1{Enter} ");
    EXPECT_EQ(ws.screen.text(8, 30, 21), "ENTER ACCOUNT NUMBER ") << "one key back to the prompt";
}

TEST_F(NominalDisplay, AnAccountWithoutPostingsShowsBothBalancesBetweenTheRules) {
    company.start('S');
    run_to("2{Enter}");
    EXPECT_EQ(ws.screen.row(9), at({{1, "         PREVIOUS BALANCE"}, {60, "      0.00"}}));
    EXPECT_EQ(ws.screen.row(10), std::string(79, '-'));
    EXPECT_EQ(ws.screen.row(11), at({{1, "          BALANCE FORWARD"}, {60, "      0.00"}}));
    EXPECT_EQ(ws.screen.row(12), std::string(79, '='));
    EXPECT_EQ(ws.screen.text(24, 28, 25), kPause);
}

TEST_F(NominalDisplay, ThePromptStepsWithEnterAndWrapsAfterTheLastAccount) {
    company.start('S');
    run_to("");
    EXPECT_EQ(ws.screen.text(5, 28, 23), "SUMMARY ACCOUNT DISPLAY");
    EXPECT_EQ(ws.screen.text(8, 30, 25), "ENTER ACCOUNT NUMBER ____");
    // Account 29 is shown, the blank passes its pause, and Enter with no number moves on to the
    // next account, which after the last is 1.
    run_to("29{Enter} {Enter}");
    EXPECT_EQ(ws.screen.text(5, 16, 48), fixed_text("SALES", 30) + "[ACCOUNT NUMBER 1]");
    // A new run does not remember the account of the run before: the first Enter shows account 1
    // and the second account 2.
    run_to("{Enter} {Enter}");
    EXPECT_EQ(ws.screen.text(5, 16, 30), nominal_account(ws, "SDBSUMM", 2).name);
    EXPECT_EQ(ws.screen.text(5, 46, 18), "[ACCOUNT NUMBER 2]");
}

TEST_F(NominalDisplay, RefusedNumbersRingTheBellAndAskAgain) {
    company.start('S');
    // The company has 29 accounts, so 30 is the first number too high. The lower-case e is refused
    // because the way out is a capital E.
    for (std::string_view keys : {"0{Enter}", "30{Enter}", "5A{Enter}", "e{Enter}", "-1{Enter}"}) {
        SCOPED_TRACE(keys);
        // The workstation is shared by all the refusals, so the bells are counted from here and
        // not from zero.
        const int bells = ws.screen.bells();
        run_to(keys);
        EXPECT_EQ(ws.screen.bells(), bells + 1);
        EXPECT_EQ(ws.screen.cursor_row(), 8);
        // The prompt starts at column 30 and is 21 characters long with its blank, so column 51 is
        // the first place of an empty answer.
        EXPECT_EQ(ws.screen.cursor_column(), 51);
        EXPECT_EQ(ws.screen.row(9), "");
    }
}

TEST_F(NominalDisplay, EReturnsToTheLedgerMenuOrInAnIntegratedSystemToTheNominalMenu) {
    company.start('S');
    ws.type("E{Enter}");
    EXPECT_EQ(ws.run("nominal_display"), "LDGMAIN");
    // The settings are changed and the company started again before the second half, which expects
    // the other title and the other menu.
    company.settings("3=I").start('S');
    run_to("");
    EXPECT_EQ(ws.screen.text(5, 28, 23), "NOMINAL ACCOUNT DISPLAY");
    ws.type("E{Enter}");
    EXPECT_EQ(ws.run("nominal_display"), "NOMMAIN");
}

// The message row follows from the place of the damage. With the fourth posting spoilt, rows 10 to
// 13 hold four postings and the message is on 14. With the fourteenth spoilt, the second screen
// holds postings 13 and 14 on rows 10 and 11 and the message is on 12.
TEST_F(NominalDisplay, ADamagedChainShowsEachPostingOnceNamesTheRecordAndReturnsToThePrompt) {
    const struct Case {
        std::string_view story;
        int count;
        std::size_t spoilt;   // the posting whose next link is spoilt, from 0
        bool loop;
        int message_row;
    } cases[] = {
        {"a loop back to the first posting", 5, 3, true, 14},
        {"a link past the end of the file", 5, 3, false, 14},
        {"a loop after twelve postings", 20, 13, true, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        Workstation w;
        Company books(w);
        std::vector<long> records;
        for (int n = 1; n <= c.count; ++n) records.push_back(post(w, 'S', 1, n));
        // A loop points back to the first record of the chain; the other damage points to record
        // 999, far beyond the few records written.
        spoil_next(w, 'S', records[c.spoilt], c.loop ? static_cast<int>(records[0]) : 999);
        books.start('S');
        // Damage after the twelfth posting is met on the second screen, so those keys need one
        // more to pass the first pause.
        const std::string keys = c.spoilt + 1 >= 12 ? "1{Enter} " : "1{Enter}";
        w.type(keys);
        EXPECT_THROW(w.run("nominal_display"), InputEnded);
        const std::string message = "TRANSACTION CHAIN DAMAGED AT RECORD " + std::to_string(records[c.spoilt]);
        EXPECT_EQ(w.screen.row(c.message_row), message);
        EXPECT_TRUE(w.screen.reverse(c.message_row, 1));
        EXPECT_EQ(w.screen.row(c.message_row + 1), std::string(79, '-'));
        EXPECT_EQ(w.screen.text(24, 28, 25), kPause);
        EXPECT_EQ(w.screen.bells(), 1);
        // Each posting once: 1.00 is the first posting's amount and shows once.
        std::size_t seen = 0;
        const std::string first = "15.03.87   S.D.B.        " + format_money(1);
        // The whole terminal output is searched because a second screen would have overwritten a
        // row repeated from the first. The amount is padded in front, so 11.00 is not taken for
        // 1.00.
        for (std::size_t at = w.terminal.output().find(first); at != std::string::npos;
             at = w.terminal.output().find(first, at + 1))
            ++seen;
        EXPECT_EQ(seen, 1u);
        // The extra blank answers the pause under the message, and E is then taken at the account
        // prompt, which shows that the damage does not end the program.
        w.type(keys + " E{Enter}");
        EXPECT_EQ(w.run("nominal_display"), "LDGMAIN");
    }
}

}  // namespace
}  // namespace daybook::testing
