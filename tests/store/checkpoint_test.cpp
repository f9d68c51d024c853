// Checkpoints and the recovery of journals that hold many updates: a
// program stopped at every operation around a checkpoint (just before it,
// inside it, just after it, and in the first update written over the
// journal's start) leaves the files as after its last acknowledged update or
// the one after, whether the next program finds the machine's memory intact
// or the machine started again; after a restart the updates of several
// programs are replayed in the order they were made, and none the marks say
// is on the disk; and a journal of the suite's earlier form is refused.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/host_file.h"
#include "platform/run_time_error.h"
#include "store/checkpoint.h"
#include "store/file_access.h"
#include "store/journal.h"
#include "store/update.h"
#include "tests/support/temp_folder.h"

namespace daybook {
namespace {

using testing::TempFolder;

constexpr long kRecords = 8;
constexpr int kData = 1, kOther = 2;

Record filled(char c) { return Record(32, c); }

// The journals in the folder's JOURNALS.
std::vector<std::string> journals_in(const TempFolder& folder) {
    std::vector<std::string> found;
    for (const std::string& name : list_folder(folder.file("JOURNALS"))) {
        if (name.rfind("JNL.", 0) == 0) found.push_back(name);
    }
    return found;
}
Record value_of(int update) {
    Record r = "U" + std::to_string(update);
    r.resize(32, '.');
    return r;
}

// Update k writes DATA record (k - 1) mod 8 + 1 and OTHER record 1.
long record_of(int update) { return (update - 1) % kRecords + 1; }
std::string data_after(int updates) {
    std::string bytes;
    for (long r = 1; r <= kRecords; ++r) {
        int last = 0;
        for (int k = 1; k <= updates; ++k) {
            if (record_of(k) == r) last = k;
        }
        bytes += last ? value_of(last) : filled(static_cast<char>('0' + r));
    }
    return bytes;
}
std::string other_after(int updates) { return updates ? value_of(updates) : filled('o'); }

void one_update(FileAccess& files, int k) {
    Update update(files);
    files.lock_record(kData, record_of(k));
    files.write(kData, record_of(k), value_of(k));
    files.write(kOther, 1, value_of(k));
    files.unlock_record(kData, record_of(k));
    update.commit();
}

struct Stop {
    int acknowledged = 0;   // updates reported done before the stop
    bool stopped = false;   // killed before the run's end
};

// Runs `updates` updates, then a checkpoint as a backup would ask for one,
// in a child killed just before its file operation `stop_at` (0: never).
// The child reports each update done, and the operations made so far.
Stop run_child(const Drives& drives, int updates, int stop_at, std::vector<int>* operations_after = nullptr) {
    int report[2];
    if (::pipe(report) != 0) throw std::runtime_error("pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        int count = 0;
        set_file_fault([&](FileOperation, const std::string&) {
            if (++count == stop_at) ::raise(SIGKILL);
            return 0;
        });
        {
            FileAccess files(drives);
            files.open(kData, "DATA", 32);
            files.open(kOther, "OTHER", 32);
            for (int k = 1; k <= updates; ++k) {
                one_update(files, k);
                const int said[2] = {k, count};
                (void)!::write(report[1], said, sizeof said);
            }
        }
        checkpoint(drives);
        const int said[2] = {0, count};
        (void)!::write(report[1], said, sizeof said);
        ::_exit(0);
    }
    ::close(report[1]);
    Stop stop;
    int said[2];
    while (::read(report[0], said, sizeof said) == static_cast<ssize_t>(sizeof said)) {
        if (said[0] > 0) stop.acknowledged = said[0];
        if (operations_after) operations_after->push_back(said[1]);
    }
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    stop.stopped = WIFSIGNALED(status);
    return stop;
}

class CheckpointTest : public ::testing::Test {
protected:
    void SetUp() override { put_back_files(); }
    void TearDown() override {
        set_boot_id(machine_start_);
        set_file_fault(nullptr);
    }
    void put_back_files() {
        folder.write("DATA", data_after(0));
        folder.write("OTHER", other_after(0));
        std::filesystem::remove_all(folder.file("JOURNALS"));
    }
    // The files as after update `acknowledged`, or the one after it (done but
    // not yet reported when the program stopped).
    void expect_whole(const Stop& stop, const std::string& what) const {
        const std::string data = folder.read("DATA"), other = folder.read("OTHER");
        const bool as_acknowledged = data == data_after(stop.acknowledged) && other == other_after(stop.acknowledged);
        const bool one_more = data == data_after(stop.acknowledged + 1) && other == other_after(stop.acknowledged + 1);
        EXPECT_TRUE(as_acknowledged || one_more)
            << what << ": " << stop.acknowledged << " updates acknowledged; OTHER holds " << other.substr(0, 6);
    }
    TempFolder folder;
    Drives drives{folder.path()};
    std::string machine_start_ = boot_id();
};

TEST_F(CheckpointTest, AStopAtEveryOperationAroundACheckpointLeavesTheLastUpdatesWhole) {
    constexpr int kUpdates = 104;   // a checkpoint before the 101st, and the backup's at the end
    std::vector<int> after;
    const Stop clean = run_child(drives, kUpdates, 0, &after);
    ASSERT_FALSE(clean.stopped);
    ASSERT_EQ(after.size(), static_cast<std::size_t>(kUpdates + 1));
    EXPECT_EQ(folder.read("DATA"), data_after(kUpdates));
    put_back_files();

    // From the end of update 98 to the end of the backup's checkpoint.
    std::vector<int> stops;
    for (int n = after[97] + 1; n <= after[kUpdates + 0]; ++n) stops.push_back(n);
    ASSERT_GT(stops.size(), 40u);
    for (bool restarted : {false, true}) {
        for (int n : stops) {
            const std::string what = std::string(restarted ? "after a restart, " : "") + "stopped before operation " +
                                     std::to_string(n);
            const Stop stop = run_child(drives, kUpdates, n);
            ASSERT_TRUE(stop.stopped) << what;
            // The next program; after a restart it cannot trust the
            // applied marks, and writes again every update not covered.
            if (restarted) set_boot_id("a later start of the machine");
            recover_journals({folder.path()});
            set_boot_id(machine_start_);
            expect_whole(stop, what);
            EXPECT_TRUE(journals_in(folder).empty()) << what << ": the stopped program's journal is left";
            {
                FileAccess next(drives);   // and the books take the next update
                next.open(kData, "DATA", 32);
                next.open(kOther, "OTHER", 32);
                one_update(next, kUpdates + 1);
            }
            EXPECT_EQ(folder.read("OTHER"), other_after(kUpdates + 1)) << what;
            put_back_files();
        }
    }
}

// Two programs taking turns, through pipes; each, when done, stays until
// both are, so that neither finds the other gone and completes its journal.
class Turns {
public:
    Turns() {
        if (::pipe(to_a_) != 0 || ::pipe(to_b_) != 0 || ::pipe(done_) != 0 || ::pipe(release_) != 0) {
            throw std::runtime_error("pipe");
        }
    }
    void wait_a() { wait(to_a_[0]); }
    void wait_b() { wait(to_b_[0]); }
    void go_a() { (void)!::write(to_a_[1], "x", 1); }
    void go_b() { (void)!::write(to_b_[1], "x", 1); }
    // In a program: done; it ends once both are.
    [[noreturn]] void end() {
        (void)!::write(done_[1], "x", 1);
        ::close(release_[1]);
        char c;
        (void)!::read(release_[0], &c, 1);
        ::_exit(0);
    }
    // In the test: lets both end once both are done.
    void release_both() {
        wait(done_[0]);
        wait(done_[0]);
        ::close(release_[1]);
    }

private:
    static void wait(int fd) {
        char c;
        if (::read(fd, &c, 1) != 1) ::_exit(9);
    }
    int to_a_[2], to_b_[2], done_[2], release_[2];
};

void write_record(FileAccess& files, long record, const Record& bytes) {
    Update update(files);
    files.lock_record(kData, record);
    files.write(kData, record, bytes);
    files.unlock_record(kData, record);
    update.commit();
}

int exit_status(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(CheckpointTest, AfterARestartNoUpdateTheMarksSayIsOnTheDiskIsWrittenAgain) {
    // A writes record 1; B writes it over, checkpoints and goes on with
    // record 3, its journal written again from its start; then A writes
    // record 2. Neither checkpoints again.
    Turns turns;
    const pid_t a = ::fork();
    if (a == 0) {
        FileAccess files(drives);
        files.open(kData, "DATA", 32);
        write_record(files, 1, filled('A'));
        turns.go_b();
        turns.wait_a();
        write_record(files, 2, filled('a'));
        turns.end();
    }
    const pid_t b = ::fork();
    if (b == 0) {
        turns.wait_b();
        FileAccess files(drives);
        files.open(kData, "DATA", 32);
        write_record(files, 1, filled('B'));
        checkpoint(drives);
        write_record(files, 3, filled('b'));
        turns.go_a();
        turns.end();
    }
    turns.release_both();
    ASSERT_EQ(exit_status(a), 0);
    ASSERT_EQ(exit_status(b), 0);
    const std::string written = filled('B') + filled('a') + filled('b');
    ASSERT_EQ(folder.read("DATA").substr(0, 96), written);

    // The power cut kept what B's checkpoint synced, and lost the writes
    // after it.
    std::string data = folder.read("DATA");
    data.replace(32, 64, filled('2') + filled('3'));
    folder.write("DATA", data);
    set_boot_id("a later start of the machine");
    recover_journals({folder.path()});
    EXPECT_EQ(folder.read("DATA").substr(0, 96), written)
        << "A's first update is older than B's, which the mark says is on the disk: written again, it undoes B's";
}

TEST_F(CheckpointTest, AfterARestartUpdatesTakingTurnsAtOneRecordEndWithTheLastOfThem) {
    // Whichever program made the last update, and whichever journal is
    // found first.
    for (const char* order : {"1234567", "123456"}) {
        const std::string values = order;
        Turns turns;
        auto takes_turns = [&](bool first) {
            FileAccess files(drives);
            files.open(kData, "DATA", 32);
            for (std::size_t i = first ? 0 : 1; i < values.size(); i += 2) {
                if (!(first && i == 0)) first ? turns.wait_a() : turns.wait_b();
                write_record(files, 1, filled(values[i]));
                first ? turns.go_b() : turns.go_a();
            }
            turns.end();
        };
        const pid_t a = ::fork();
        if (a == 0) takes_turns(true);
        const pid_t b = ::fork();
        if (b == 0) takes_turns(false);
        turns.release_both();
        ASSERT_EQ(exit_status(a), 0);
        ASSERT_EQ(exit_status(b), 0);
        ASSERT_EQ(journals_in(folder).size(), 2u);
        // Neither program checkpointed; the power cut lost every write in place.
        folder.write("DATA", data_after(0));
        set_boot_id("a later start of the machine");
        recover_journals({folder.path()});
        set_boot_id(machine_start_);
        EXPECT_EQ(folder.read("DATA").substr(0, 32), filled(values.back())) << order;
        EXPECT_TRUE(journals_in(folder).empty());
        put_back_files();
    }
}

TEST_F(CheckpointTest, AJournalOfTheEarlierFormIsRefusedRatherThanDropped) {
    // One update, its file named by host path: what the suite wrote before
    // journals named files relative to the company.
    const std::string path = folder.file("DATA");
    std::string journal = "DBJNL001";
    auto put = [&](std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) journal += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(1, 4);
    put(1, 1);
    put(path.size(), 2);
    journal += path;
    put(32, 8);
    put(32, 4);
    journal += filled('J');
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : journal) hash = (hash ^ c) * 1099511628211ull;
    put(hash, 8);
    journal += "DBJEND01";
    ::mkdir(folder.file("JOURNALS").c_str(), 0755);
    folder.write("JOURNALS/JNL.gone.1", journal);

    try {
        recover_journals({folder.path()});
        FAIL() << "replayed or dropped";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.code(), kCorruptChain);
        EXPECT_NE(e.subject().find("JNL.gone.1"), std::string::npos) << e.subject();
    }
    EXPECT_EQ(folder.read("DATA"), data_after(0));
    EXPECT_TRUE(folder.exists("JOURNALS/JNL.gone.1")) << "kept for the user";
}

}  // namespace
}  // namespace daybook
