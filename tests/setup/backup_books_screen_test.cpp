// "BACK UP THE BOOKS" on start-up's configuration menu: offered below the
// menu's prompt; with no backup folder set, it says where to set one; with
// one, the archive is made there (named by the company and the clock),
// checked, and its name shown until a key is pressed; a folder that is
// gone says why no backup was made; the menu's own lines typed before it
// are still written when the menu is left.
#include <gtest/gtest.h>

#include <filesystem>

#include "backup/archive_check.h"
#include "platform/file_tree.h"
#include "platform/run_time_error.h"
#include "store/status_file.h"
#include "tests/setup/setup_fixture.h"
#include "tests/support/company.h"
#include "tests/support/shell_command.h"

namespace daybook::testing {
namespace {

class BackUpTheBooks : public ::testing::Test {
protected:
    void SetUp() override { ws.folder.write("PRINTERS.DRV", source_file("install/PRINTERS.DRV")); }
    // Start-up from the notice to the configuration menu, then `keys`,
    // which run out where the test looks at the screen unless they end it.
    void run_menu(const std::string& keys, bool ends = false) {
        ws.type("{Enter}C{Enter}" + keys);
        if (ends) EXPECT_EQ(ws.run("CFGRUN"), "");
        else EXPECT_THROW(ws.run("CFGRUN"), InputEnded);
    }
    void set_folder(const std::string& folder) {
        const CommandResult set = run_command(std::string(DAYBOOK_BIN_DIR) + "/daybook-config " + shell_quote(ws.folder.path()) +
                                              " backup-folder=" + shell_quote(folder));
        ASSERT_EQ(set.status, 0);
    }

    Workstation ws;   // its clock: 15.03.87
    Company company{ws};
    TempFolder backups;
};

TEST_F(BackUpTheBooks, TheMenuOffersItBelowTheSettings) {
    run_menu("");
    EXPECT_EQ(ws.screen.text(16, 33, 40), "( or 'S' for the Installation Settings )");
    EXPECT_EQ(ws.screen.text(17, 33, 31), "( or 'B' to BACK UP THE BOOKS )");
}

TEST_F(BackUpTheBooks, WithNoFolderSetItSaysWhereToSetOne) {
    run_menu("B{Enter}");
    EXPECT_EQ(ws.screen.bells(), 1);
    EXPECT_EQ(ws.screen.row(19), "NO BACKUP FOLDER IS SET: SET backup-folder ON THE INSTALLATION SETTINGS ('S')");
    EXPECT_EQ(ws.screen.row(23), "Press any key to continue");
    EXPECT_TRUE(std::filesystem::is_empty(backups.path()));
}

TEST_F(BackUpTheBooks, TheArchiveIsMadeInTheSetFolderCheckedAndItsNameShownUntilAKey) {
    set_folder(backups.path());
    run_menu("2{Enter}Y{Enter}B{Enter}");
    EXPECT_EQ(ws.screen.row(19), "THE BOOKS ARE BACKED UP, READ BACK AND CHECKED, IN");
    EXPECT_EQ(ws.screen.row(20), backups.path());
    EXPECT_EQ(ws.screen.row(21), "TEST-TRADING-CO-19870315-000000.tar.gz");
    EXPECT_EQ(ws.screen.row(23), "Press any key to continue");
    EXPECT_EQ(ws.screen.bells(), 0);
    const CheckedArchive archive = check_archive(read_host_file(backups.file("TEST-TRADING-CO-19870315-000000.tar.gz")));
    EXPECT_EQ(archive.manifest.company, "TEST TRADING CO");
    EXPECT_EQ(archive.manifest.taken, "1987-03-15 00:00:00");

    // A key, and the menu again, its line 2 as typed; "E" writes it.
    ws.common = CommonArea{};
    run_menu("2{Enter}Y{Enter}B{Enter}xE{Enter}E{Enter}", true);
    EXPECT_EQ(read_status_line(ws.folder.file("STATUS"))[5], 'Y');
    EXPECT_TRUE(std::filesystem::exists(backups.file("TEST-TRADING-CO-19870315-000000-2.tar.gz")));
}

TEST_F(BackUpTheBooks, AFolderThatIsGoneSaysWhyNoBackupWasMade) {
    const std::string folder = backups.file("usb");
    std::filesystem::create_directory(folder);
    set_folder(folder);
    std::filesystem::remove(folder);
    run_menu("B{Enter}");
    EXPECT_EQ(ws.screen.bells(), 1);
    EXPECT_EQ(ws.screen.row(19), "NO BACKUP WAS MADE:");
    EXPECT_EQ(ws.screen.row(20), folder + ": there is no such folder");
    EXPECT_EQ(ws.screen.row(23), "Press any key to continue");
}

}  // namespace
}  // namespace daybook::testing
