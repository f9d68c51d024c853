// daybook-backup and daybook-restore as a user runs them: a company backed
// up and restored into a new folder is the same to the byte, checks clean
// and runs; ordinary tar opens the archive; a company whose data drive has
// a folder of its own comes back with that folder beside it, and the
// restore never touches the folders the environment names; a restore into a
// folder holding anything, or of an archive damaged in any way, is refused
// with nothing written; --keep leaves the newest; a backup that fails to be
// written leaves no archive.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "backup/company_backup.h"
#include "backup/tar_gz.h"
#include "platform/host_file.h"
#include "store/account_records.h"
#include "store/company_check.h"
#include "store/file_access.h"
#include "tests/backup/backup_fixture.h"
#include "tests/support/road_company.h"
#include "tests/support/shell_command.h"

namespace daybook::testing {
namespace {

// The exit status of a restore that refuses its archive or its target folder.
constexpr int kRefused = 1;
// Ledger entry's keys for one invoice to account 1 (for printf): the
// printer warning, the entry, "E" at the next date.
constexpr const char* kOneMoreInvoice = "\\r\\r1\\r\\rMORE01\\r23.00\\r3.00\\r\\r\\r\\rE\\r";

// A small company with posted books, one folder for its archives and another for restored copies,
// both apart from the company's own. A fatal failure in SetUp keeps the test body from running, so
// each test starts from books that checked clean.
class BackupRestore : public ::testing::Test {
protected:
    void SetUp() override {
        for (int account = 1; account <= 3; ++account) company.customer(account, "CUSTOMER " + std::to_string(account));
        company.start('S');
        // Entries 0 to 5 go to accounts 1, 2, 3, 1, 2, 3, which is where the "3 accounts in use, 6
        // transactions" looked for below comes from.
        ws.type(invoice_run_keys(0, 6, 3));
        ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");
        // Files of kinds the suite makes beside its ledgers: the settings,
        // the printer's file, a folder of documents.
        ASSERT_EQ(run_tool("daybook-config", {ws.folder.path(), "backup-folder=" + backups.path()}).status, 0);
        ws.folder.write("printer.txt", "S.D.B. daybook\r\n");
        // A file one folder down, with a space in its name, so that subfolders and odd names are
        // carried through the archive as well.
        std::filesystem::create_directory(ws.folder.file("PDF"));
        ws.folder.write("PDF/statement 1.pdf", "%PDF-1.4 statement\n");
        ASSERT_TRUE(check_company(ws.drives).clean());
    }

    // The archive daybook-backup made, by the path it printed.
    std::string backed_up(const std::vector<std::string>& arguments, const std::string& environment = "") {
        // EXPECT and not ASSERT, because a gtest ASSERT can stand only in a function that returns
        // void. The tool prints the path with a line end, which is cut off so that the result can
        // be used as a file name.
        const ToolRun run = run_tool("daybook-backup", arguments, environment);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out.back(), '\n');
        return run.out.substr(0, run.out.size() - 1);
    }
    std::string target(const std::string& name) const { return restores.file(name); }

