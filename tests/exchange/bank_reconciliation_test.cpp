// The bank reconciliation of an integrated company (tests/support/
// bank_story.h): its statement imported, the automatic matches, the
// unpresented payment, the outstanding receipt and the unmatched charge;
// the charge posted as a nominal entry and matched, and the difference
// 0.00 to the penny; the export's rows; CSV and OFX of the same lines
// giving the same books; a second import adding nothing; a bad row
// refusing the whole file by its line.
#include <gtest/gtest.h>

#include "exchange/bank_import.h"
#include "exchange/bank_reconciliation_export.h"
#include "exchange/csv.h"
#include "core/money.h"
#include "reports/bank_books.h"
#include "store/bank_statement_file.h"
#include "tests/support/bank_story.h"
#include "tests/exchange/exchange_fixture.h"

namespace daybook::testing {
namespace {

// The tests import a statement into a company set up afresh for each of them, then look at the
// outcome through the import report, through BANK1 read back from the folder, and through the
// exported reconciliation parsed into rows. The export needs an imported statement, so the import
// comes first. The figures hang together by one sum: the difference is the statement balance less
// the book balance with unpresented payments added and outstanding receipts taken off. The last
// test goes the same way through the command-line tools and checks their exit status and exact
// messages too.
BankImportOptions first_account() { return {}; }

// GoogleTest builds a new fixture object for each test, so no statement file, match or posting
// carries over from one test to the next.
class BankStory : public ::testing::Test {
protected:
    void SetUp() override { make_bank_story(company, ws); }

    // With no options given this uses first_account(), whose default options import to bank
    // account 1, the one that exported() reports on and BANK1 belongs to.
    ImportReport import(std::string_view bytes, BankImportOptions options = first_account()) {
        return import_bank_statement(ws.drives, bytes, options);
    }
    // Reads the file anew at each call, so a value taken before an import does not show what that
    // import added. Call it again after each change.
    BankStatement statement() const { return BankStatement::read(ws.drives, "C:BANK1"); }
    // The export's rows as fields.
    std::vector<std::vector<std::string>> exported(std::optional<float> as_at = {}) {
        // An empty as_at exports with no cut-off date. The error is checked with EXPECT because
        // ASSERT returns without a value and so cannot be used in a function that returns the
        // rows.
        const ReconciliationExport made = export_bank_reconciliation(ws.drives, 1, as_at);
        EXPECT_EQ(made.error, "");
        std::vector<std::vector<std::string>> rows;
        for (const CsvRecord& r : parse_csv(made.csv)) rows.push_back(r.fields);
        return rows;
    }
    // Finds a closing figure by its name. Those rows have two fields while the item rows have six,
    // so the size test keeps a "book" or "statement" row from being taken for a figure and guards
    // row[1].
    static std::string figure(const std::vector<std::vector<std::string>>& rows, const std::string& name) {
        for (const auto& row : rows) {
            if (row.size() == 2 && row[0] == name) return row[1];
        }
        // A figure that is absent gives this text, which equals no amount, so the comparison fails
        // and shows that the row was missing rather than wrong.
        return "(none)";
    }

