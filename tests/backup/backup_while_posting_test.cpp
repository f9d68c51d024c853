// A backup taken while another terminal posts: one process runs the real
// ledger entry program through a run of 1,500 invoices while this one takes
// backup after backup of the same company. Each backup, restored, holds a
// whole number of entries, the first k of the run, each wholly there
// (transaction, account, record 1 and its share of the run totals) or
// wholly absent; the run that was open when it was taken is completed by
// the restore as a recovered run, so the restored books check clean at once
// (the control account and the VAT file holding exactly those k entries);
// and the posting run itself loses nothing: every entry printed and posted,
// its books clean.
//
// Syncing is off in this process and its terminal, as in the other
// concurrency tests; the backups' own archives are written and read back as
// always. A watchdog kills the terminal and fails the test after four minutes.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

#include "backup/company_backup.h"
#include "backup/company_restore.h"
#include "platform/host_file.h"
#include "setup/restored_runs.h"
#include "store/company_check.h"
#include "store/nominal_records.h"
#include "tests/backup/backup_fixture.h"
#include "tests/support/printed_lines.h"

namespace daybook::testing {
namespace {

constexpr int kEntries = 1500;
constexpr int kAccounts = 4;
constexpr auto kWatchdog = std::chrono::minutes(4);

[[noreturn]] void posting_terminal(Workstation& ws) {
    try {
        ws.type(invoice_run_keys(0, kEntries, kAccounts));
        if (ws.run("ledger_entry") != "LDGMAIN") throw std::runtime_error("the run did not end");
        std::map<std::string, int> printed;
        for (const std::string& line : ws.printer.lines()) {
            for (std::size_t at = line.find(" R"); at != std::string::npos; at = line.find(" R", at + 1)) {
                if (at + 7 < line.size() && line[at + 7] == ' ') ++printed[line.substr(at + 1, 6)];
            }
        }
        for (int n = 0; n < kEntries; ++n) {
            if (printed[entry_reference(n)] != 1) throw std::runtime_error(entry_reference(n) + " not printed once on the daybook");
        }
        if (printed_lines_with(ws, "***** NOMINAL UPDATED *****").size() != 1) throw std::runtime_error("no posting summary");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "posting terminal: %s\n", e.what());
        ::_exit(1);
    }
    ::_exit(0);
}

// The references on the sales ledger's chains, by account, in chain order.
std::vector<std::string> chained_references(const Drives& drives) {
    std::vector<std::string> found;
    Workstation reader;   // only its record readers are used, on `drives`
    reader.drives = drives;
    for (int account = 1; account <= kAccounts; ++account) {
        for (long r = account_balance(reader, 'S', account).first_transaction; r != 0;) {
            const LedgerTransaction t = transaction(reader, 'S', r);
            found.push_back(trim_right(t.reference));
            r = t.next;
            if (found.size() > kEntries) return found;   // a loop
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::string> first_references(int count) {
    std::vector<std::string> references;
    for (int n = 0; n < count; ++n) references.push_back(entry_reference(n));
    std::sort(references.begin(), references.end());
    return references;
}

double gross_of_first(int count) {
    double gross = 0;
    for (int n = 0; n < count; ++n) gross += entry_gross(n);
    return gross;
}

TEST(BackupWhilePosting, EveryRestoredBackupHoldsWholeEntriesAndChecksCleanAndThePostingRunLosesNothing) {
    Workstation ws;
    Company company(ws);
    for (int account = 1; account <= kAccounts; ++account) company.customer(account, "CUSTOMER " + std::to_string(account));
    company.start('S');
    TempFolder backups;
    TempFolder restores;
    set_syncing_to_disk(false);

    const pid_t terminal = ::fork();
    ASSERT_GE(terminal, 0);
    if (terminal == 0) posting_terminal(ws);

    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> archives;
    std::set<std::string> waited_for;
    int status = 0;
    bool ended = false;
    for (int n = 0; !ended && std::chrono::steady_clock::now() - start < kWatchdog; ++n) {
        const LocalTime taken{{2025, 1, 5}, 10 + n / 3600, n / 60 % 60, n % 60};
        archives.push_back(take_backup(ws.drives, {backups.path(), 0, taken, [&](const std::string& file) { waited_for.insert(file); }}).archive);
        ended = ::waitpid(terminal, &status, WNOHANG) == terminal;
    }
    if (!ended) {
        ::kill(terminal, SIGKILL);
        ::waitpid(terminal, nullptr, 0);
    }
    set_syncing_to_disk(true);
    ASSERT_TRUE(ended) << "the posting terminal was not done within the watchdog's time";
    std::printf("%zu backups taken while %d entries were posted; waited for %zu files\n", archives.size(), kEntries,
                waited_for.size());

    // The posting run lost nothing.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(chained_references(ws.drives), first_references(kEntries));
    const CompanyCheck live = check_company(ws.drives, {.compare_vat = true});
    EXPECT_TRUE(live.clean()) << ::testing::PrintToString(live.lines());

    int mid_run = 0;
    for (std::size_t i = 0; i < archives.size(); ++i) {
        SCOPED_TRACE(archives[i]);
        const std::string folder = restores.file("copy" + std::to_string(i));
        const RestoreResult restored = restore_backup(archives[i], folder);
        const Drives drives = restored_drives(folder, restored);
        CapturedPrinter printer;
        const std::vector<std::string> completed =
            complete_restored_runs(drives, [&]() -> Printer& { return printer; }, "150387");
        const CompanyCheck check = check_company(drives, {.compare_vat = true});
        ASSERT_TRUE(check.clean()) << ::testing::PrintToString(check.lines());

        Workstation reader;
        reader.drives = drives;
        const int entries = static_cast<int>(ledger_header(reader, 'S').last_record_used - 1);
        EXPECT_EQ(chained_references(drives), first_references(entries)) << "the first " << entries << " entries, each whole";
        EXPECT_NEAR(nominal_account(reader, "SDBSUMM", 24).current_balance, gross_of_first(entries), 0.005)
            << "the debtors control account holds exactly those entries";
        const bool open_run = !completed.empty();
        if (open_run) {
            EXPECT_EQ(completed.front(), "sales ledger: 1 posting run of 15.03.87 completed, the summary printed");
            EXPECT_NE(printer.bytes().find("RECOVERED RUN OF 15.03.87 - POSTED ON RESTART"), std::string::npos);
        }
        if (entries > 0 && entries < kEntries) {
            ++mid_run;
            EXPECT_TRUE(open_run) << "a backup of " << entries << " entries taken mid-run holds its run file";
        }
        std::filesystem::remove_all(folder);
    }
    EXPECT_GT(mid_run, 0) << "no backup was taken in the middle of the run";
    std::printf("%d of them in the middle of the run\n", mid_run);
}

}  // namespace
}  // namespace daybook::testing
