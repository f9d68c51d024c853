// The reprint: an invoice and a credit note produced in one run are each
// printed again, by their numbers, from the entries file, on the same form
// as the original line for line but for the COPY mark; a number the file
// does not hold is refused; nothing is written.
#include <gtest/gtest.h>

#include "invoicing/invoice_reprint.h"
#include "platform/run_time_error.h"
#include "tests/invoicing/invoice_fixture.h"

namespace daybook::testing {
namespace {

// Runs invoice production once per test to put an invoice and a credit note on a fresh company's
// books, keeps the two printed forms as originals, then drives the reprint program by keystrokes
// on the same workstation. The tests compare the reprint's printer lines, screen text, bell count
// and ledger files with what production left. The printer capture is emptied between the two
// programs, so what a reprint returns holds no original.
const std::string kCrownCreditNote =
    "{Enter}4{Enter}2{Enter}RETURNS{Enter}{Enter}{Enter}S2{Enter}{Enter}{Enter}{Enter}{Enter}3{Enter}E{Enter}{Enter}";
constexpr std::size_t kFormLines = 62;
constexpr std::size_t kCopyMarkLine = 19;   // header line 14

class InvoiceReprintTest : public ::testing::Test {
protected:
    void SetUp() override {
        trading.start();
        // The first Enter passes the printer warning; after E ends the run, the last Enter answers
        // the prompt to change back to normal stationery.
        ws.type("{Enter}" + kAbleInvoice + kCrownCreditNote + "E{Enter}{Enter}");
        ASSERT_EQ(ws.run("invoice_production"), "LDGMAIN") << ws.screen_dump();
        const std::vector<std::string> printed = ws.printer.lines();
        ASSERT_GE(printed.size(), 2 * kFormLines);
        invoice.assign(printed.begin(), printed.begin() + kFormLines);
        credit_note.assign(printed.begin() + kFormLines, printed.begin() + 2 * kFormLines);
        ws.printer = CapturedPrinter();
    }
    std::vector<std::string> reprint(const std::string& keys) {
        ws.start_suite('S');
        ws.type("{Enter}" + keys + "E{Enter}");
        // EXPECT, not ASSERT, because a fatal assertion can't be used in a function that returns a
        // value.
        EXPECT_EQ(ws.run("invoice_reprint"), "LDGMAIN");
        return ws.printer.lines();
    }
    static std::string marked(const std::string& line) {
        std::string out = line;
        // Padding to 80 keeps position 33 inside the string, since replace throws when it starts
        // past the end; the mark is 14 characters, so the length stays the same.
        out.resize(std::max<std::size_t>(out.size(), 80), ' ');
        out.replace(33, 14, "***  COPY  ***");
        while (!out.empty() && out.back() == ' ') out.pop_back();
        return out;
    }
    static std::string trimmed_line(std::string line) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        return line;
    }
    Workstation ws;
    // Declared after ws, which it is built from: members are constructed in order of declaration.
    TradingCompany trading{ws};
    std::vector<std::string> invoice, credit_note;
};

TEST_F(InvoiceReprintTest, EachDocumentComesOutAsOriginallyPrintedMarkedCopy) {
    const std::string before = ws.folder.read("SENTRIES") + ws.folder.read("STRAN") + ws.folder.read("STOCK");
    const std::vector<std::string> copies = reprint("1{Enter}Y{Enter}2{Enter}Y{Enter}");
    ASSERT_GE(copies.size(), 2 * kFormLines);
    // The second of each pair is where that document's copy starts in the reprint's output, 0 or
    // 62.
    for (const auto& [original, first] : {std::pair{&invoice, std::size_t{0}}, std::pair{&credit_note, kFormLines}}) {
        for (std::size_t n = 0; n < kFormLines; ++n) {
            const std::string copy = trimmed_line(copies[first + n]);
            if (n == kCopyMarkLine) {
                EXPECT_EQ(trimmed_line((*original)[n]), "") << "the mark stands where the form prints nothing";
                EXPECT_EQ(copy, marked((*original)[n])) << "form line " << n + 1;
            } else {
                EXPECT_EQ(copy, trimmed_line((*original)[n])) << "form line " << n + 1;
            }
        }
    }
    EXPECT_EQ(trimmed_line(copies[kFormLines + 20]), std::string(30, ' ') + "***  CREDIT NOTE  ***");
    EXPECT_EQ(ws.screen.text(22, 10, 27), "COPY OF CREDIT NOTE 2 PRINT");
    EXPECT_EQ(ws.folder.read("SENTRIES") + ws.folder.read("STRAN") + ws.folder.read("STOCK"), before)
        << "a reprint writes nothing";
}

TEST_F(InvoiceReprintTest, TheDocumentFoundIsShownBeforeItIsPrintedAndNCancelsIt) {
    ws.start_suite('S');
    ws.type("{Enter}1{Enter}");
    // The keys run out at the print question, which leaves the screen standing there to be read.
    EXPECT_THROW(ws.run("invoice_reprint"), InputEnded);
    EXPECT_EQ(ws.screen.text(10, 10, 54), "INVOICE 1 OF 15.03.87   ACCOUNT 1 ABLE ENGINEERING LTD");
    EXPECT_EQ(ws.screen.text(11, 10, 12), "TOTAL 111.59");
    EXPECT_EQ(ws.screen.text(13, 10, 21), std::string(kPrintCopyQuestion));
    // The capture has not been emptied since SetUp, so this also shows that the unanswered
    // question above printed nothing.
    EXPECT_TRUE(reprint("1{Enter}N{Enter}").empty()) << "N prints nothing";
}

TEST_F(InvoiceReprintTest, ANumberTheEntriesFileDoesNotHoldIsRefused) {
    // Taken after SetUp's run, so that only later bells count.
    const int bells = ws.screen.bells();
    EXPECT_TRUE(reprint("9{Enter}").empty());
    EXPECT_EQ(ws.screen.text(22, 10, 48), "NO DOCUMENT 9 IN THE SALES LEDGER'S ENTRIES FILE");
    EXPECT_GT(ws.screen.bells(), bells);
}

}  // namespace
}  // namespace daybook::testing
