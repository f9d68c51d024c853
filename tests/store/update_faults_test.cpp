// The update's harder corners: a commit whose files can be neither finished
// nor put back keeps its records locked until the program ends, and lets
// the other programs' recovery through; a recovery stopped after it copied a
// work file over a data file replays to the same state; a work file's name
// is on the disk before the journal that copies it; reads inside an update
// see a file cut short or replaced as the commit will leave it; a journal
// that cannot be opened stops the program instead of being passed over.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/host_file.h"
#include "platform/run_time_error.h"
#include "store/file_access.h"
#include "store/journal.h"
#include "store/update.h"
#include "tests/support/temp_folder.h"

namespace daybook {
namespace {

using testing::TempFolder;

Record filled(char c) { return Record(32, c); }

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Whether another process could lock bytes [start, start + length) of the file now.
bool another_process_can_lock(const std::string& path, off_t start, off_t length) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(path.c_str(), O_RDWR);
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = start;
        fl.l_len = length;
        ::_exit(fd >= 0 && ::fcntl(fd, F_SETLK, &fl) == 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> journals_in(const TempFolder& folder) {
    std::vector<std::string> found;
    if (DIR* dir = ::opendir(folder.file("JOURNALS").c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            if (std::string(entry->d_name).rfind("JNL.", 0) == 0) found.push_back(folder.file("JOURNALS/") + entry->d_name);
        }
        ::closedir(dir);
    }
    return found;
}

class UpdateFaultsTest : public ::testing::Test {
protected:
    void SetUp() override { folder.write("DATA", filled('a') + filled('b') + filled('c')); }
    void TearDown() override {
        set_file_fault(nullptr);
        set_syncing_to_disk(true);
    }
    TempFolder folder;
    Drives drives{folder.path()};
};

TEST_F(UpdateFaultsTest, AnUpdateNeitherFinishedNorPutBackKeepsItsRecordsUntilTheProgramEnds) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t program = ::fork();
    if (program == 0) {
        ::close(ready[0]);
        // Every write of the data file fails: the commit can neither write
        // record 2 in place nor put it back.
        set_file_fault([](FileOperation, const std::string& path) { return ends_with(path, "/DATA") ? EIO : 0; });
        char said = 'L';
        try {
            // Its files closed as the error unwinds the program, as a real run's are.
            FileAccess files(drives);
            files.open(1, "DATA", 32);
            Update update(files);
            files.lock_record(1, 2);
            files.write(1, 2, filled('B'));
            files.unlock_record(1, 2);
            update.commit();
            said = 'C';   // reported as done
        } catch (const RunTimeError&) {
        }
        // The program's next update first completes the one left, which
        // fails again.
        try {
            FileAccess files(drives);
            files.open(1, "DATA", 32);
            Update update(files);
            files.write(1, 3, filled('C'));
            update.commit();
            said = 'D';
        } catch (const RunTimeError&) {
        }
        (void)!::write(ready[1], &said, 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char said = 0;
    ASSERT_EQ(::read(ready[0], &said, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(said, 'L') << "both failures raised as run-time errors";
    const std::vector<std::string> left = journals_in(folder);
    ASSERT_EQ(left.size(), 1u);

    EXPECT_FALSE(another_process_can_lock(folder.file("DATA"), 32, 32))
        << "record 2 stays locked while its journal's owner lives: another terminal would post over it and the "
           "journal be replayed over that later";
    EXPECT_TRUE(another_process_can_lock(left.front(), 1, 1))
        << "the journal's commit byte is let go: other programs' recovery does not wait on it for ever";
    EXPECT_EQ(folder.read("DATA"), filled('a') + filled('b') + filled('c'));

    ::kill(program, SIGKILL);
    int status = 0;
    ::waitpid(program, &status, 0);
    recover_journals({folder.path()});
    EXPECT_EQ(folder.read("DATA"), filled('a') + filled('B') + filled('c')) << "the next program completes the update";
}

TEST_F(UpdateFaultsTest, ARecoveryStoppedAfterCopyingAWorkFileReplaysToTheSameState) {
    // A stopped program's complete journal: record 1 written, then the whole
    // file replaced by the work file (an update that writes a record of a
    // file it then replaces).
    folder.write("DATA.WRK", filled('w') + filled('x'));
    std::shared_ptr<HostFile> data = HostFile::open(folder.file("DATA"), false);
    ::mkdir(folder.file("JOURNALS").c_str(), 0755);
    folder.write("JOURNALS/JNL.gone.1",
                 encode_journal({{StagedChange::Kind::kImage, data, 0, filled('J')},
                                 {StagedChange::Kind::kCopy, data, 0, folder.file("DATA.WRK")}}));
    data.reset();
    const std::string after = filled('w') + filled('x');

    // Each operation of the recovery, the journal's own included, in turn.
    for (int stop_at = 1;; ++stop_at) {
        const pid_t child = ::fork();
        if (child == 0) {
            int count = 0;
            set_file_fault([&](FileOperation, const std::string&) {
                if (++count == stop_at) ::raise(SIGKILL);
                return 0;
            });
            recover_journals({folder.path()});
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        recover_journals({folder.path()});   // the next program
        EXPECT_EQ(folder.read("DATA"), after) << "recovery stopped at operation " << stop_at;
        if (WIFEXITED(status)) break;
        // Put the stopped program's leavings back for the next stop.
        folder.write("DATA", filled('a') + filled('b') + filled('c'));
        folder.write("DATA.WRK", filled('w') + filled('x'));
        data = HostFile::open(folder.file("DATA"), false);
        folder.write("JOURNALS/JNL.gone.1",
                     encode_journal({{StagedChange::Kind::kImage, data, 0, filled('J')},
                                     {StagedChange::Kind::kCopy, data, 0, folder.file("DATA.WRK")}}));
        data.reset();
        ASSERT_LT(stop_at, 50);
    }
}

TEST_F(UpdateFaultsTest, AWorkFilesNameIsOnTheDiskBeforeTheJournalThatCopiesIt) {
    set_syncing_to_disk(true);
    FileAccess files(drives);
    files.open(1, "DATA", 32);
    {
        Update first(files);   // the journal and its folder are made here
        files.write(1, 1, filled('A'));
        first.commit();
    }
    {
        std::shared_ptr<HostFile> work = HostFile::open(folder.file("DATA.WRK"), true);   // a new name in the folder
        work->write_at(0, filled('w'));
    }
    std::vector<std::string> order;
    set_file_fault([&](FileOperation operation, const std::string& path) {
        if (operation == FileOperation::kSync && path == folder.path()) order.push_back("folder synced");
        if (operation == FileOperation::kWrite && path.find("/JNL.") != std::string::npos) order.push_back("journal");
        return 0;
    });
    Update update(files);
    files.replace_from(1, "DATA.WRK");
    update.commit();
    set_file_fault(nullptr);
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), "folder synced");
    EXPECT_EQ(folder.read("DATA"), filled('w'));
}

// Month-end's two work files, made without syncing their folder: at the
// commit each is synced, then the folder once, and only then the journal
// that copies them is written.
TEST_F(UpdateFaultsTest, WorkFilesAreSyncedAndThenTheirFolderOnceBeforeTheJournal) {
    set_syncing_to_disk(true);
    folder.write("OTHER", filled('o'));
    FileAccess files(drives);
    files.open(1, "DATA", 32);
    files.open(2, "OTHER", 32);
    {
        Update first(files);   // the journal and its folder are made here
        files.write(1, 1, filled('A'));
        first.commit();
    }
    std::vector<std::string> order;
    set_file_fault([&](FileOperation operation, const std::string& path) {
        if (operation == FileOperation::kSync && path == folder.path()) order.push_back("folder synced");
        if (operation == FileOperation::kSync && ends_with(path, ".WRK")) order.push_back(path.substr(path.rfind('/') + 1) + " synced");
        if (operation == FileOperation::kWrite && path.find("/JNL.") != std::string::npos) order.push_back("journal");
        return 0;
    });
    files.create_work_file(3, "DATA.WRK", 32);
    files.create_work_file(4, "OTHER.WRK", 32);
    files.write_records(3, 1, filled('w'));
    files.write_records(4, 1, filled('x'));
    EXPECT_TRUE(order.empty()) << "nothing synced while the work files are made";
    Update update(files);
    files.replace_from(1, "DATA.WRK");
    files.replace_from(2, "OTHER.WRK");
    update.commit();
    set_file_fault(nullptr);
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 4),
              (std::vector<std::string>{"DATA.WRK synced", "OTHER.WRK synced", "folder synced", "journal"}));
    EXPECT_EQ(folder.read("DATA"), filled('w'));
    EXPECT_EQ(folder.read("OTHER"), filled('x'));
}

TEST_F(UpdateFaultsTest, ASpentJournalNeverBecomesCompleteAgainWhenOnlyTheStartOfTheNextOneReachesTheDisk) {
    const pid_t program = ::fork();
    if (program == 0) {
        FileAccess files(drives);
        files.open(1, "DATA", 32);
        {
            Update update(files);
            files.write(1, 2, filled('B'));
            update.commit();
        }
        // The next update's journal begins as the last one did (the same
        // count, file and offset): a power cut that keeps only its first
        // sector leaves the start mark over the spent journal's bytes.
        const std::vector<std::string> mine = journals_in(folder);
        const int fd = mine.size() == 1 ? ::open(mine.front().c_str(), O_WRONLY) : -1;
        ::_exit(fd >= 0 && ::pwrite(fd, "DBJNL001", 8, 0) == 8 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(program, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Another terminal posts to record 2 after the first update.
    folder.write("DATA", filled('a') + filled('P') + filled('c'));
    recover_journals({folder.path()});
    EXPECT_EQ(folder.read("DATA"), filled('a') + filled('P') + filled('c'))
        << "the update already in place was replayed over a later posting";
}

TEST_F(UpdateFaultsTest, AJournalLeftByAnEarlierProgramOfTheSameNumberIsReplayedWhenTheCompanyIsOpened) {
    // After a power cut the machine starts again and hands the first program
    // the number the stopped one had: its journal bears this program's name.
    char host[256] = {};
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    std::string name = "JNL.";
    for (char c : std::string(host)) name += (c == '/' || c == '.') ? '-' : c;
    name += "." + std::to_string(::getpid());
    std::shared_ptr<HostFile> data = HostFile::open(folder.file("DATA"), false);
    ::mkdir(folder.file("JOURNALS").c_str(), 0755);
    folder.write("JOURNALS/" + name, encode_journal({{StagedChange::Kind::kImage, data, 32, filled('J')}}));
    data.reset();

    FileAccess files(drives);
    files.open(1, "DATA", 32);
    EXPECT_EQ(files.read(1, 2), filled('J')) << "the stopped program's update is completed before anything is read";
    EXPECT_EQ(folder.read("DATA"), filled('a') + filled('J') + filled('c'));
}

TEST_F(UpdateFaultsTest, ReadsInsideAnUpdateSeeAFileCutShortOrReplacedAsTheCommitWillLeaveIt) {
    folder.write("DATA.WRK", filled('w') + filled('x') + filled('y'));
    FileAccess files(drives);
    files.open(1, "DATA", 32);
    {
        Update update(files);
        files.set_record_count(1, 1);
        files.set_record_count(1, 3);
        EXPECT_EQ(files.read(1, 1), filled('a'));
        EXPECT_EQ(files.read(1, 2), Record(32, '\0')) << "cut off, then the file made longer with NUL bytes";
        EXPECT_EQ(files.read_existing(1, 3), Record(32, '\0'));
    }
    {
        Update update(files);
        files.replace_from(1, "DATA.WRK");
        EXPECT_EQ(files.read(1, 2), filled('x')) << "the work file's record";
        files.write(1, 3, filled('Y'));
        EXPECT_EQ(files.read(1, 3), filled('Y'));
        files.set_record_count(1, 2);
        EXPECT_EQ(files.read(1, 3), Record(32, '\0'));
        EXPECT_EQ(files.read(1, 1), filled('w'));
        update.commit();
    }
    EXPECT_EQ(folder.read("DATA"), filled('w') + filled('x'));
}

TEST_F(UpdateFaultsTest, AJournalThatCannotBeOpenedStopsTheProgramInsteadOfBeingPassedOver) {
    // Left by a stopped program and not to be opened for writing (here a
    // folder where the file should be; a mode the user lacks does the same).
    ::mkdir(folder.file("JOURNALS").c_str(), 0755);
    ::mkdir(folder.file("JOURNALS/JNL.gone.1").c_str(), 0755);
    EXPECT_THROW(recover_journals({folder.path()}), RunTimeError)
        << "its update may be half in place: reading the files as they stand would be reading damage";
}

}  // namespace
}  // namespace daybook
