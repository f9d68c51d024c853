// Data set-up on a data drive whose folder is not the installation's: the
// installation's posting tables are put there, where the programs read
// them, whole; a table the drive has already is kept, and a copy that
// failed or was stopped never stands under a table's name.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/file_hooks.h"
#include "platform/run_time_error.h"
#include "tests/setup/setup_fixture.h"
#include "tests/support/workstation.h"

namespace daybook {
namespace {

using testing::data_setup_keys;
using testing::installed_status_line;
using testing::source_file;
using testing::TempFolder;
using testing::Workstation;

constexpr const char* kTables[] = {"SDBSUMM.TAB", "PDBSUMM.TAB"};

class PostingTablesOnTheDataDrive : public ::testing::Test {
protected:
    void SetUp() override {
        ws.folder.write("STATUS", installed_status_line() + "\r\n");
        for (const char* table : kTables) ws.folder.write(table, shipped(table));
        ws.drives = Drives(ws.folder.path(), {{'D', drive_d.path()}});
    }
    void TearDown() override { set_file_fault(nullptr); }

    static std::string shipped(const std::string& table) { return source_file("install/" + table); }
    // Data set-up typed through on drive D.
    std::string run_data_setup() {
        ws.type("D" + data_setup_keys("DRIVE D LTD", "5", "5").substr(1));
        return ws.run("data_setup");
    }
    bool leftover_copies() const {
        for (const auto& entry : std::filesystem::directory_iterator(drive_d.path())) {
            if (entry.path().extension() == ".NEW") return true;
        }
        return false;
    }

    Workstation ws;
    TempFolder drive_d;
};

TEST_F(PostingTablesOnTheDataDrive, TheInstallationsTablesAreCopiedBesideTheNominalFiles) {
    EXPECT_EQ(run_data_setup(), "");
    ASSERT_TRUE(drive_d.exists("SDBSUMM"));
    for (const char* table : kTables) {
        EXPECT_EQ(drive_d.read(table), shipped(table)) << table;
        EXPECT_EQ(ws.folder.read(table), shipped(table)) << table << " in the installation";
    }
    EXPECT_FALSE(leftover_copies());
}

TEST_F(PostingTablesOnTheDataDrive, ATableTheDriveHasAlreadyIsKeptAsItIs) {
    // The sales table changed by its user; the purchase table not there yet.
    const std::string own = "Codes of our own\r\n" + shipped("SDBSUMM.TAB");
    drive_d.write("SDBSUMM.TAB", own);
    EXPECT_EQ(run_data_setup(), "");
    EXPECT_EQ(drive_d.read("SDBSUMM.TAB"), own);
    EXPECT_EQ(drive_d.read("PDBSUMM.TAB"), shipped("PDBSUMM.TAB"));

    // Set-up again over the company: both kept.
    drive_d.write("PDBSUMM.TAB", "theirs\r\n");
    EXPECT_EQ(run_data_setup(), "");
    EXPECT_EQ(drive_d.read("SDBSUMM.TAB"), own);
    EXPECT_EQ(drive_d.read("PDBSUMM.TAB"), "theirs\r\n");
}

TEST_F(PostingTablesOnTheDataDrive, ACopyThatFailsLeavesNoTableAndTheNextSetUpPlacesItWhole) {
    // The disk full as the sales table's copy is written.
    set_file_fault([](FileOperation operation, const std::string& path) {
        return operation == FileOperation::kWrite && path.ends_with("SDBSUMM.TAB.NEW") ? ENOSPC : 0;
    });
    EXPECT_THROW(run_data_setup(), RunTimeError);
    set_file_fault(nullptr);
    EXPECT_FALSE(drive_d.exists("SDBSUMM.TAB"));
    EXPECT_FALSE(leftover_copies());

    // A copy stopped part-way left its part under the copy's name.
    drive_d.write("SDBSUMM.TAB.NEW", shipped("SDBSUMM.TAB").substr(0, 40));
    EXPECT_EQ(run_data_setup(), "");
    EXPECT_EQ(drive_d.read("SDBSUMM.TAB"), shipped("SDBSUMM.TAB"));
    EXPECT_EQ(drive_d.read("PDBSUMM.TAB"), shipped("PDBSUMM.TAB"));
    EXPECT_FALSE(leftover_copies());
}

}  // namespace
}  // namespace daybook
