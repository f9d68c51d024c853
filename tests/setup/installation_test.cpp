// The shipped installation files: the STATUS defaults, the printer
// definitions and posting tables that fit the accounts data set-up makes.
#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "setup/company_files.h"
#include "setup/printer_definitions.h"
#include "store/nominal_records.h"
#include "store/posting_table.h"
#include "store/status_file.h"
#include "tests/setup/setup_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/workstation.h"
#include "ui/console.h"
#include "ui/layout_sample.h"

namespace daybook {
namespace {

using testing::installed_status_line;
using testing::record_of;
using testing::TempFolder;

// The macro is a string literal, so it is made a std::string before the folder name can be added
// to it. The tests read the installation files straight from the source tree.
const std::string kInstall = std::string(DAYBOOK_SOURCE_DIR) + "/install/";

TEST(Installation, StatusLineHoldsTheDefaults) {
    const std::string line = installed_status_line();
    // The line must be full length before the loop below indexes it, as the last position looked
    // at is 50.
    ASSERT_EQ(line.size(), 50u);
    struct Default { int position; char value; };
    // Positions count from 1, so position 50 is line[49].
    const Default defaults[] = {{1, ' '}, {2, 'O'}, {3, 'S'}, {5, 'N'}, {7, 'Y'}, {10, ' '}, {11, ' '},
                                {15, ' '}, {20, ' '}, {22, 'M'}, {23, 'N'}, {30, 'N'}, {31, 'Y'},
                                {32, ' '}, {33, 'N'}, {34, 'Y'}, {37, ' '}, {38, 'N'}, {46, 'N'}, {50, 'N'}};
    for (const Default& d : defaults) EXPECT_EQ(line[static_cast<std::size_t>(d.position - 1)], d.value) << d.position;
    // Ties the helper's line to the STATUS file itself, so tests that start from
    // installed_status_line() run on the defaults that are installed.
    EXPECT_EQ(read_status_line(kInstall + "STATUS"), line);
}

TEST(Installation, PrinterFileOffersPlainDotMatrixColourAndPagePrinters) {
    const std::vector<PrinterDefinition> printers = read_printer_definitions(kInstall + "PRINTERS.DRV");
    // Stops the test here if the count is wrong, since the lines below index printers 0 to 3.
    ASSERT_EQ(printers.size(), 4u);
    EXPECT_EQ(printers[0].name, "PLAIN TEXT PRINTER");
    for (const std::string* codes : {&printers[0].page_start, &printers[0].emphasis_on, &printers[0].emphasis_off})
        EXPECT_EQ(decode_control_string(*codes), "");
    // The literal is split because a hex escape takes in every hex digit after it, and E is one:
    // "\x1bE" would be read as a single number.
    EXPECT_EQ(decode_control_string(printers[1].emphasis_on), "\x1b" "E");
    EXPECT_FALSE(is_colour_printer(printers[1].type_code));
    EXPECT_TRUE(is_colour_printer(printers[2].type_code));
    // A form feed starts each page: the printer to choose for PDF output.
    EXPECT_EQ(printers[3].name, "PAGE PRINTER / PDF");
    EXPECT_EQ(decode_control_string(printers[3].page_start), "\f");
    EXPECT_EQ(decode_control_string(printers[3].emphasis_on), "");
    EXPECT_FALSE(is_colour_printer(printers[3].type_code));
}

TEST(Installation, ControlStringsDecodeCodeByCode) {
    EXPECT_EQ(decode_control_string("0"), "");
    EXPECT_EQ(decode_control_string("27,69"), "\x1b" "E");
    EXPECT_EQ(decode_control_string("12"), "\f");
    // A zero on its own means no string at all, but a zero after another code is a real byte. The
    // length 2 is given because a std::string made from a plain literal would end at that zero.
    EXPECT_EQ(decode_control_string("27,0"), std::string("\x1b\0", 2));
    // 300 is more than a byte can hold, and the decoder throws instead of cutting it down.
    EXPECT_THROW(decode_control_string("27,300"), RunTimeError);
    CommonArea common;
    // The common area receives the decoded strings, so "0" arrives as an empty string and not as
    // the character 0.
    put_printer_strings(common, {"X", "0", "0", "0", "0", "0", "P"});
    EXPECT_EQ(common.emphasis_on_string, "");
}

// Every code the posting programs look up has a range whose lowest account
// is the one data set-up names for that purpose.
TEST(Installation, PostingTablesFitTheDaybookAccountsSetUpCreates) {
    TempFolder folder;
    // Set-up has to come first: it creates the nominal files that name_of reads.
    create_company_files(Drives(folder.path()), installed_status_line(), NewCompany{'C', "CO", "", "", "", "", "", "", 1, 1});
    // The account number serves as the record number in a file of 64-byte records. Names are
    // trimmed at the right before they are compared.
    auto name_of = [&](const std::string& file, int account) {
        return trim_right(NominalAccount::decode(record_of(folder, file, 64, account)).name);
    };
    struct Lookup { const char* code; const char* lowest_name; };
    const PostingTable sales = PostingTable::load(kInstall + "SDBSUMM.TAB", 29);
    // Each code goes through the posting table to the lowest account of its range, and that
    // account's record must carry the expected name. The first element is spelled out as a Lookup
    // so that the list's type can be deduced.
    for (const Lookup& l : {Lookup{"AA", "SALES 1"}, {"FC", "V.A.T."}, {"FA", "DEBTORS CONTROL"},
                            {"FD", "BANK A/C 1"}, {"FE", "PETTY CASH"}, {"BC", "DISCOUNTS GIVEN"}})
        EXPECT_EQ(name_of("SDBSUMM", sales.find_category(l.code).lowest), l.lowest_name) << l.code;
    // For these codes only the presence of a range is checked: its lowest account must be 1 or
    // more.
    for (const char* code : {"AB", "DC", "ED", "CB", "ZB"}) EXPECT_GE(sales.find_category(code).lowest, 1) << code;
    // The lookup the other way round, from an account number to its code.
    EXPECT_EQ(sales.account_code(24), "FA");
    EXPECT_EQ(sales.account_codes().size(), 29u);

    const PostingTable purchase = PostingTable::load(kInstall + "PDBSUMM.TAB", 134);
    for (const Lookup& l : {Lookup{"BA", "PURCHASES 1"}, {"FC", "V.A.T."}, {"GA", "CREDITORS CONTROL"},
                            {"FD", "BANK A/C 1"}, {"FE", "CASH"}, {"AC", "DISCOUNTS RECEIVED"}})
        EXPECT_EQ(name_of("PDBSUMM", purchase.find_category(l.code).lowest), l.lowest_name) << l.code;
    for (const char* code : {"BB", "CA", "CD", "CE", "DB", "EC", "LC", "LD", "LB", "ZG", "ZB"})
        EXPECT_GE(purchase.find_category(code).lowest, 1) << code;
    EXPECT_EQ(purchase.account_codes().size(), 134u);

    // The nominal reports show each account under the category of its code's
    // first letter (its group) and of its whole code (its sub-group).
    for (const PostingTable* table : {&sales, &purchase})
        for (const std::string& code : table->account_codes()) {
            // A code without a category shows itself by this description, so the test compares
            // descriptions. For FA it looks up "F" first, then "FA".
            EXPECT_NE(table->find_category(code.substr(0, 1)).description, kCategoryNotFound) << code;
            EXPECT_NE(table->find_category(code).description, kCategoryNotFound) << code;
        }
    EXPECT_EQ(sales.find_category("F").description, "CURRENT ASSETS");
}

// The layout files load, and their samples print whole forms with an "X"
// where the invoice puts its document number and the statement its page.
TEST(Installation, LayoutFilesPrintAWholeSampleForm) {
    struct Form { const char* file; const char* stationery; int length; int line; int column; int width; };
    for (const Form& form : {Form{"INVOICE.LU", "INVOICE", 62, 25, 72, 6}, Form{"STATMNT.LU", "STATEMENT", 63, 19, 78, 2}}) {
        // A new workstation for each form, so the printer holds the lines of that form alone.
        testing::Workstation ws;
        ws.start_suite();
        ws.folder.write(form.file, testing::source_file(std::string("install/") + form.file));
        Console console(ws.station);
        std::optional<Layout> layout = load_layout(console, form.file);
        ASSERT_TRUE(layout) << form.file;
        EXPECT_EQ(layout->program_name, "LDGMAIN");
        EXPECT_EQ(layout->stationery_name, form.stationery);
        EXPECT_EQ(layout->form_length, form.length);
        ASSERT_TRUE(print_layout_sample(console, *layout, 1)) << ws.screen_dump();
        const std::vector<std::string> lines = ws.printer.lines();
        // The sample must fill the form exactly, 62 or 63 lines. Stopping here on a mismatch also
        // keeps the index below in range.
        ASSERT_EQ(static_cast<int>(lines.size()), form.length) << form.file;
        const std::string& line = lines[static_cast<std::size_t>(form.line - 1)];
        EXPECT_EQ(line.substr(static_cast<std::size_t>(form.column - 1), static_cast<std::size_t>(form.width)),
                  std::string(static_cast<std::size_t>(form.width), 'X')) << form.file;
        EXPECT_EQ(ws.screen.bells(), 0);
    }
}

}  // namespace
}  // namespace daybook
