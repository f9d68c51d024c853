// Data set-up typed through: the screens it shows, what it refuses, and the
// 22 files it creates, read back record by record.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/run_time_error.h"
#include "store/account_records.h"
#include "store/company_record.h"
#include "store/nominal_records.h"
#include "store/status_file.h"
#include "store/stock_records.h"
#include "store/vat_record.h"
#include "store/transaction_records.h"
#include "tests/setup/setup_fixture.h"
#include "tests/support/workstation.h"

namespace daybook {
namespace {

using testing::data_setup_keys;
using testing::installed_status_line;
using testing::record_count;
using testing::record_of;
using testing::Workstation;

// Types whole data set-up sessions into a simulated workstation and checks what comes of them. A
// test queues keys on ws, runs "data_setup", then looks at the screen or decodes records straight
// from the folder. SetUp supplies the STATUS line that the program must find before it can begin.
// A session that reaches its end returns an empty string; one whose keys run out while the program
// still waits throws InputEnded, which leaves the screen as it stood for inspection. Records are
// numbered from 1, and record_of needs the file's record length to find one.
class DataSetup : public ::testing::Test {
protected:
    void SetUp() override { ws.folder.write("STATUS", installed_status_line() + "\r\n"); }
    // An account's number is its record number in a chart file of 64-byte records, so account 24
    // is record 24. The stored name is padded, hence the trim before it is compared.
    std::string nominal_name(const std::string& file, long account) {
        return trim_right(NominalAccount::decode(record_of(ws.folder, file, 64, account)).name);
    }
    Workstation ws;
};

TEST_F(DataSetup, CreatesEveryFileWithTheRequestedCounts) {
    // The two counts differ so that a customer file made with the supplier count, or the reverse,
    // shows up in the table below.
    ws.type(data_setup_keys("ACME SUPPLIES LTD", "200", "150"));
    EXPECT_EQ(ws.run("data_setup"), "");
    // Nothing left over proves that the typed script and the program's questions match one for
    // one; an extra or missing question would shift the later answers.
    EXPECT_EQ(ws.terminal.keys_left(), 0u);

    struct Expected { const char* file; std::size_t length; long records; };
    // Files with a leading header have one record more than the accounts: STRAN is 200 + 1 = 201,
    // and PTRAN, REMINFO and PTRAN2 are 150 + 1 = 151. The name, control and extension files have
    // no header, so record n there is account n.
    const Expected files[] = {
        {"NAME", 128, 2},     {"CUSTNA", 128, 200}, {"CUSTCTRL", 128, 200}, {"SUPPNA", 128, 150},
        {"SUPPCTRL", 128, 150}, {"STRAN", 32, 201},  {"PTRAN", 32, 151},     {"NOMINAL", 64, 250},
        {"NOMTRANS", 32, 1000}, {"SDBSUMM", 64, 29}, {"SDBTRANS", 32, 200},  {"PDBSUMM", 64, 134},
        {"PDBTRANS", 32, 200}, {"REMINFO", 32, 151}, {"PTRAN2", 32, 151},    {"CUSTEXT", 128, 200},
        {"SUPPEXT", 128, 150},
    };
    // The file name is added to the failure text because the loop gives the same source line for
    // each file.
    for (const Expected& e : files) EXPECT_EQ(record_count(ws.folder, e.file, e.length), e.records) << e.file;

    // The first and last accounts stand for the run between them; an off-by-one in the filling
    // would spoil one of these ends.
    for (long n : {1L, 200L}) {
        EXPECT_TRUE(is_free_account(AccountName::decode(record_of(ws.folder, "CUSTNA", 128, n))));
        EXPECT_EQ(record_of(ws.folder, "CUSTCTRL", 128, n), AccountBalance::free().encode());
        EXPECT_EQ(record_of(ws.folder, "CUSTEXT", 128, n), AccountExtension::free().encode());
    }
    EXPECT_TRUE(is_free_account(AccountName::decode(record_of(ws.folder, "SUPPNA", 128, 150))));

    // Record 1 of a ledger's transaction file is its control record. With no transaction posted it
    // is itself the last record used, hence 1, while the highest account is still 0.
    LedgerControl sales = LedgerControl::decode(record_of(ws.folder, "STRAN", 32, 1));
    EXPECT_EQ(sales.capacity, 200);
    EXPECT_EQ(sales.carried_integer, 200);
    EXPECT_EQ(sales.last_record_used, 1);
    EXPECT_EQ(sales.highest_account, 0);
    EXPECT_EQ(LedgerControl::decode(record_of(ws.folder, "PTRAN", 32, 1)).capacity, 150);
    // The reserved transaction records hold blanks, not zero bytes, up to and including the last
    // one.
    EXPECT_EQ(record_of(ws.folder, "STRAN", 32, 201), std::string(32, ' '));
}

TEST_F(DataSetup, WritesTheCompanyDetailsAndTheDriveIntoStatus) {
    ws.type(data_setup_keys("ACME SUPPLIES LTD", "5", "5"));
    ws.run("data_setup");
    CompanyDetails details = CompanyDetails::decode(record_of(ws.folder, "NAME", 128, 1));
    EXPECT_EQ(details.company_name, "ACME SUPPLIES LTD             ");
    EXPECT_EQ(details.address_line_1, "1 HIGH STREET       ");
    // The post code is split over two records: the first seven characters stay here and the
    // remaining three, "DXY", go to record 2.
    EXPECT_EQ(details.post_code, "AB12 3C");
    EXPECT_EQ(details.telephone, "0123 456789    ");
    EXPECT_EQ(details.vat_number, "123 4567 89");
    CompanyExtra extra = CompanyExtra::decode(record_of(ws.folder, "NAME", 128, 2));
    EXPECT_EQ(extra.post_code_tail, "DXY");
    EXPECT_EQ(extra.record_integer, 1);

    std::string status = read_status_line(ws.folder.file("STATUS"));
    std::string expected = installed_status_line();
    // The drive letter is kept twice, as characters 1 and 32 of the line, which are indexes 0 and
    // 31. The other characters must come through as they were installed.
    expected[0] = expected[31] = 'C';
    EXPECT_EQ(status, expected);
    // The raw file is compared as well as the parsed line, so that a lost line ending or a second
    // line would be noticed.
    EXPECT_EQ(ws.folder.read("STATUS"), expected + "\r\n");
}

TEST_F(DataSetup, WritesTheDefaultChartsOfAccounts) {
    ws.type(data_setup_keys("ACME SUPPLIES LTD", "1", "1"));
    ws.run("data_setup");
    EXPECT_EQ(nominal_name("SDBSUMM", 24), "DEBTORS CONTROL");
    EXPECT_EQ(nominal_name("SDBSUMM", 29), "CONTRAS TO PURCHASE LEDGER");
    // Gaps in a chart are real records named "UNUSED", so the account numbers after a gap still
    // equal their record numbers.
    EXPECT_EQ(nominal_name("SDBSUMM", 14), "UNUSED");
    EXPECT_EQ(nominal_name("PDBSUMM", 129), "CREDITORS CONTROL");
    EXPECT_EQ(nominal_name("PDBSUMM", 12), "UNUSED");
    EXPECT_EQ(nominal_name("NOMINAL", 5), "Etc");
    EXPECT_EQ(nominal_name("NOMINAL", 247), "DEBENTURE INTEREST");
    EXPECT_EQ(nominal_name("NOMINAL", 250), "UNUSED");
    EXPECT_EQ(record_of(ws.folder, "SDBSUMM", 64, 14), NominalAccount::created("UNUSED").encode());

    NominalControl full = NominalControl::decode(record_of(ws.folder, "NOMTRANS", 32, 1));
    // The header counts 247 accounts although NOMINAL holds 250 records: account 247 is a named
    // one and record 250 is "UNUSED". For the two ledger charts the count equals the number of
    // records, 134 and 29.
    EXPECT_EQ(full.account_count, 247);
    EXPECT_EQ(full.carried_integer, 200);
    EXPECT_EQ(full.last_record_used, 1);
    EXPECT_EQ(full.account_count_copy, 247);
    NominalControl purchase = NominalControl::decode(record_of(ws.folder, "PDBTRANS", 32, 1));
    EXPECT_EQ(purchase.account_count, 134);
    EXPECT_EQ(purchase.account_count_copy, 134);
    EXPECT_EQ(NominalControl::decode(record_of(ws.folder, "SDBTRANS", 32, 1)).account_count_copy, 29);
    EXPECT_EQ(record_of(ws.folder, "REMINFO", 32, 1), RemittanceHeader::created().encode());
    EXPECT_EQ(record_of(ws.folder, "REMINFO", 32, 2), RemittanceRecord::blank().encode());
}

// The records whose bytes nothing else pins down, spelled out field by field
// (integers little-endian, a zero single or double is all zero bytes).
TEST_F(DataSetup, FreeAndHeaderRecordsHoldExactlyTheirCreatedBytes) {
    // Two accounts on each side keep the files short: REMINFO then has 2 + 1 = 3 records, so
    // record 3 below is its last.
    ws.type(data_setup_keys("ACME SUPPLIES LTD", "2", "2"));
    ws.run("data_setup");
    // Zero bytes are built by count because a plain literal handed to std::string ends at its
    // first zero byte. For the same reason the literals with zeros in the table below carry an
    // explicit length.
    const std::string z2(2, '\0'), z4(4, '\0'), z8(8, '\0');
    auto sp = [](std::size_t n) { return std::string(n, ' '); };
    // The pieces must add up to a whole record: those on the first line come to 74 bytes and those
    // on the second to 54, together 128.
    const std::string stock_item = std::string("STOCK ITEMS") + sp(19) + sp(6) + z8 + z8 + z2 + z2 + z8 + z2 + z8 +
                                   z8 + sp(11) + z4 + sp(6) + z4 + z2 + z2 + z2 + z2 + sp(13);
    struct Expected { const char* file; std::size_t length; long record; std::string bytes; };
    // Each row must spell out a full record, or the comparison fails on length alone. DISCTABL,
    // for instance, is twelve codes of five characters, 76 zero bytes and 4 blanks: 60 + 76 + 4 =
    // 140. The NAME row takes bytes 5 to 36 from the record under test, so it pins only the bytes
    // around them.
    const Expected records[] = {
        {"CUSTNA", 128, 2, "UNUSED" + sp(122)},
        {"CUSTCTRL", 128, 1, z2 + z2 + z8 + z8 + z8 + z8 + z8 + z8 + z8 + z8 + sp(9) + z8 + z8 + z8 + z4 + z8 + sp(15)},
        {"SUPPEXT", 128, 2, sp(48) + z2 + sp(78)},
        {"NOMINAL", 64, 250, "UNUSED" + sp(24) + z8 + z8 + z2 + z2 + z4 + sp(10)},
        {"SDBTRANS", 32, 1, std::string("\x1d\0\xc8\0\x01\0\x1d\0", 8) + sp(24)},
        {"SDBTRANS", 32, 200, sp(32)},
        {"REMINFO", 32, 1, " " + std::string("\x01\0", 2) + sp(29)},
        {"REMINFO", 32, 3, " " + z2 + z8 + sp(21)},
        {"PTRAN2", 32, 1, sp(32)},
        {"STOCK", 128, 1, z8 + std::string("\0\0\0\0\0\x3c\x1c\x8e", 8) + std::string("\x01\0", 2) + sp(110)},
        {"STOCK", 128, 3, std::string("\x32\0", 2) + sp(126)},
        {"STOCK", 128, 4, stock_item},
        {"DISCTABL", 140, 1,
         "A    B    C    D    E    F    G    H    I    J    C.O.DC.W.O" + std::string(24 + 48 + 4, '\0') + sp(4)},
        {"NAME", 128, 2, "DXY" + std::string("\x01\0", 2) + record_of(ws.folder, "NAME", 128, 2).substr(5, 32) + sp(91)},
    };
    for (const Expected& e : records)
        EXPECT_EQ(record_of(ws.folder, e.file, e.length, e.record), e.bytes) << e.file << " record " << e.record;
    // Six rates of 4 bytes and 14 amounts of 8 bytes make 24 + 112 = 136, the part of the 256-byte
    // record compared below.
    std::string vat;
    for (int code = 1; code <= 6; ++code) vat += "\x9A\x99\x19\x7E";   // 0.15
    vat += std::string(112, '\0');                                     // 14 doubles 0
    EXPECT_EQ(record_of(ws.folder, "VAT", 256, 1).substr(0, 136), vat);
}

TEST_F(DataSetup, WritesVatRatesUnitsStockAndDiscountGroups) {
    ws.type(data_setup_keys("ACME SUPPLIES LTD", "1", "1"));
    ws.run("data_setup");
    EXPECT_EQ(record_count(ws.folder, "VAT", 256), 1);
    VatRecord vat = VatRecord::decode(record_of(ws.folder, "VAT", 256, 1));
    // The decoded rate is compared with a float's tolerance; the stored bytes of the first rate
    // are pinned exactly further down.
    for (float rate : vat.rates) EXPECT_FLOAT_EQ(rate, 0.15f);
    for (double amount : vat.inputs) EXPECT_EQ(amount, 0.0);
    for (double amount : vat.outputs) EXPECT_EQ(amount, 0.0);
    EXPECT_EQ(record_of(ws.folder, "VAT", 256, 1).substr(0, 4), std::string("\x9A\x99\x19\x7E", 4));

    UnitNames units = read_units(ws.folder.file("UNITS"));
    EXPECT_EQ(units[0], "EACH");
    EXPECT_EQ(units[9], "1000 SHEET");
    EXPECT_EQ(units[29], "UNUSED");
    const std::string units_text = ws.folder.read("UNITS");
    // UNITS is a text file with one name to a line, so its size is checked by counting line ends
    // instead of records.
    EXPECT_EQ(std::count(units_text.begin(), units_text.end(), '\n'), 30);

    EXPECT_EQ(record_count(ws.folder, "STOCK", 128), 53);
    StockControl control = StockControl::decode(record_of(ws.folder, "STOCK", 128, 1));
    EXPECT_EQ(control.document_counter, 0.0);
    EXPECT_EQ(control.wrap_value, 9999.0);
    EXPECT_EQ(control.category_count, 1);
    EXPECT_EQ(record_of(ws.folder, "STOCK", 128, 2), "S" + std::string(127, ' '));
    // Stock items begin at record 4, after the control record and two more; the last record, 53,
    // must decode as an unused item.
    EXPECT_EQ(trim_right(StockItem::decode(record_of(ws.folder, "STOCK", 128, 4)).description), "STOCK ITEMS");
    EXPECT_TRUE(StockItem::decode(record_of(ws.folder, "STOCK", 128, 53)).unused());

    DiscountTable table = DiscountTable::decode(record_of(ws.folder, "DISCTABL", 140, 1));
    // A code fills five characters, so a one-letter code keeps four blanks while "C.O.D" fits
    // exactly.
    EXPECT_EQ(table.group_codes[0], "A    ");
    EXPECT_EQ(table.group_codes[10], "C.O.D");
    EXPECT_EQ(table.group_codes[11], "C.W.O");
    EXPECT_TRUE(table.checksum_tallies());
    EXPECT_EQ(table.rate_percent(1), 0.0);
}

TEST_F(DataSetup, ShowsTheDrivePromptThenTheNineDetailLines) {
    ws.type("C{Enter}");
    // The keys end at the first question after the drive, so the exception is the expected way to
    // stop with the detail lines on show.
    EXPECT_THROW(ws.run("data_setup"), InputEnded);
    EXPECT_EQ(ws.screen.text(2, 26, 30), "║ ACCOUNTING DATA SETUP v3.25║");
    EXPECT_EQ(ws.screen.text(8, 25, 29), "Enter The Data Drive Name - C");
    EXPECT_EQ(ws.screen.row(21), "");   // the example box is cleared
    // text takes row, column and width and keeps the blanks. The label is 25 characters wide from
    // column 15, so the entry field starts at column 40, where reverse video is checked below.
    EXPECT_EQ(ws.screen.text(10, 15, 39), " 1 : Your Company Name - " + std::string(14, ' '));
    EXPECT_TRUE(ws.screen.bold(10, 16));
    EXPECT_TRUE(ws.screen.reverse(10, 40));
    EXPECT_EQ(ws.screen.text(18, 15, 43), " 9 : How Many PURCHASE/SUPPLIER Accounts - ");
    EXPECT_EQ(ws.screen.text(20, 20, 40), "Enter Line Number ( or 'E' to END ) -  1");
}

TEST_F(DataSetup, RefusesAnEmptyOrNonLetterDrive) {
    ws.type("{Enter}1{Enter}c{Enter}D{Enter}");
    EXPECT_THROW(ws.run("data_setup"), InputEnded);
    // An empty answer, a digit and a small "c" ring once each; "D" is then taken and stands in
    // column 53, the last of the 29 that start at 25.
    EXPECT_EQ(ws.screen.bells(), 3);
    EXPECT_EQ(ws.screen.text(8, 53, 1), "D");
    EXPECT_EQ(ws.screen.text(19, 1, 80).find("FLOPPY"), std::string::npos);
}

TEST_F(DataSetup, CancelTouchesNoFile) {
    const std::string status_before = ws.folder.read("STATUS");
    ws.type("C{Enter}{Enter}ACME{Enter}c{Enter}");
    EXPECT_EQ(ws.run("data_setup"), "");
    EXPECT_EQ(ws.screen.text(22, 28, 26), " SET UP PROGRAM CANCELLED ");
    EXPECT_TRUE(ws.screen.reverse(22, 30));
    EXPECT_EQ(ws.screen.bells(), 1);
    EXPECT_FALSE(ws.folder.exists("NAME"));
    // The drive had already been answered, so this shows that it is not put into STATUS before the
    // set-up goes ahead.
    EXPECT_EQ(ws.folder.read("STATUS"), status_before);
}

TEST_F(DataSetup, ShortCompanyNameReturnsToLineEntryWithTheBandShown) {
    // "A" is too short: back at the line prompt with the band still shown.
    ws.type("C{Enter}{Enter}A{Enter}E{Enter}");
    EXPECT_THROW(ws.run("data_setup"), InputEnded);
    EXPECT_EQ(ws.screen.bells(), 1);
    EXPECT_EQ(ws.screen.text(23, 15, 55), std::string(20, ' ') + "PLEASE WAIT FOR DATA FILES CREATION");
    EXPECT_TRUE(ws.screen.reverse(22, 15));
    // Row 20 is the line-number prompt, which shows that the program went back to asking and did
    // not stop.
    EXPECT_EQ(ws.screen.cursor_row(), 20);
    EXPECT_FALSE(ws.folder.exists("NAME"));
    // Line 1 made "AB" is long enough.
    ws.type("C{Enter}{Enter}A{Enter}E{Enter}1{Enter}AB{Enter}E{Enter}");
    EXPECT_EQ(ws.run("data_setup"), "");
    EXPECT_EQ(trim_right(CompanyDetails::decode(record_of(ws.folder, "NAME", 128, 1)).company_name), "AB");
}

TEST_F(DataSetup, EndsSayingWhatItMadeTheVatRatesItWroteAndHowToGoOn) {
    ws.type(data_setup_keys("ACME SUPPLIES LTD", "20", "10"));
    EXPECT_EQ(ws.run("data_setup"), "");
    EXPECT_EQ(ws.screen.row(20), "COMPANY FILES CREATED FOR ACME SUPPLIES LTD ON DRIVE C");
    // row drops trailing blanks, so an empty string means that nothing is left on that line.
    EXPECT_EQ(ws.screen.row(21), "");
    EXPECT_EQ(ws.screen.row(22), "VAT RATES OF CODES 1 TO 6: 15.00% 15.00% 15.00% 15.00% 15.00% 15.00%");
    EXPECT_EQ(ws.screen.row(23), "CHANGE THEM AT START-UP: C AT THE RUN DATE, THEN S (OR WITH daybook-config)");
    EXPECT_EQ(ws.screen.row(24), "START THE SUITE ON IT: startup_config IN THIS FOLDER, OR ./daybook run FOLDER");
    EXPECT_FALSE(ws.screen.reverse(22, 15)) << "the band has gone";
}

TEST_F(DataSetup, CountsTakeDigitsOnlyAndTheSuggestedLineWraps) {
    // Line 9 straight away: "-5" and "1 2" are refused, "12" is taken; the
    // next suggestion is line 1.
    ws.type("C{Enter}9{Enter}-5{Enter}1 2{Enter}12{Enter}");
    EXPECT_THROW(ws.run("data_setup"), InputEnded);
    EXPECT_EQ(ws.screen.bells(), 2);
    EXPECT_EQ(ws.screen.text(18, 58, 4), "12  ");
    EXPECT_EQ(ws.screen.text(20, 59, 1), "1");
}

TEST_F(DataSetup, ZeroAccountsGiveEmptyAccountFilesAndAHeaderOfZero) {
    // The purchase count is left empty, and the header's capacity of 0 below shows that an empty
    // count is taken as zero.
    ws.type(data_setup_keys("ACME SUPPLIES LTD", "0", ""));
    ws.run("data_setup");
    EXPECT_EQ(record_count(ws.folder, "CUSTNA", 128), 0);
    EXPECT_EQ(record_count(ws.folder, "SUPPEXT", 128), 0);
    EXPECT_EQ(LedgerControl::decode(record_of(ws.folder, "PTRAN", 32, 1)).capacity, 0);
    // Only the control record remains: 0 + 1 = 1.
    EXPECT_EQ(record_count(ws.folder, "PTRAN", 32), 1);
}

TEST_F(DataSetup, RunAgainRewritesRecordsAndKeepsThoseBeyondTheNewCount) {
    ws.type(data_setup_keys("FIRST COMPANY", "10", "10"));
    ws.run("data_setup");
    ws.type(data_setup_keys("SECOND COMPANY", "4", "4"));
    ws.run("data_setup");
    // Ten accounts were made first and four the second time; the file is written over and not
    // shortened, so records 5 to 10 stay. The control record's capacity, 4, follows the new count.
    EXPECT_EQ(record_count(ws.folder, "CUSTNA", 128), 10);
    EXPECT_EQ(LedgerControl::decode(record_of(ws.folder, "STRAN", 32, 1)).capacity, 4);
    EXPECT_EQ(trim_right(CompanyDetails::decode(record_of(ws.folder, "NAME", 128, 1)).company_name),
              "SECOND COMPANY");
}

TEST_F(DataSetup, MissingStatusIsTheRunTimeErrorNamingIt) {
    // A workstation of its own is needed because SetUp has already put STATUS into the fixture's
    // folder.
    Workstation bare;
    try {
        bare.run("data_setup");
        // Without this line a run that raised nothing would pass the test unnoticed.
        FAIL() << "no error";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.code(), kFileNotFound);
        EXPECT_EQ(error.subject(), "STATUS");
    }
}

}  // namespace
}  // namespace daybook