    // Declared before the company, which is built from it; members are initialised in this order.
    Workstation ws;
    Company company{ws};
    TempFolder backups;
    TempFolder restores;
};

TEST_F(BackupRestore, BackupThenRestoreGivesEveryFileToTheByteCleanBooksAndASuiteThatRuns) {
    const std::string archive = backed_up({ws.folder.path()});   // to the backup-folder setting
    EXPECT_EQ(std::filesystem::path(archive).parent_path(), std::filesystem::path(backups.path()));
    EXPECT_TRUE(std::filesystem::path(archive).filename().string().starts_with("TEST-TRADING-CO-")) << archive;
    EXPECT_TRUE(archive.ends_with(".tar.gz")) << archive;
    // Read after the backup was made, so a company file altered by the backup once it was archived
    // would show as a difference from the archive's copy below.
    const std::map<std::string, std::string> original = tree_bytes(ws.folder.path());
    // Shows that the map really holds the books: a folder that could not be read would give an
    // empty map, and comparing two of those proves nothing.
    for (const char* file : {"STATUS", "NAME", "STRAN", "SDBSUMM", "SDBSUMM.TAB", "SETTINGS", "printer.txt", "PDF/statement 1.pdf"})
        EXPECT_EQ(original.count(file), 1u) << file;

    // Ordinary tar opens it: the manifest, and the books as they are.
    const CommandResult untar = run_command("tar -xzf " + shell_quote(archive) + " -C " + shell_quote(restores.path()));
    ASSERT_EQ(untar.status, 0);
    // The archive's top folder has the archive's name without ".tar.gz", 7 characters:
    // TEST-TRADING-CO-20250105-093000.tar.gz would hold TEST-TRADING-CO-20250105-093000.
    const std::string top = std::filesystem::path(archive).filename().string().substr(0, std::filesystem::path(archive).filename().string().size() - 7);
    EXPECT_EQ(tree_bytes(restores.file(top + "/books")), original);
    EXPECT_TRUE(read_file(restores.file(top + "/MANIFEST")).starts_with("daybook backup 1\nsuite v3.25\ncompany TEST TRADING CO\n"));

    const ToolRun restore = run_tool("daybook-restore", {archive, target("copy")});
    ASSERT_EQ(restore.status, 0) << restore.out << restore.err;
    EXPECT_NE(restore.out.find("daybook-check: clean: sales ledger 3 accounts in use, 6 transactions"), std::string::npos) << restore.out;
    // Compared before the suite runs on the copy, since the invoice posted next changes its files.
    EXPECT_EQ(tree_bytes(target("copy")), original);

    // The suite runs on the copy: one more invoice, posted and clean.
    const CommandResult entry = run_command("cd " + shell_quote(target("copy")) + " && printf '" + kOneMoreInvoice + "' | " +
                                            built("daybook-run") + " --date 150387 --ledger S ledger_entry");
    EXPECT_EQ(entry.status, 3) << entry.out;   // the keys end at the ledger menu
    // The six entries of SetUp and the one just posted make seven.
    const ToolRun check = run_tool("daybook-check", {target("copy")});
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_NE(check.out.find("clean: sales ledger 3 accounts in use, 7 transactions"), std::string::npos) << check.out;
    EXPECT_EQ(tree_bytes(ws.folder.path()), original) << "the original is untouched";
}

// The environment names the original's drive D during the restore as well, which is the trap: a
// restore that followed it would write over the live data. The later entry makes the two sets of
// books differ, so that the count of transactions tells which of them was read or written.
TEST_F(BackupRestore, ADriveWithAFolderOfItsOwnComesBackBesideTheCompanyAndTheEnvironmentIsNotFollowed) {
    // The data files on drive D, a folder of their own; STATUS, the printers
    // and the layouts stay in the installation's.
    TempFolder data;
    // STATUS stays behind because the company's folder is known by it: daybook-backup refuses a
    // folder that has none.
    for (const std::string_view name : kCompanyFileNames) {
        if (name == "STATUS") continue;
        std::filesystem::rename(ws.folder.file(std::string(name)), data.file(std::string(name)));
    }
    for (const char* table : {"SDBSUMM.TAB", "PDBSUMM.TAB"}) std::filesystem::rename(ws.folder.file(table), data.file(table));
    company.settings("1=D 32=D");
    // Only the value is quoted, so the shell still sees an assignment in front of the tool's name.
    const std::string drive_d = "DAYBOOK_DRIVE_D=" + shell_quote(data.path());
    // The company must be sound with its files split over two folders before a backup of it can
    // prove anything.
    ASSERT_EQ(run_tool("daybook-check", {ws.folder.path()}, drive_d).status, 0);

    const std::string archive = backed_up({"--to", backups.path(), ws.folder.path()}, drive_d);
    // A later entry in the original, which the restored copy must not see.
    const CommandResult more = run_command("cd " + shell_quote(ws.folder.path()) + " && printf '" + kOneMoreInvoice + "' | " +
                                           drive_d + " " + built("daybook-run") + " --date 150387 --ledger S ledger_entry");
    EXPECT_EQ(more.status, 3) << more.out;
    // Taken after the extra invoice and before the restore. These files hold seven transactions
    // and the archive six, so a restore that wrote into this folder would be seen by the
    // comparison further down.
    const std::map<std::string, std::string> original_data = tree_bytes(data.path());

    const ToolRun restore = run_tool("daybook-restore", {archive, target("copy")}, drive_d);
    ASSERT_EQ(restore.status, 0) << restore.out << restore.err;
    const std::string restored_d = target("copy") + "/drive-D";
    EXPECT_NE(restore.out.find("drive D is " + restored_d + ": run the suite on it with DAYBOOK_DRIVE_D=" + restored_d),
              std::string::npos)
        << restore.out;
    // Six and not seven: the check that the restore runs read the restored drive folder, not the
    // one DAYBOOK_DRIVE_D names.
    EXPECT_NE(restore.out.find("daybook-check: clean: sales ledger 3 accounts in use, 6 transactions"), std::string::npos) << restore.out;
    EXPECT_TRUE(std::filesystem::exists(target("copy") + "/STATUS"));
    EXPECT_TRUE(std::filesystem::exists(restored_d + "/STRAN"));
    // The data files come back in the drive's folder and are not doubled in the company's own.
    EXPECT_FALSE(std::filesystem::exists(target("copy") + "/STRAN"));
    EXPECT_EQ(tree_bytes(data.path()), original_data) << "the drive the environment names is untouched";
    // The copy needs its own drive folder named here; the setting used so far would join the
    // restored STATUS to the original's data.
    const ToolRun check = run_tool("daybook-check", {target("copy")}, "DAYBOOK_DRIVE_D=" + shell_quote(restored_d));
    EXPECT_EQ(check.status, 0) << check.out;
}

// Three backups are made: one in the company's folder, one in a subfolder, then another in the
// company's folder. The last is the one restored, and it must hold neither of the earlier two nor
// itself.
TEST_F(BackupRestore, BackupsKeptInTheCompanysOwnFolderOrBelowItAreNotBackedUpAgain) {
    const std::string beside = backed_up({"--to", ws.folder.path(), ws.folder.path()});
    std::filesystem::create_directory(ws.folder.file("backups"));
    const std::string below = backed_up({"--to", ws.folder.file("backups"), ws.folder.path()});
    const std::string again = backed_up({"--to", ws.folder.path(), ws.folder.path()});
    ASSERT_EQ(run_tool("daybook-restore", {again, target("copy")}).status, 0);
    // The live folder as it stands now, less the three archives, is what the copy should be. Keys
    // are paths relative to the company, so the archive in the subfolder is taken out under
    // "backups/".
    std::map<std::string, std::string> expected = tree_bytes(ws.folder.path());
    expected.erase(std::filesystem::path(beside).filename().string());
    expected.erase(std::filesystem::path(again).filename().string());
    expected.erase("backups/" + std::filesystem::path(below).filename().string());
    EXPECT_EQ(tree_bytes(target("copy")), expected);
}

TEST_F(BackupRestore, ARestoreIntoAFolderHoldingAnythingIsRefusedAndWritesNothing) {
    const std::string archive = backed_up({ws.folder.path()});
    std::filesystem::create_directory(target("used"));
    // Even an empty folder inside the target counts as holding something. JOURNALS is chosen
    // because tree_bytes passes over it at the top, which is why its emptiness is looked at
    // separately below.
    std::filesystem::create_directory(target("used/JOURNALS"));
    const ToolRun into_used = run_tool("daybook-restore", {archive, target("used")});
    EXPECT_EQ(into_used.status, kRefused);
    EXPECT_NE(into_used.err.find("is not empty: a backup is restored only into a new or empty folder"), std::string::npos)
        << into_used.err;
    EXPECT_EQ(tree_bytes(target("used")).size(), 0u);
    EXPECT_TRUE(std::filesystem::is_empty(target("used/JOURNALS")));

    // The target's parent must exist already: the restore refuses and does not create "not" on the
    // way.
    const ToolRun no_parent = run_tool("daybook-restore", {archive, target("not/there")});
    EXPECT_EQ(no_parent.status, kRefused);
    EXPECT_FALSE(std::filesystem::exists(target("not")));

    // A folder that exists but is empty is accepted, the other half of the rule in the refusal's
    // message.
    std::filesystem::create_directory(target("empty"));
    EXPECT_EQ(run_tool("daybook-restore", {archive, target("empty")}).status, 0);
    EXPECT_EQ(tree_bytes(target("empty")), tree_bytes(ws.folder.path()));
}

// The archive's members, changed by `change`, made into an archive again.
std::string repacked(const std::string& archive, const std::function<void(std::vector<TarMember>&)>& change) {
    // The result is compressed afresh and so inflates without error; a change made this way has to
    // be caught by the manifest's checks and not by the compression's.
    std::vector<TarMember> members = read_tar_gz(read_file(archive));
    change(members);
    return write_tar_gz(members);
}

// The reference points into the vector and is good only until members are added or removed.
// Finding nothing throws, so a case cannot go on with an archive it failed to damage.
TarMember& member_named(std::vector<TarMember>& members, const std::string& ending) {
    for (TarMember& member : members) {
        if (member.path.ends_with(ending)) return member;
    }
    throw std::invalid_argument("no member " + ending);
}

TEST_F(BackupRestore, AnArchiveDamagedInAnyWayIsRefusedAndNothingIsLeftBehind) {
    const std::string archive = backed_up({ws.folder.path()});
    const std::string bytes = read_file(archive);
    // The first three cases and the last spoil the compressed stream itself; the others go through
    // repacked, so their stream is sound and their members are wrong. The case without a manifest
    // erases the first member, and the extra file borrows the first member's top folder so that
    // only its absence from the manifest is at fault.
    struct Case {
        const char* what;
        std::string archive;
        const char* said;
    } cases[] = {
        // Caught by the compression's own check or, where the stream still
        // inflates, by a file's SHA-256: "damaged" either way.
        {"a flipped byte", [&] { std::string b = bytes; b[b.size() / 2] ^= 0x20; return b; }(), "damaged"},
        {"cut in half", bytes.substr(0, bytes.size() / 2), "damaged or cut"},
        {"its last bytes cut", bytes.substr(0, bytes.size() - 4), "damaged or cut"},
        {"a member missing", repacked(archive, [](std::vector<TarMember>& m) { std::erase_if(m, [](const TarMember& t) { return t.path.ends_with("/books/STRAN"); }); }),
         "incomplete: 1 of its"},
        {"a member's byte changed", repacked(archive, [](std::vector<TarMember>& m) { member_named(m, "/books/STRAN").bytes[40] ^= 1; }),
         "STRAN: its SHA-256 is not the manifest's"},
        {"a member the manifest does not list",
         repacked(archive, [](std::vector<TarMember>& m) { m.push_back({m.front().path.substr(0, m.front().path.find('/')) + "/books/EXTRA", "x"}); }),
         "does not list: EXTRA"},
        {"a member outside the company",
         repacked(archive, [](std::vector<TarMember>& m) { m.push_back({"../../evil", "x"}); }), "does not hold: ../../evil"},
        {"the manifest missing", repacked(archive, [](std::vector<TarMember>& m) { m.erase(m.begin()); }), "not a daybook backup"},
        {"not an archive", "STRAN and NAME, but no archive", "damaged or cut"},
    };
    // The cases share one archive name and one target. The check that the target does not exist
    // after each run also means that the next case starts with nothing there.
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string damaged = backups.file("damaged.tar.gz");
        backups.write("damaged.tar.gz", c.archive);
        const ToolRun run = run_tool("daybook-restore", {damaged, target("copy")});
        EXPECT_EQ(run.status, kRefused) << run.out;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("nothing is restored"), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(target("copy")));
        // From restores/copy, "../../evil" leads to a file beside the restores folder, which is
        // the place looked at here.
        EXPECT_FALSE(std::filesystem::exists(restores.file("../evil")));
    }
}

