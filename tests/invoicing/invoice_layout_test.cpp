// The invoice layout sample on a custom INVOICE.LU: the questions, the
// samples of exactly the form's length, the two layout errors, and the
// chain to the program the file names.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/run_time_error.h"
#include "tests/invoicing/invoice_fixture.h"

namespace daybook::testing {
namespace {

// Runs the layout program against an INVOICE.LU that each test writes first. The file's first line
// gives the program to chain to, a name and the form length; each later line gives a print line, a
// column and a field length, and 99,0,0 ends the list. Tests then read the screen, the printed
// lines and the bell count. An empty result from ws.run means the program ended without chaining.
std::string read_file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class InvoiceLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { trading.start(); }
    Workstation ws;
    TradingCompany trading{ws};
};

TEST_F(InvoiceLayoutTest, PrintsSamplesOfTheFormLengthAndChainsToTheNamedProgram) {
    ws.folder.write("INVOICE.LU", "\"invoice_production\",\"INVOICE\",10\r\n2,5,3\r\n2,40,4\r\n5,70,10\r\n99,0,0\r\n");
    // With no keys queued the run stops at its first wait, which leaves the stationery message on
    // the screen to be read.
    EXPECT_THROW(ws.run("invoice_layout"), InputEnded);
    EXPECT_EQ(ws.screen.text(9, 11, 58), "LOAD THE INVOICE STATIONERY THEN PRESS ANY KEY TO CONTINUE");
    EXPECT_NE(ws.screen.dump().find("PRINT SAMPLE INVOICES"), std::string::npos);

    // The space answers the stationery message, the small y is refused with a bell, and each
    // capital Y prints one sample.
    ws.type(" yYY");
    EXPECT_THROW(ws.run("invoice_layout"), InputEnded);
    EXPECT_EQ(ws.screen.text(9, 20, 40), "DO YOU WANT TO PRINT A SAMPLE INVOICE ? ");
    EXPECT_EQ(ws.screen.cursor_column(), 61);
    EXPECT_EQ(ws.screen.bells(), 1);   // lower-case y
    std::vector<std::string> sample = trimmed(ws.printer.lines());
    const std::vector<std::string> form = {"",
                                           at({{5, "XXX"}, {40, "XXXX"}}),
                                           "",
                                           "",
                                           at({{70, "XXXXXXXXXX"}}),
                                           "", "", "", "", ""};
    // Two samples of ten lines. The blank lines after the last field are printed too, so that the
    // second form starts at the top of its own sheet.
    ASSERT_EQ(sample.size(), 20u);
    EXPECT_EQ(std::vector<std::string>(sample.begin(), sample.begin() + 10), form);
    EXPECT_EQ(std::vector<std::string>(sample.begin() + 10, sample.end()), form);

    ws.type(" N");
    // The name comes from the first field of the file, here in quotes; the other tests write it
    // without them.
    EXPECT_EQ(ws.run("invoice_layout"), "invoice_production");
    EXPECT_EQ(ws.screen.text(11, 35, 11), "PLEASE WAIT");
}

TEST_F(InvoiceLayoutTest, CLeavesWithoutASample) {
    // Uses the installed layout file itself, so a change to its first line can fail this test.
    ws.folder.write("INVOICE.LU", read_file_text(std::string(DAYBOOK_SOURCE_DIR) + "/install/INVOICE.LU"));
    ws.type(" C");
    EXPECT_EQ(ws.run("invoice_layout"), "LDGMAIN");   // the shipped file names the ledger menu
    EXPECT_TRUE(ws.printer.bytes().empty());
}

TEST_F(InvoiceLayoutTest, LinesGoingBackwardsEndTheProgramAtOnce) {
    ws.folder.write("INVOICE.LU", "LDGMAIN,INVOICE,10\r\n5,5,3\r\n4,40,4\r\n99,0,0\r\n");
    EXPECT_EQ(ws.run("invoice_layout"), "");
    EXPECT_NE(ws.screen.dump().find("FILE LINE COUNT INCORRECT"), std::string::npos);
    EXPECT_TRUE(ws.printer.bytes().empty());
}

TEST_F(InvoiceLayoutTest, AFieldReachingColumn80StopsTheSampleWithTheLayoutError) {
    // 71 + 10 - 1 = 80, one column too far. The ten characters at column 70 in the first test end
    // at 79 and are printed.
    ws.folder.write("INVOICE.LU", "LDGMAIN,INVOICE,10\r\n2,5,3\r\n3,71,10\r\n99,0,0\r\n");
    ws.type(" Y");
    EXPECT_EQ(ws.run("invoice_layout"), "");
    const std::string screen = ws.screen.dump();
    EXPECT_NE(screen.find("LAYOUT DATA ERROR - LINE  3 COL  71 - LENGTH  10"), std::string::npos) << screen;
    EXPECT_NE(screen.find("CONTACT YOUR SUPPLIER"), std::string::npos);
    // The count is exact, so any other bell in the run would fail here too.
    EXPECT_EQ(ws.screen.bells(), 200);
}

}  // namespace
}  // namespace daybook::testing
