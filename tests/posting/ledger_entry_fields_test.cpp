// Ledger entry's fields: every refused value rings the bell and is asked
// again in the same place; "C" abandons the entry before anything is
// written; the analysis takes up to nine lines against the net.
#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "tests/support/case_names.h"
#include "tests/support/company.h"
#include "tests/support/printed_lines.h"

namespace daybook::testing {
namespace {

// Accounts 1, 2 and 4 are set up and 3 is left free, which the refusals of a free account and of
// one above the last in use depend on. A test whose keys run out leaves the screen as it was when
// the program asked for more, so the cursor shows which field was waiting.
class LedgerEntryFieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        company.customer(1, "ABLE ENGINEERING LTD");
        company.customer(2, "BAKER & SONS");
        company.customer(4, "CROWN STORES");
        company.start('S');
        // Keys queue up, so what a test types after this begins at the date of the first entry.
        ws.type("{Enter}");   // the printer warning
    }
    // Runs ledger entry on the keys typed; it must stop waiting for more.
    void run_until_keys_run_out() { EXPECT_THROW(ws.run("ledger_entry"), InputEnded) << ws.screen_dump(); }
    Workstation ws;
    // Built from ws, so it must stay declared after it.
    Company company{ws};
};

struct Refusal {
    const char* what;
    const char* keys;        // from the date on, ending with the refused value
    int row, column;         // where the field is asked again
    const char* message;     // shown at row 8, column 38 ("" for none)
};

// GoogleTest finds this overload by argument type and prints the label in its messages in place of
// the raw bytes of the struct.
void PrintTo(const Refusal& r, std::ostream* out) { *out << r.what; }

class RefusedValues : public LedgerEntryFieldsTest, public ::testing::WithParamInterface<Refusal> {};

// Exactly one bell shows that the keys leading up to the refused value were accepted. The cursor
// then tells which field is asking, and a last used record of 1 means that the ledger still holds
// nothing but its control record.
TEST_P(RefusedValues, RingTheBellAndAskAgainInPlace) {
    const Refusal& r = GetParam();
    ws.type(r.keys);
    run_until_keys_run_out();
    EXPECT_EQ(ws.screen.bells(), 1) << r.what;
    EXPECT_EQ(ws.screen.cursor_row(), r.row) << r.what;
    EXPECT_EQ(ws.screen.cursor_column(), r.column) << r.what;
    if (*r.message) {
        EXPECT_EQ(ws.screen.text(8, 38, static_cast<int>(std::string(r.message).size())), r.message) << r.what;
    }
    EXPECT_EQ(ledger_header(ws, 'S').last_record_used, 1) << r.what;
}