// The whole backup folder is listed, so a leftover of any other kind would fail the comparison
// too.
TEST_F(BackupRestore, KeepThreeAfterFiveBackupsLeavesTheNewestThree) {
    std::vector<std::string> made;
    for (int n = 0; n < 5; ++n) made.push_back(backed_up({"--keep", "3", ws.folder.path()}));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(backups.path())) left.push_back(entry.path().string());
    // A directory is listed in no set order, and numbered names need not sort by age; both lists
    // are sorted, so they are compared as sets.
    std::sort(left.begin(), left.end());
    // With five made and three kept, the first two are gone: made[2] to made[4] remain.
    std::vector<std::string> newest(made.begin() + 2, made.end());
    std::sort(newest.begin(), newest.end());
    EXPECT_EQ(left, newest);
}

// Calls take_backup directly so that the time can be fixed. The fourth backup removes the first
// and frees the name without a number; the fifth must not take it, or the newest backup would bear
// the oldest name. It gets -5 instead.
TEST_F(BackupRestore, BackupsWithinOneSecondAreNumberedOnPastThoseKeepRemoved) {
    const LocalTime second{{2025, 1, 5}, 9, 30, 0};
    std::vector<std::string> made;
    for (int n = 0; n < 5; ++n) made.push_back(take_backup(ws.drives, {backups.path(), 3, second, {}}).archive);
    EXPECT_TRUE(made[0].ends_with("/TEST-TRADING-CO-20250105-093000.tar.gz")) << made[0];
    EXPECT_TRUE(made[4].ends_with("/TEST-TRADING-CO-20250105-093000-5.tar.gz")) << made[4];
    for (int n = 0; n < 5; ++n) EXPECT_EQ(std::filesystem::exists(made[static_cast<std::size_t>(n)]), n >= 2) << made[static_cast<std::size_t>(n)];
}

