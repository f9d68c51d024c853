// The PDF printer: printed bytes laid out as pages, and a printed run of
// the real account list made into a PDF whose text, read back by
// pdftotext, is the plain printer's page for page.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "exchange/pdf_printer.h"
#include "tests/exchange/exchange_fixture.h"

namespace daybook {
namespace {

using testing::pdf_pages;

TEST(PdfPrinterTest, FormFeedsAndThePageLengthBreakPagesAndControlBytesAreDropped) {
    testing::TempFolder folder;
    PdfPrinter printer(folder.file("out.pdf"), 3);
    // A form feed at the top of a page adds no page; ESC "@", ESC "E" / "F"
    // and a colour ESC "r" n are dropped; a struck-again line keeps what a
    // blank passes over.
    printer.write("\f\x1b@ONE\r\n\x1b" "EBOLD\x1b" "F\r\nAB   \rA  CD\r\nFOUR\r\n\f\fFIVE\x1br1 RED\x07\r\n");
    const std::vector<std::vector<std::string>> pages = printer.pages();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0], (std::vector<std::string>{"ONE", "BOLD", "AB CD"}));
    EXPECT_EQ(pages[1], (std::vector<std::string>{"FOUR"}));
    EXPECT_EQ(pages[2], (std::vector<std::string>{"FIVE RED"}));
    printer.close();
    ASSERT_TRUE(std::filesystem::exists(folder.file("out.pdf")));
    EXPECT_EQ(pdf_pages(folder.file("out.pdf")), pages);
}

TEST(PdfPrinterTest, ThePoundSignAndAccentsComeThroughAndNothingPrintedWritesNoFile) {
    testing::TempFolder folder;
    {
        PdfPrinter printer(folder.file("pound.pdf"));
        printer.write("TOTAL \x9c" "12.50 CAF\x82\r\n");   // CP437 pound sign and e acute
    }
    EXPECT_EQ(pdf_pages(folder.file("pound.pdf")),
              (std::vector<std::vector<std::string>>{{"TOTAL \u00A312.50 CAF\u00E9"}}));
    { PdfPrinter unused(folder.file("none.pdf")); }
    EXPECT_FALSE(std::filesystem::exists(folder.file("none.pdf")));
}

TEST(PdfPrinterTest, TheSettingNamesTheFileAndMaybeThePageLength) {
    std::string path;
    int lines = 0;
    EXPECT_TRUE(pdf_printer_setting("pdf:/tmp/a.pdf", path, lines));
    EXPECT_EQ(path, "/tmp/a.pdf");
    EXPECT_EQ(lines, 66);
    EXPECT_TRUE(pdf_printer_setting("pdf:59:out.pdf", path, lines));
    EXPECT_EQ(path, "out.pdf");
    EXPECT_EQ(lines, 59);
    EXPECT_FALSE(pdf_printer_setting("/tmp/printer.txt", path, lines));
    EXPECT_FALSE(pdf_printer_setting("pdf:", path, lines));
}

// The account list of 134 customers (its pages of 50 and 34 lines) printed
// by the real program on a page printer, whose page-start string is a form
// feed: once to printer.txt and once to a PDF.
TEST(PdfPrinterTest, APrintedAccountListReadsBackPageForPageAsThePlainPrinterOutput) {
    testing::TempFolder folder;
    const std::string demo = folder.file("demo");
    testing::make_demo_company_on_a_page_printer(demo);
    std::string rows = "name,address_1,post_code,credit_limit\r\n";
    for (int i = 1; i <= 130; ++i) rows += "CUSTOMER " + std::to_string(i) + " \u00A3,HIGH STREET,AB1 2CD,100.00\r\n";
    folder.write("many.csv", rows);
    std::string err;
    ASSERT_EQ(testing::run_tool("daybook-import", {"customers", folder.file("many.csv"), demo}, &err).status, 0) << err;

    testing::run_printing(demo, 'S', "LDG14", "1\\r1\\r\\r\\rQQ\\r", "pdf:" + demo + "/list.pdf");
    testing::run_printing(demo, 'S', "LDG14", "1\\r1\\r\\r\\rQQ\\r");
    ASSERT_TRUE(std::filesystem::exists(demo + "/list.pdf"));

    // The plain output, its CP437 pound sign in UTF-8, split at its form feeds.
    ASSERT_NE(folder.read("demo/printer.txt").find('\f'), std::string::npos);
    const std::vector<std::vector<std::string>> expected = testing::printed_pages(demo);
    ASSERT_EQ(expected.size(), 2u);
    EXPECT_EQ(expected[0].size(), 57u) << "6 heading lines, an empty line, 50 accounts";

    const std::vector<std::vector<std::string>> pages = pdf_pages(demo + "/list.pdf");
    ASSERT_EQ(pages.size(), expected.size());
    for (std::size_t p = 0; p < pages.size(); ++p) EXPECT_EQ(pages[p], expected[p]) << "page " << p + 1;
    EXPECT_TRUE(pages[1].back().starts_with(" 134 CUSTOMER 130 \u00A3")) << pages[1].back();
}

// A statement run of the demonstration company (every customer in debit,
// with narratives) on the page printer: printed to printer.txt, and to a
// PDF, whose text is the plain output's, statement for statement.
TEST(PdfPrinterTest, AStatementRunReadsBackPageForPageAsThePlainPrinterOutput) {
    testing::TempFolder folder;
    const std::string demo = folder.file("demo");
    testing::make_demo_company_on_a_page_printer(demo);

    const std::string keys = "\\rN\\r\\r\\r2\\r\\r\\rE\\rE\\r";
    testing::run_printing(demo, 'S', "statements", keys, "pdf:" + demo + "/statements.pdf");
    testing::run_printing(demo, 'S', "statements", keys);
    ASSERT_TRUE(std::filesystem::exists(demo + "/statements.pdf"));

    const std::vector<std::vector<std::string>> expected = testing::printed_pages(demo);
    ASSERT_GE(expected.size(), 2u) << "a statement for each customer in debit";
    const std::vector<std::vector<std::string>> pages = pdf_pages(demo + "/statements.pdf");
    ASSERT_EQ(pages.size(), expected.size());
    for (std::size_t p = 0; p < pages.size(); ++p) EXPECT_EQ(pages[p], expected[p]) << "statement " << p + 1;
    ASSERT_GT(pages[0].size(), 6u);
    EXPECT_NE(pages[0][6].find("ACME BUILDERS LTD"), std::string::npos) << pages[0][6];
}

}  // namespace
}  // namespace daybook