// Most rows walk through the form in field order: Enter keeps the date, 1 is the account, Enter
// takes the type offered, R1 is the reference, then come total, VAT and the analysis fields. A row
// must answer the fields before its own correctly, or a second bell or another cursor position
// fails it.
INSTANTIATE_TEST_SUITE_P(
    LedgerEntry, RefusedValues,
    ::testing::Values(
        Refusal{"Enter before any account", "{Enter}{Enter}", 8, 25, ""},
        Refusal{"account 0", "{Enter}0{Enter}", 8, 25, ""},
        Refusal{"account 0000", "{Enter}0000{Enter}", 8, 25, ""},
        Refusal{"account with a letter", "{Enter}1A{Enter}", 8, 25, ""},
        Refusal{"account above the ledger", "{Enter}41{Enter}", 8, 25, "MAXIMUM NO. OF ACCOUNTS = 40"},
        Refusal{"account above the last in use", "{Enter}5{Enter}", 8, 25, "LAST ACCOUNT IN CURRENT USE IS 4"},
        Refusal{"free account", "{Enter}3{Enter}", 8, 25, "UNUSED                        "},
        Refusal{"type X", "{Enter}1{Enter}X{Enter}", 9, 25, ""},
        Refusal{"type in lower case", "{Enter}1{Enter}i{Enter}", 9, 25, ""},
        Refusal{"no reference yet", "{Enter}1{Enter}{Enter}{Enter}", 10, 25, ""},
        // 10000000.01 does not fit the 10-character field; 10000001 does.
        Refusal{"total above 10,000,000", "{Enter}1{Enter}{Enter}R1{Enter}10000001{Enter}", 11, 25, ""},
        Refusal{"total negative", "{Enter}1{Enter}{Enter}R1{Enter}-1.00{Enter}", 11, 25, ""},
        Refusal{"total with one decimal", "{Enter}1{Enter}{Enter}R1{Enter}12.5{Enter}", 11, 25, ""},
        Refusal{"total empty", "{Enter}1{Enter}{Enter}R1{Enter}{Enter}", 11, 25, ""},
        Refusal{"VAT above 1,500,000 on the largest total",
                "{Enter}1{Enter}{Enter}R1{Enter}10000000{Enter}1500000.01{Enter}", 12, 25, ""},
        Refusal{"VAT above the total", "{Enter}1{Enter}{Enter}R1{Enter}10.00{Enter}10.01{Enter}", 12, 25, ""},
        Refusal{"analysis value 0", "{Enter}1{Enter}{Enter}R1{Enter}10.00{Enter}{Enter}0{Enter}", 14, 13, ""},
        Refusal{"VAT code 7", "{Enter}1{Enter}{Enter}R1{Enter}10.00{Enter}{Enter}{Enter}7{Enter}", 14, 36, ""},
        Refusal{"nominal control account",
                "{Enter}1{Enter}{Enter}R1{Enter}10.00{Enter}{Enter}{Enter}{Enter}24{Enter}", 14, 50, ""},
        Refusal{"nominal UNUSED inside a range",
                "{Enter}1{Enter}{Enter}R1{Enter}10.00{Enter}{Enter}{Enter}{Enter}21{Enter}", 14, 50, ""},
        Refusal{"nominal above the ledger",
                "{Enter}1{Enter}{Enter}R1{Enter}10.00{Enter}{Enter}{Enter}{Enter}30{Enter}", 14, 50, ""},
        Refusal{"date 30 February", "300287{Enter}", 7, 25, ""}),
    NamedByWhat{});

TEST_F(LedgerEntryFieldsTest, AcceptedValuesAreShownInTheirFields) {
    ws.type("{Enter}1{Enter}I{Enter}R1{Enter}10000000{Enter}.50{Enter}");
    run_until_keys_run_out();   // at the first analysis line
    EXPECT_EQ(ws.screen.bells(), 0);
    EXPECT_EQ(ws.screen.text(7, 25, 8), "15.03.87");
    EXPECT_EQ(ws.screen.text(8, 38, 20), "ABLE ENGINEERING LTD");
    EXPECT_EQ(ws.screen.text(9, 38, 7), "INVOICE");
    EXPECT_EQ(ws.screen.text(11, 25, 10), "0000000.00");   // the last 10 characters
    EXPECT_EQ(ws.screen.text(12, 25, 10), "      0.50");
    // VAT typed as .50 is accepted and shown with its leading zero. The first analysis line then
    // offers the whole net, 10000000.00 - 0.50 = 9999999.50.
    EXPECT_EQ(ws.screen.text(14, 1, 22), "SALE VALUE  9999999.50");
    EXPECT_EQ(ws.screen.text(14, 26, 10), "VAT CODE  ");
    EXPECT_EQ(ws.screen.text(14, 40, 10), "NOM CODE  ");
}