// Status 2 is for a command that cannot be used as given, 1 for a backup that could not be made.
// SetUp has set a backup folder, so the cases without --to fail for the reason they name and not
// for want of a destination.
TEST_F(BackupRestore, ACommandLineThatCannotBeBackedUpSaysWhy) {
    TempFolder empty;
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* said;
    } cases[] = {
        {{"--keep", "0", ws.folder.path()}, 2, "--keep needs a number of backups from 1"},
        {{"--to", empty.file("nowhere"), ws.folder.path()}, 1, "there is no such folder; no backup was made"},
        {{empty.path()}, 2, "holds no company (it has no STATUS)"},
    };
    for (const Case& c : cases) {
        const ToolRun run = run_tool("daybook-backup", c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    }
    // "none" takes the setting away, as the next run shows: it asks for a folder and does not look
    // for one called "none".
    ASSERT_EQ(run_tool("daybook-config", {ws.folder.path(), "backup-folder=none"}).status, 0);
    const ToolRun unset = run_tool("daybook-backup", {ws.folder.path()});
    EXPECT_EQ(unset.status, 2);
    EXPECT_NE(unset.err.find("give --to DIR, or set one once with daybook-config"), std::string::npos) << unset.err;
    EXPECT_TRUE(std::filesystem::is_empty(backups.path()));
}

