// The daybook-check binary on a company folder: its exit status, its
// problem lines and its summary, the data drive found through STATUS and the
// drive settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "setup/company_files.h"
#include "store/nominal_records.h"
#include "store/record_bytes.h"
#include "store/transaction_records.h"
#include "tests/support/shell_command.h"
#include "tests/support/temp_folder.h"

namespace daybook {
namespace {

struct CheckRun {
    int status = -1;
    std::vector<std::string> lines;
    std::string err;
};

std::string shipped(const std::string& name) {
    std::ifstream in(std::string(DAYBOOK_SOURCE_DIR) + "/install/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class CheckToolTest : public ::testing::Test {
protected:
    // A new company with its data on drive D, a folder of its own, where
    // data set-up puts the installation's posting tables.
    void SetUp() override {
        std::filesystem::create_directory(data_folder());
        for (const char* table : {"SDBSUMM.TAB", "PDBSUMM.TAB"}) {
            std::ofstream(work.file(table), std::ios::binary) << shipped(table);
        }
        Drives drives(work.path(), {{'D', data_folder()}});
        NewCompany company;
        company.drive = 'D';
        company.name = "CHECKED LTD";
        company.sales_accounts = 10;
        company.purchase_accounts = 10;
        create_company_files(drives, std::string(50, 'N'), company);
    }
    std::string data_folder() const { return work.file("data"); }

    CheckRun check(const std::string& arguments, const std::string& settings = "") {
        const std::string command = settings + " " + std::string(DAYBOOK_BIN_DIR) + "/daybook-check " + arguments +
                                    " 2>" + testing::shell_quote(errors.file("stderr.txt"));
        const testing::CommandResult result = testing::run_command(command);
        CheckRun run;
        run.status = result.status;
        run.err = errors.read("stderr.txt");
        std::istringstream lines(result.out);
        for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
        return run;
    }
    std::string drive_setting() const { return "DAYBOOK_DRIVE_D=" + testing::shell_quote(data_folder()); }

    testing::TempFolder work;
    testing::TempFolder errors;
};

TEST_F(CheckToolTest, ACleanCompanyExitsZeroWithItsSummary) {
    const CheckRun run = check(testing::shell_quote(work.path()), drive_setting());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.lines, (std::vector<std::string>{
                             "daybook-check: clean: sales ledger 0 accounts in use, 0 transactions, 0 nominal postings; "
                             "purchase ledger 0 accounts in use, 0 transactions, 0 nominal postings; "
                             "VAT file not compared with the VAT accounts"}));
    EXPECT_EQ(run.err, "");

    // With no folder named, the working folder; --vat compares the VAT file too.
    const CheckRun here = check("--vat", "cd " + testing::shell_quote(work.path()) + " && " + drive_setting());
    EXPECT_EQ(here.status, 0) << here.err;
    ASSERT_EQ(here.lines.size(), 1u);
    EXPECT_EQ(here.lines[0].find("VAT file not compared"), std::string::npos);
}

TEST_F(CheckToolTest, DamageExitsOneWithALinePerProblem) {
    // PTRAN's last used set to 3: records 2 and 3 are on no chain.
    std::string ptran;
    {
        std::ifstream in(data_folder() + "/PTRAN", std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        ptran = all.str();
    }
    put_le16(ptran, LedgerControl::kLastRecordUsed.offset, 3);
    std::ofstream(data_folder() + "/PTRAN", std::ios::binary) << ptran;

    const CheckRun run = check(testing::shell_quote(work.path()), drive_setting());
    EXPECT_EQ(run.status, 1) << run.err;
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[0], "PTRAN records 2 to 3: on no chain");
    EXPECT_TRUE(run.lines[1].starts_with("daybook-check: 1 problem: sales ledger")) << run.lines[1];
}

TEST_F(CheckToolTest, TheDataDriveIsFoundThroughTheDriveSettings) {
    // Without the setting drive D is the working folder, which holds only STATUS.
    const CheckRun run = check(testing::shell_quote(work.path()));
    EXPECT_EQ(run.status, 1);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines[0], "VAT: missing");
}

TEST_F(CheckToolTest, AWrongCommandLineOrAFolderWithoutStatusExitsTwo) {
    const CheckRun option = check("--verbose");
    EXPECT_EQ(option.status, 2);
    EXPECT_TRUE(option.err.starts_with("usage: daybook-check [--vat] [FOLDER]")) << option.err;
    EXPECT_TRUE(option.lines.empty());

    const CheckRun two = check(testing::shell_quote(work.path()) + " " + testing::shell_quote(work.path()));
    EXPECT_EQ(two.status, 2);

    const CheckRun missing = check(testing::shell_quote(work.file("nowhere")));
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "daybook-check: " + work.file("nowhere") + ": not a folder\n");

    const CheckRun no_status = check(testing::shell_quote(data_folder()));
    EXPECT_EQ(no_status.status, 2);
    EXPECT_EQ(no_status.err, "daybook-check: " + data_folder() + ": STATUS cannot be read (File not found)\n");
    EXPECT_TRUE(no_status.lines.empty());
}

// The demonstration company of ./daybook, made by data set-up, account
// create, ledger entry and cash book runs on both ledgers, stock maintenance
// and invoice production (two invoices and a credit note) on the sales
// ledger, through the real programs; the cash book adds its "CASH" postings
// (2 sales, 3 purchase), the invoicing run its "S.D.B." postings (4).
TEST(CheckToolDemoTest, TheDemonstrationCompanyIsClean) {
    testing::TempFolder folder;
    const std::string demo = folder.file("demo");
    const std::string make = "DAYBOOK_BIN_DIR=" + testing::shell_quote(DAYBOOK_BIN_DIR) +
                             " DAYBOOK_DEMO_DIR=" + testing::shell_quote(demo) + " " +
                             testing::shell_quote(std::string(DAYBOOK_SOURCE_DIR) + "/daybook") +
                             " </dev/null >/dev/null 2>&1";
    testing::run_command(make);   // start-up ends when its keys run out
    ASSERT_TRUE(std::filesystem::exists(demo + "/NAME"));
    const testing::CommandResult run =
        testing::run_command(std::string(DAYBOOK_BIN_DIR) + "/daybook-check --vat " + testing::shell_quote(demo));
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out,
              "daybook-check: clean: sales ledger 4 accounts in use, 10 transactions, 12 nominal postings; "
              "purchase ledger 3 accounts in use, 6 transactions, 9 nominal postings\n");
}

}  // namespace
}  // namespace daybook