TEST_F(LedgerEntryFieldsTest, AnalysisLinesMayNotExceedTheNet) {
    // Net 100: 60 then 50 is refused, 60 then 40 completes the analysis.
    ws.type("{Enter}1{Enter}{Enter}R1{Enter}115.00{Enter}15.00{Enter}");
    // The two Enters after 60 take the VAT code and nominal account offered, leaving 40.00. The 50
    // is therefore refused on the second line, which offers the 40.00 again.
    ws.type("60{Enter}{Enter}{Enter}50{Enter}");
    run_until_keys_run_out();
    EXPECT_EQ(ws.screen.bells(), 1);
    EXPECT_EQ(ws.screen.cursor_row(), 15);
    EXPECT_EQ(ws.screen.text(14, 50, 20), "  1  SALES 1        ");
    EXPECT_EQ(ws.screen.text(15, 13, 10), "     40.00");

    // The first run stopped in the middle of its entry, so the program is started afresh. The new
    // printer keeps the first run's output out of the lines examined below, and the keys need
    // their own Enter for the printer warning, as the one from SetUp is used up.
    company.start('S');
    ws.printer = CapturedPrinter{};
    ws.type("{Enter}{Enter}1{Enter}{Enter}R1{Enter}115.00{Enter}15.00{Enter}");
    // After the refused 50 the same field takes 40, with VAT code 2 and nominal account 10. That
    // brings the analysis to the net of 100.00 and completes the entry, and E ends the run.
    ws.type("60{Enter}{Enter}{Enter}50{Enter}40{Enter}2{Enter}10{Enter}E{Enter}");
    ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");
    const std::vector<std::string> lines = ws.printer.lines();
    const std::vector<std::string> first = printed_lines_with(ws, "R1 ");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(columns(first[0], 63, 18), "     60.00  1    1");
    const auto it = std::find(lines.begin(), lines.end(), first[0]);
    ASSERT_NE(it + 1, lines.end());
    // The second analysis line must follow directly, with 62 blanks to bring its value to column
    // 63.
    EXPECT_EQ(*(it + 1), std::string(62, ' ') + "     40.00  2   10");
    // Sales are credits and so stand negative in the nominal ledger, each line on its own account.
    EXPECT_DOUBLE_EQ(nominal_account(ws, "SDBSUMM", 1).current_balance, -60.0);
    EXPECT_DOUBLE_EQ(nominal_account(ws, "SDBSUMM", 10).current_balance, -40.0);
    // VAT code 1 is counted at index 0 and code 2 at index 1. The amounts are the net values of
    // the lines, not the 15.00 of VAT.
    EXPECT_DOUBLE_EQ(vat_record(ws).outputs[0], 60.0);
    EXPECT_DOUBLE_EQ(vat_record(ws).outputs[1], 40.0);
}

// Nine lines of 1.00 leave 1.00 of the net of 10.00 unanalysed, and rows 14 to 22 have no room for
// another line. The lines are dropped and the first one offers the full 10.00 again.
TEST_F(LedgerEntryFieldsTest, ATenthLineStartsTheAnalysisAgain) {
    ws.type("{Enter}1{Enter}{Enter}R1{Enter}10.00{Enter}{Enter}");
    for (int line = 1; line <= 9; ++line) ws.type("1.00{Enter}{Enter}{Enter}");
    run_until_keys_run_out();
    EXPECT_EQ(ws.screen.bells(), 0);   // nothing typed was wrong: the form simply starts again
    EXPECT_EQ(ws.screen.text(14, 1, 22), "SALE VALUE       10.00");
    for (int row = 15; row <= 22; ++row) EXPECT_EQ(ws.screen.row(row), "") << row;
    // The rule below the analysis area must survive the clearing of the rows above it.
    EXPECT_EQ(ws.screen.row(23), std::string(80, '-'));

    company.start('S');
    ws.type("{Enter}{Enter}1{Enter}{Enter}R1{Enter}10.00{Enter}{Enter}");
    // The nine lines to be dropped go to nominal account 2, so that any of them still posted would
    // show there.
    for (int line = 1; line <= 9; ++line) ws.type("1.00{Enter}{Enter}2{Enter}");
    // Three Enters take the full 10.00 with the VAT code and nominal account offered, and account
    // 1 receives it although 2 was typed before the restart.
    ws.type("{Enter}{Enter}{Enter}E{Enter}");
    ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");
    EXPECT_DOUBLE_EQ(nominal_account(ws, "SDBSUMM", 1).current_balance, -10.0);
    EXPECT_DOUBLE_EQ(nominal_account(ws, "SDBSUMM", 2).current_balance, 0.0);
    // The zero balance alone could hide postings that cancel out; a first transaction of 0 shows
    // that there were none.
    EXPECT_EQ(nominal_account(ws, "SDBSUMM", 2).first_transaction, 0);
}