// A child process plays the other terminal and holds one record while this process takes a backup.
// The backup must wait for it, report the file's name once and then finish.
TEST_F(BackupRestore, ARecordAnotherTerminalHoldsIsWaitedForAndNamed) {
    int held[2];
    ASSERT_EQ(::pipe(held), 0);
    const pid_t terminal = ::fork();
    ASSERT_GE(terminal, 0);
    if (terminal == 0) {
        // Opened after the fork, so the lock is the child's own and the parent's backup meets it
        // as another terminal's.
        FileAccess files(ws.drives);
        files.open(1, "C:CUSTCTRL", kAccountRecordLength);
        files.lock_record(1, 2);   // an account being amended
        (void)!::write(held[1], "x", 1);
        // Long enough for the backup to run into the lock. The child then leaves by _exit, which
        // neither returns into the test runner nor runs destructors on its copy of the fixture.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        ::_exit(0);
    }
    char ready;
    // Blocks until the child has written its byte, which it does after locking; without this the
    // backup could be over before the record was held.
    ASSERT_EQ(::read(held[0], &ready, 1), 1);
    std::vector<std::string> waited;
    const auto start = std::chrono::steady_clock::now();
    const BackupResult result =
        take_backup(ws.drives, {backups.path(), 0, {{2025, 1, 5}, 9, 0, 0}, [&](const std::string& file) { waited.push_back(file); }});
    // Taken before the child is waited for, so its exit is not counted as the backup's time. The
    // clock started a little after the lock was taken, hence 300 milliseconds asked for out of
    // 400.
    const auto took = std::chrono::steady_clock::now() - start;
    ::waitpid(terminal, nullptr, 0);
    EXPECT_EQ(waited, std::vector<std::string>{"CUSTCTRL"});
    EXPECT_GE(took, std::chrono::milliseconds(300));
    EXPECT_TRUE(std::filesystem::exists(result.archive));
}

TEST_F(BackupRestore, ABackupThatCannotBeWrittenWholeLeavesNoArchive) {
    // The function returns the error an operation is to fail with, or 0 to let it through. Only
    // writes to names ending in ".part" fail, so reading the company goes on as usual.
    set_file_fault([](FileOperation operation, const std::string& path) {
        return operation == FileOperation::kWrite && path.ends_with(".part") ? ENOSPC : 0;
    });
    try {
        take_backup(ws.drives, {backups.path(), 0, {{2025, 1, 5}, 9, 0, 0}, {}});
        // Without this line a backup that succeeded would pass the test unnoticed by the catch.
        ADD_FAILURE() << "the backup was made";
    } catch (const BackupFailed& failed) {
        EXPECT_NE(std::string(failed.what()).find("Disk full"), std::string::npos) << failed.what();
    }
    // Reached whether the backup failed or was made; a fault left set would spoil later tests in
    // this process.
    set_file_fault(nullptr);
    // An empty folder means that the unfinished ".part" file is gone as well as that no archive
    // was made.
    EXPECT_TRUE(std::filesystem::is_empty(backups.path()));
}

}  // namespace
}  // namespace daybook::testing