    // ws must stay declared before company: members are built in the order of declaration, and
    // company is built from ws.
    Workstation ws;
    Company company{ws};
};

TEST_F(BankStory, TheStatementMatchesItsReceiptsAndPaymentsAndLeavesWhatIsOutstandingAndTheCharge) {
    const ImportReport report = import(kStoryCsv);
    // The streamed text is evaluated only when the assertion fails, so front() is not called on
    // the empty problem list of a good import.
    ASSERT_TRUE(report.ok()) << report.problems.front().reason;
    EXPECT_EQ(report.written, 4);
    EXPECT_NE(std::find(report.notes.begin(), report.notes.end(), "3 matches made automatically"), report.notes.end())
        << ::testing::PrintToString(report.notes);

    const auto rows = exported();
    // The whole export in its order: book receipts, book payments, statement lines, then the
    // figures. Money out is negative in the item rows, but unpresented payments are given as a
    // positive sum.
    const std::vector<std::vector<std::string>> expected = {
        {"side", "date", "reference", "description", "amount", "matched"},
        {"book", "2026-03-02", "100231", "ABLE ENGINEERING", "500.00", "yes"},
        {"book", "2026-03-05", "100232", "BAKER & SONS", "180.80", "no"},
        {"book", "2026-03-03", "000501", "NORTHERN TIMBER", "-700.00", "yes"},
        {"book", "2026-03-06", "000502", "OFFICE SUPPLIES", "-40.00", "yes"},
        {"book", "2026-03-07", "000503", "NORTHERN TIMBER", "-40.00", "no"},
        {"statement", "2026-03-05", "", "ABLE ENGINEERING", "500.00", "yes"},
        {"statement", "2026-03-06", "000501", "CHEQUE 000501", "-700.00", "yes"},
        {"statement", "2026-03-08", "", "CHEQUE", "-40.00", "yes"},
        {"statement", "2026-03-10", "", "BANK CHARGES", "-12.50", "no"},
        {"statement_balance", "-252.50"},
        {"book_balance", "-99.20"},
        {"unpresented_payments", "40.00"},
        {"outstanding_receipts", "180.80"},
        {"unmatched_statement_lines", "-12.50"},
        {"difference", "-12.50"},
    };
    // The sum behind the last row: -99.20 + 40.00 - 180.80 = -240.00 is what the bank should show,
    // it shows -252.50, and the -12.50 between them is the bank charge that is in no book yet.
    EXPECT_EQ(rows, expected);

    // The statement's 40.00 fits two payments and went to the earlier.
    const BankStatement s = statement();
    // Index 2 is the third statement line, the cheque of -40.00. Its match is looked up by the
    // line's record number, not by its place in the list.
    const BankMatch* forty = s.match_of_line(s.lines()[2].record);
    ASSERT_TRUE(forty);
    ASSERT_EQ(forty->movements.size(), 1u);
    EXPECT_EQ(forty->head.how, BankMatchHead::kAutomatic);
    const EntriesLog purchase = entries_log(ws, 'P');
    // A match holds only the id of the movement, so the entry is fetched from the purchase log to
    // see which of the two 40.00 payments was taken.
    const LoggedEntry* paid = purchase.entry_at(forty->movements[0].id.entry);
    ASSERT_TRUE(paid);
    EXPECT_EQ(trim_right(paid->head.reference), "000502");

    // The charge posted through the cash book's nominal entry matches at
    // the next reconciliation, and nothing is left unexplained.
    post_bank_charge(company, ws);
    // No second import is made here: the posting and this export are enough to pair the charge
    // with the statement line already on file.
    const auto after = exported();
    EXPECT_EQ(figure(after, "book_balance"), "-111.70");
    EXPECT_EQ(figure(after, "unmatched_statement_lines"), "0.00");
    // The book balance is now -99.20 - 12.50 = -111.70, and -111.70 + 40.00 - 180.80 = -252.50,
    // the statement balance exactly.
    EXPECT_EQ(figure(after, "difference"), "0.00");
    // Row 0 is the header and rows 1 to 5 are the earlier book items, so the new book entry stands
    // at 6, ahead of the statement lines.
    EXPECT_EQ(after[6], (std::vector<std::string>{"book", "2026-03-10", "CHG", "LOAN INTEREST", "-12.50", "yes"}));
}

// The cut-off applies to both sides and to the clearing as well: payment 000503 of 07.03 drops out
// altogether, while 000502 stays in the books but counts as not yet through the bank.
TEST_F(BankStory, AsAtADateOnlyWhatIsDatedByThenCountsAndALaterClearingIsStillUnpresented) {
    ASSERT_TRUE(import(kStoryCsv).ok());
    // The date is the number YYMMDD, here 6 March 2026. It is small enough for a float to hold
    // exactly.
    const auto rows = exported(260306);
    // Only the first two statement lines are dated by then: 500.00 - 700.00 = -200.00.
    EXPECT_EQ(figure(rows, "statement_balance"), "-200.00");
    EXPECT_EQ(figure(rows, "book_balance"), "-59.20");   // 500.00 + 180.80 - 700.00 - 40.00
    // 000502 of 06.03 reached the bank on 08.03: at 06.03 it was not through.
    EXPECT_EQ(figure(rows, "unpresented_payments"), "40.00");
    EXPECT_EQ(figure(rows, "outstanding_receipts"), "180.80");
    // -59.20 + 40.00 - 180.80 = -200.00, the statement balance. The charge of 10.03 lies after the
    // cut-off, so it leaves no difference here.
    EXPECT_EQ(figure(rows, "difference"), "0.00");
}

TEST_F(BankStory, CsvAndBothFormsOfOfxOfTheSameLinesGiveTheSameBooksAndASecondImportAddsNothing) {
    // Each form goes into its own folder with its own copy of the company. In one folder the
    // second import would find the lines there already and prove nothing about its own reading.
    Workstation ofx_ws, xml_ws;
    Company ofx_company(ofx_ws), xml_company(xml_ws);
    make_bank_story(ofx_company, ofx_ws);
    make_bank_story(xml_company, xml_ws);
    ASSERT_TRUE(import(kStoryCsv).ok());
    const ImportReport ofx = import_bank_statement(ofx_ws.drives, story_ofx(), {});
    ASSERT_TRUE(ofx.ok()) << ofx.problems.front().line << ": " << ofx.problems.front().reason;
    const ImportReport xml = import_bank_statement(xml_ws.drives, story_ofx_xml(), {});
    ASSERT_TRUE(xml.ok()) << xml.problems.front().line << ": " << xml.problems.front().reason;

    // Puts each line into one text for comparison, with its record number and whether it is
    // matched. Amounts are compared in whole pence to keep rounding out of it. The bank's id is
    // left out because the CSV has none, and is checked separately below.
    const auto lines_of = [](const BankStatement& s) {
        std::vector<std::string> out;
        for (const FiledLine& l : s.lines()) {
            out.push_back(std::to_string(l.record) + " " + std::to_string(static_cast<long>(l.line.date)) + " " +
                          std::to_string(pence_of(l.line.amount)) + " " + l.line.description + " /" + l.line.reference +
                          "/ " + (s.match_of_line(l.record) ? "matched" : "free"));
        }
        return out;
    };
    const BankStatement from_csv = statement();
    const BankStatement from_ofx = BankStatement::read(ofx_ws.drives, "C:BANK1");
    const BankStatement from_xml = BankStatement::read(xml_ws.drives, "C:BANK1");
    EXPECT_EQ(lines_of(from_ofx), lines_of(from_csv));
    EXPECT_EQ(lines_of(from_xml), lines_of(from_csv));
    EXPECT_EQ(from_ofx.lines()[1].line.bank_id, "2026030601");
    EXPECT_EQ(from_csv.lines()[1].line.bank_id, "");
    EXPECT_DOUBLE_EQ(from_ofx.head()->closing_balance, from_csv.head()->closing_balance);
    EXPECT_EQ(export_bank_reconciliation(ofx_ws.drives, 1, {}).csv, export_bank_reconciliation(ws.drives, 1, {}).csv);
    EXPECT_EQ(export_bank_reconciliation(xml_ws.drives, 1, {}).csv, export_bank_reconciliation(ws.drives, 1, {}).csv);

    // Again: nothing added, not a byte of the file changed.
    for (Workstation* each : {&ws, &ofx_ws}) {
        // Taken after the exports above, so that a change found later can only come from the
        // second import.
        const std::string before = each->folder.read("BANK1");
        const ImportReport again = import_bank_statement(each->drives, each == &ws ? std::string(kStoryCsv) : story_ofx(), {});
        ASSERT_TRUE(again.ok());
        EXPECT_EQ(again.written, 0);
        EXPECT_NE(std::find(again.notes.begin(), again.notes.end(), "4 lines in BANK1 already: not added again"),
                  again.notes.end())
            << ::testing::PrintToString(again.notes);
        // Comparing the bytes also catches a header or match written again, which a count of 0
        // added lines would not show.
        EXPECT_EQ(each->folder.read("BANK1"), before);
    }
    // The OFX of lines taken from CSV: the same lines, though only one side has the bank's ids.
    const std::string before = ws.folder.read("BANK1");
    EXPECT_EQ(import(story_ofx()).written, 0);
    EXPECT_EQ(ws.folder.read("BANK1"), before);
}

// Equal lines are counted, not merged: the file holds two and the later statement three, so
// exactly one is added. Dropping every line that has an equal on file would lose a real payment.
TEST_F(BankStory, ALineTheFileHoldsTwiceIsTwoLinesAndALaterStatementAddsOnlyItsNewLines) {
    const std::string twice = "date,description,amount\r\n2026-03-09,CARD COFFEE,-2.40\r\n2026-03-09,CARD COFFEE,-2.40\r\n";
    // These rows have no balance column, so the opening balance is given. Without it a first
    // import is refused, as a later test shows.
    ASSERT_TRUE(import(twice, {.opening = 0.0}).ok());
    EXPECT_EQ(statement().lines().size(), 2u);
    const std::string three = std::string(twice) + "2026-03-09,CARD COFFEE,-2.40\r\n";
    const ImportReport later = import(three, {.opening = 0.0});
    EXPECT_EQ(later.written, 1);
    EXPECT_EQ(statement().lines().size(), 3u);
    // The closing balance follows the lines: 0.00 + 3 x -2.40 = -7.20.
    EXPECT_DOUBLE_EQ(statement().head()->closing_balance, -7.20);
}

TEST_F(BankStory, ABalanceThatDoesNotFollowIsToldAndAFirstStatementNotFromNothingKeepsItsOpeningBalance) {
    // The account held 1,000.00 before these lines; the third line's balance
    // skips a line the file lacks.
    const std::string csv =
        "date,description,amount,balance\r\n"
        "2026-03-05,ABLE ENGINEERING,500.00,\"1,500.00\"\r\n"
        "2026-03-06,CHEQUE 000501,-700.00,800.00\r\n"
        "2026-03-08,CHEQUE,-40.00,750.00\r\n";
    const ImportReport report = import(csv);
    ASSERT_TRUE(report.ok()) << report.problems.front().reason;
    EXPECT_EQ(report.notes, (std::vector<std::string>{
                                "line 4: the balance 750.00 is not the balance before it plus the amount (760.00): a "
                                "line missing from the file?",
                                "the balance before the first line, 1000.00, is the statement file's opening balance, "
                                "to be matched as a line",
                                "3 lines added to BANK1 (bank account 1, BANK A/C 1)",
                                "3 matches made automatically",
                                "the bank's balance at 08.03.26: 750.00",
                            }));
    const BankStatement s = statement();
    // Four lines though the report says 3 added: the opening balance is filed as a line of its
    // own, ahead of the imported ones.
    ASSERT_EQ(s.lines().size(), 4u);
    EXPECT_EQ(s.lines()[0].line.line_kind, StatementLine::kOpeningBalance);
    EXPECT_EQ(trim_right(s.lines()[0].line.description), "OPENING BALANCE");
    EXPECT_DOUBLE_EQ(s.lines()[0].line.amount, 1000.00);
    EXPECT_FALSE(s.match_of_line(s.lines()[0].record)) << "in no book until it is matched by hand";
    // The missing line is not lost in the opening: the difference is the
    // lines in no book (the opening) less the 10.00 no line explains.
    const auto rows = exported();
    EXPECT_EQ(figure(rows, "statement_balance"), "750.00");
    EXPECT_EQ(figure(rows, "unmatched_statement_lines"), "1000.00");
    // 750.00 less (-99.20 + 40.00 - 180.80 = -240.00) is 990.00, which is also 1,000.00 - 10.00.
    EXPECT_EQ(figure(rows, "difference"), "990.00");
}

TEST_F(BankStory, AFileWithBadRowsImportsNothingAndNamesEachRow) {
    const std::string bad =
        "date,description,amount,balance\r\n"
        "05/03/2026,ABLE ENGINEERING,500.00,500.00\r\n"
        "31/02/2026,CHEQUE,-700.00,-200.00\r\n"
        "08/03/2026,CHEQUE,-40.001,-240.00\r\n"
        "10/03/2026,CAF\xC3\x89 \xE2\x82\xAC,-12.50,x\r\n";
    const ImportReport report = import(bad);
    ASSERT_FALSE(report.ok());
    std::vector<std::string> problems;
    for (const ImportProblem& p : report.problems) problems.push_back(std::to_string(p.line) + ": " + p.reason);
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "3: date: \"31/02/2026\" is not a date written YYYY-MM-DD or DD/MM/YYYY (1980 to 2079)",
                            "4: amount: \"-40.001\" is not an amount of money (money in positive, out negative)",
                            "5: balance: \"x\" is not an amount of money",
                            "5: description: \"€\" (U+20AC) is not a character the suite can hold (it keeps the PC "
                            "character set, without control characters)",
                        }));
    // The refusal comes before anything is written: the statement file is not even created.
    EXPECT_FALSE(ws.folder.exists("BANK1"));

    std::string ofx = story_ofx();
    // The 14 characters replaced are the tag and its amount, so the rest of the OFX stays as it
    // was and the one problem expected comes from this amount.
    ofx.replace(ofx.find("<TRNAMT>-40.00"), 14, "<TRNAMT>forty");
    const ImportReport refused = import(ofx);
    ASSERT_EQ(refused.problems.size(), 1u);
    EXPECT_EQ(refused.problems[0].reason, "TRNAMT: \"forty\" is not an amount");
    EXPECT_EQ(refused.problems[0].line, static_cast<int>(std::count(ofx.begin(), ofx.begin() + ofx.find("forty"), '\n')) - 2)
        << "the line of its STMTTRN";
    EXPECT_FALSE(ws.folder.exists("BANK1"));

    const ImportReport no_balance = import("date,description,amount\r\n2026-03-05,ABLE,500.00\r\n");
    ASSERT_EQ(no_balance.problems.size(), 1u);
    EXPECT_EQ(no_balance.problems[0].line, 0);
    EXPECT_NE(no_balance.problems[0].reason.find("--opening"), std::string::npos);
}