// C at the second line drops the 60.00 already entered and offers the full net of 100.00 on row
// 14. On the first line C abandons the whole entry instead, as the cancelled entries below show.
TEST_F(LedgerEntryFieldsTest, CancelOnALaterAnalysisLineRestartsTheAnalysis) {
    ws.type("{Enter}1{Enter}{Enter}R1{Enter}115.00{Enter}15.00{Enter}60{Enter}{Enter}{Enter}C{Enter}");
    run_until_keys_run_out();
    EXPECT_EQ(ws.screen.text(14, 1, 22), "SALE VALUE      100.00");
    EXPECT_EQ(ws.screen.row(15), "");
    EXPECT_EQ(ws.screen.text(8, 38, 4), "ABLE");   // the entry itself is kept
    EXPECT_EQ(ledger_header(ws, 'S').last_record_used, 1);
}

struct Cancel {
    const char* what;
    const char* keys;   // from the date on, ending with "C"
};

void PrintTo(const Cancel& c, std::ostream* out) { *out << c.what; }

class CancelledEntries : public LedgerEntryFieldsTest, public ::testing::WithParamInterface<Cancel> {};

// Both files are read before the run and compared byte for byte after it, so a record changed in
// place would be noticed as well as one added.
TEST_P(CancelledEntries, WriteNothingAndStartAFreshForm) {
    const std::string stran = ws.folder.read("STRAN");
    const std::string custctrl = ws.folder.read("CUSTCTRL");
    ws.type(GetParam().keys);
    run_until_keys_run_out();
    EXPECT_EQ(ws.folder.read("STRAN"), stran) << GetParam().what;
    EXPECT_EQ(ws.folder.read("CUSTCTRL"), custctrl) << GetParam().what;
    // Only the label is left on row 8, so the account number and name are gone, and the cursor is
    // back at the date. No bell may ring, because C is a valid answer.
    EXPECT_EQ(ws.screen.row(8), "            Account No.") << GetParam().what;
    EXPECT_EQ(ws.screen.row(14), "") << GetParam().what;
    EXPECT_EQ(ws.screen.cursor_row(), 7);
    EXPECT_EQ(ws.screen.cursor_column(), 25);
    EXPECT_EQ(ws.screen.bells(), 0);
}

// The row for the total types C twice, since the reference comes first and the second C is the one
// meant for the total.
INSTANTIATE_TEST_SUITE_P(
    LedgerEntry, CancelledEntries,
    ::testing::Values(Cancel{"at the date", "C{Enter}"}, Cancel{"at the account", "{Enter}C{Enter}"},
                      Cancel{"at the type", "{Enter}1{Enter}C{Enter}"},
                      Cancel{"at the total", "{Enter}1{Enter}{Enter}C{Enter}C{Enter}"},
                      Cancel{"at the VAT", "{Enter}1{Enter}{Enter}R1{Enter}10.00{Enter}C{Enter}"},
                      Cancel{"at the first value", "{Enter}1{Enter}{Enter}R1{Enter}10.00{Enter}{Enter}C{Enter}"},
                      Cancel{"at the first VAT code",
                             "{Enter}1{Enter}{Enter}R1{Enter}10.00{Enter}{Enter}{Enter}C{Enter}"},
                      Cancel{"at the first nominal account",
                             "{Enter}1{Enter}{Enter}R1{Enter}10.00{Enter}{Enter}{Enter}{Enter}C{Enter}"}),
    NamedByWhat{});

}  // namespace
}  // namespace daybook::testing
