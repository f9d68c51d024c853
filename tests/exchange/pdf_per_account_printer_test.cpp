// One PDF per account: the pages of each account's document filed apart
// and read back with pdftotext, statements of three customers printed by
// the real program, and remittance advices to two suppliers.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "exchange/pdf_per_account_printer.h"
#include "menus/remittance_advices.h"
#include "posting/cash_book_remittance.h"
#include "store/file_access.h"
#include "tests/exchange/exchange_fixture.h"
#include "tests/support/company.h"

namespace daybook {
namespace {

using testing::pdf_pages;
using Pages = std::vector<std::vector<std::string>>;

std::set<std::string> files_in(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

TEST(PdfPerAccountPrinterTest, EachAccountsPagesGoToAFileOfItsOwnAndASecondCopyJoinsThem) {
    testing::TempFolder folder;
    const std::string out = folder.file("out/statements");   // made when first written
    PdfPerAccountPrinter printer(out, 10);
    printer.write("\fALIGNMENT\r\n");
    printer.begin_account_document({"statement", 'S', 12, 221226});
    printer.write("\fACME \x1b");   // an escape command split across two writes
    printer.write("EBUILDERS \x9c\r\n");
    printer.end_account_document();
    // Written as the document ends, for sending while the run goes on.
    EXPECT_EQ(pdf_pages(out + "/statement-sales-0012-2022-12-26.pdf"), (Pages{{"ACME BUILDERS \u00A3"}}));

    printer.begin_account_document({"statement", 'S', 3, 221226});
    printer.write("\fSMITH\r\n");
    // The next starts (the last has ended): the second copy of 12.
    printer.begin_account_document({"statement", 'S', 12, 221226, true});
    printer.write("\fACME COPY 2\r\n");
    printer.end_account_document();
    printer.begin_account_document({"remittance", 'P', 3, 221226});
    printer.write("\fTO: SMITH\r\n");
    printer.end_account_document();
    printer.write("REPORT\r\n");
    // Another run's statement of 3 replaces the first.
    printer.begin_account_document({"statement", 'S', 3, 221226});
    printer.write("\fSMITH AGAIN\r\n");
    printer.end_account_document();
    printer.close();

    EXPECT_EQ(files_in(out), (std::set<std::string>{"other-pages.pdf", "remittance-purchase-0003-2022-12-26.pdf",
                                                     "statement-sales-0003-2022-12-26.pdf",
                                                     "statement-sales-0012-2022-12-26.pdf"}));
    EXPECT_EQ(pdf_pages(out + "/statement-sales-0012-2022-12-26.pdf"), (Pages{{"ACME BUILDERS \u00A3"}, {"ACME COPY 2"}}));
    EXPECT_EQ(pdf_pages(out + "/statement-sales-0003-2022-12-26.pdf"), (Pages{{"SMITH AGAIN"}}));
    EXPECT_EQ(pdf_pages(out + "/remittance-purchase-0003-2022-12-26.pdf"), (Pages{{"TO: SMITH"}}));
    EXPECT_EQ(pdf_pages(out + "/other-pages.pdf"), (Pages{{"ALIGNMENT", "REPORT"}}));
}

TEST(PdfPerAccountPrinterTest, OnlyControlBytesOutsideTheDocumentsMakeNoOtherPages) {
    testing::TempFolder folder;
    {
        PdfPerAccountPrinter printer(folder.path());
        printer.write("\x1b@\f");
        printer.begin_account_document({"statement", 'P', 1, 870315});
        printer.write("\fLEDGER COPY\r\n");
        // Never ended: closing the printer ends it.
    }
    EXPECT_EQ(files_in(folder.path()), (std::set<std::string>{"statement-purchase-0001-1987-03-15.pdf"}));
}

TEST(PdfPerAccountPrinterTest, TheFileNameAndTheSetting) {
    const struct {
        AccountDocument document;
        std::string name;
    } names[] = {
        {{"statement", 'S', 7, 221226}, "statement-sales-0007-2022-12-26.pdf"},
        {{"statement", 'P', 12345, 870315}, "statement-purchase-12345-1987-03-15.pdf"},
        {{"remittance", 'P', 2, 871301}, "remittance-purchase-0002-undated.pdf"},
    };
    for (const auto& n : names) EXPECT_EQ(account_document_file_name(n.document), n.name);

    std::string folder;
    int lines = 0;
    EXPECT_TRUE(pdf_per_account_setting("pdf-per-account:/tmp/statements", folder, lines));
    EXPECT_EQ(folder, "/tmp/statements");
    EXPECT_EQ(lines, 66);
    EXPECT_TRUE(pdf_per_account_setting("pdf-per-account:59:out", folder, lines));
    EXPECT_EQ(folder, "out");
    EXPECT_EQ(lines, 59);
    EXPECT_FALSE(pdf_per_account_setting("pdf:/tmp/a.pdf", folder, lines));
    EXPECT_FALSE(pdf_per_account_setting("pdf-per-account:", folder, lines));
    EXPECT_FALSE(pdf_per_account_setting("/tmp/printer.txt", folder, lines));
}

// Two copies of the statements of customers 1 to 3 of the demonstration
// company, printed by the real program on a page printer: to printer.txt
// (1, 2, 3, 1, 2, 3), and one PDF per customer holding its two copies,
// whose text is the plain output's statements for that customer.
TEST(PdfPerAccountPrinterTest, StatementsOfThreeCustomersGoToOnePdfEach) {
    testing::TempFolder folder;
    const std::string demo = folder.file("demo");
    testing::make_demo_company_on_a_page_printer(demo);
    // Customers 1 to 3, all of them, two copies; run on 22.12.26, so the
    // files are dated 2026-12-22.
    const std::string keys = "\\rN\\r\\r3\\r1\\r2\\r\\rE\\rE\\r";
    const std::string out = folder.file("statements");
    testing::run_printing(demo, 'S', "statements", keys, "pdf-per-account:" + out);
    testing::run_printing(demo, 'S', "statements", keys);

    const Pages printed = testing::printed_pages(demo);
    ASSERT_EQ(printed.size(), 6u) << "two copies of three one-page statements";
    EXPECT_EQ(files_in(out), (std::set<std::string>{"statement-sales-0001-2026-12-22.pdf",
                                                     "statement-sales-0002-2026-12-22.pdf",
                                                     "statement-sales-0003-2026-12-22.pdf"}));
    const char* customers[] = {"ACME BUILDERS LTD", "BRIGHTWELL GARDEN CENTRE", "CASTLE HOTELS PLC"};
    for (std::size_t n = 0; n < 3; ++n) {
        SCOPED_TRACE(customers[n]);
        const Pages pages = pdf_pages(out + "/statement-sales-000" + std::to_string(n + 1) + "-2026-12-22.pdf");
        ASSERT_EQ(pages, (Pages{printed[n], printed[n + 3]}));
        ASSERT_GT(pages[0].size(), 6u);
        EXPECT_NE(pages[0][6].find(customers[n]), std::string::npos) << pages[0][6];
    }
}

// The advices of three payments, each in its supplier's own PDF.
TEST(PdfPerAccountPrinterTest, RemittanceAdvicesGoToOnePdfForEachSupplier) {
    testing::Workstation ws;
    testing::Company company(ws, 10, 10);
    company.supplier(1, "NORTHERN SUPPLIES").invoice("NS100", 60);
    company.supplier(2, "WESTERN TIMBER").invoice("WT7", 20);
    company.start('P');
    {
        FileAccess files(ws.drives);
        files.open(9, "REMINFO", kTransactionRecordLength);
        write_remittance(files, 9, {"000101", 1, 0, {{2, -60}}, 0}, "15.03.87");
        write_remittance(files, 9, {"000102", 2, 0, {{3, -20}}, -5}, "15.03.87");
        write_remittance(files, 9, {"000103", 1, 0, {}, -15}, "15.03.87");   // a second payment to supplier 1
    }
    {
        // An earlier run's advice to supplier 2 is replaced.
        PdfPerAccountPrinter earlier(ws.folder.file("advices"));
        earlier.begin_account_document({"remittance", 'P', 2, 870315});
        earlier.write("\fOLD ADVICE\r\n");
    }
    const std::string out = ws.folder.file("advices");
    PdfPerAccountPrinter printer(out);
    Station station{ws.common, ws.terminal, printer, ws.drives, ws.clock, ws.station.programs};
    ws.type("{Enter}");   // the printer warning
    ASSERT_EQ(remittance_advices(station), "LDGMAIN");
    printer.close();

    EXPECT_EQ(files_in(out), (std::set<std::string>{"remittance-purchase-0001-1987-03-15.pdf",
                                                     "remittance-purchase-0002-1987-03-15.pdf"}));
    const auto text = [&](const std::string& file) {
        std::string all;
        for (const auto& page : pdf_pages(out + "/" + file)) {
            for (const std::string& line : page) all += line + "\n";
        }
        return all;
    };
    const std::string first = text("remittance-purchase-0001-1987-03-15.pdf");
    const std::string second = text("remittance-purchase-0002-1987-03-15.pdf");
    EXPECT_NE(first.find("OUR REFERENCE: 000101"), std::string::npos) << first;
    EXPECT_NE(first.find("OUR REFERENCE: 000103"), std::string::npos) << "both payments' advices\n" << first;
    EXPECT_EQ(second.find("OLD ADVICE"), std::string::npos) << second;
    EXPECT_NE(first.find("NORTHERN SUPPLIES"), std::string::npos) << first;
    EXPECT_NE(first.find("NS100"), std::string::npos) << first;
    EXPECT_EQ(first.find("WESTERN TIMBER"), std::string::npos) << first;
    EXPECT_NE(second.find("WESTERN TIMBER"), std::string::npos) << second;
    EXPECT_NE(second.find("PAID ON ACCOUNT"), std::string::npos) << second;
    EXPECT_EQ(second.find("NORTHERN SUPPLIES"), std::string::npos) << second;
}

}  // namespace
}  // namespace daybook