TEST_F(BankStory, TheToolsImportAndExportAndSayWhyWhenTheyCannot) {
    ws.folder.write("march.csv", std::string(kStoryCsv));
    std::string err;
    // Must run before the import below, while the folder still has no statement.
    const CommandResult none = run_tool("daybook-export", {"bank-reconciliation", ws.folder.path()}, &err);
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(err, "daybook-export: no bank statement has been imported for bank account 1 (BANK A/C 1): "
                   "daybook-import bank FILE\n");

    const CommandResult imported = run_tool("daybook-import", {"bank", ws.folder.file("march.csv"), ws.folder.path()}, &err);
    EXPECT_EQ(imported.status, 0) << err;
    EXPECT_EQ(imported.out,
              "4 lines added to BANK1 (bank account 1, BANK A/C 1)\n3 matches made automatically\n"
              "the bank's balance at 10.03.26: -252.50\n");

    // 31 March is after every line of the story, so the figures are those of the export without a
    // date.
    const CommandResult csv = run_tool("daybook-export", {"bank-reconciliation", "--as-at", "2026-03-31", ws.folder.path()}, &err);
    EXPECT_EQ(csv.status, 0) << err;
    EXPECT_TRUE(csv.out.starts_with("side,date,reference,description,amount,matched\r\nbook,2026-03-02,100231,")) << csv.out;
    EXPECT_TRUE(csv.out.ends_with("unmatched_statement_lines,-12.50\r\ndifference,-12.50\r\n")) << csv.out;
    // The UTF-8 byte order mark comes only when asked for: the output checked above starts
    // directly with "side".
    EXPECT_TRUE(run_tool("daybook-export", {"bank-reconciliation", "--bom", ws.folder.path()}).out.starts_with("\xEF\xBB\xBFside,"));

    // Well formed but no day of the calendar, so it is refused rather than moved on to 2 March.
    EXPECT_EQ(run_tool("daybook-export", {"bank-reconciliation", "--as-at", "2026-02-30", ws.folder.path()}, &err).status, 2);
    EXPECT_TRUE(err.starts_with("daybook-export: --as-at 2026-02-30: not a date of the calendar")) << err;
    EXPECT_EQ(run_tool("daybook-export", {"bank-reconciliation", "--account", "3", ws.folder.path()}, &err).status, 2);
    EXPECT_EQ(err, "daybook-export: the posting tables have no bank account 3\n");
    // The same wrong account gives status 1 here and 2 from the export tool, and this message
    // begins with the statement's path.
    EXPECT_EQ(run_tool("daybook-import", {"bank", "--account", "3", ws.folder.file("march.csv"), ws.folder.path()}, &err).status, 1);
    EXPECT_TRUE(err.starts_with(ws.folder.file("march.csv") + ": the posting tables have no bank account 3 (they have 2)\n")) << err;

    ws.folder.write("bad.csv", "date,description,amount\r\n2026-03-11,INTEREST,0.1.2\r\n");
    const CommandResult bad = run_tool("daybook-import", {"bank", ws.folder.file("bad.csv"), ws.folder.path()}, &err);
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(err, ws.folder.file("bad.csv") + ":2: amount: \"0.1.2\" is not an amount of money (money in positive, out "
                   "negative)\ndaybook-import: nothing imported (1 problem)\n");
}

}  // namespace
}  // namespace daybook::testing
