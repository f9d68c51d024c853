// The all-or-nothing update: staged writes read back before the commit and
// reach the disk only at it; a dropped update writes nothing; unlocks wait
// for the commit; a whole file replaced from a work file and a file cut
// short survive a stop at any write; journals left by stopped programs are
// replayed when complete and dropped when not, and a live program's
// journal is never touched.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/host_file.h"
#include "store/file_access.h"
#include "store/journal.h"
#include "store/update.h"
#include "tests/support/temp_folder.h"

namespace daybook {
namespace {

using testing::TempFolder;

Record filled(char c) { return Record(32, c); }

class UpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write("DATA", filled('a') + filled('b') + filled('c'));
        files.open(1, "DATA", 32);
    }
    TempFolder folder;
    Drives drives{folder.path()};
    FileAccess files{drives};
};

TEST_F(UpdateTest, StagedWritesReadBackAndReachTheDiskTogetherAtTheCommit) {
    Update update(files);
    files.write(1, 2, filled('B'));
    files.write(1, 5, filled('E'));
    EXPECT_EQ(files.read(1, 2), filled('B'));
    EXPECT_EQ(files.record_count(1), 5);
    EXPECT_EQ(folder.read("DATA"), filled('a') + filled('b') + filled('c')) << "nothing on disk yet";
    update.commit();
    EXPECT_EQ(folder.read("DATA"), filled('a') + filled('B') + filled('c') + Record(32, '\0') + filled('E'));
}

TEST_F(UpdateTest, ADroppedUpdateWritesNothingAndAJoinedOneCommitsWithTheOuter) {
    {
        Update update(files);
        files.write(1, 1, filled('X'));
    }
    EXPECT_EQ(files.read(1, 1), filled('a'));
    Update outer(files);
    {
        Update inner(files);
        files.write(1, 3, filled('C'));
        inner.commit();
    }
    EXPECT_EQ(folder.read("DATA").substr(64), filled('c')) << "the inner commit leaves it to the outer";
    outer.commit();
    EXPECT_EQ(folder.read("DATA").substr(64), filled('C'));
}

// Whether another process could lock record n of the file now.
bool another_process_can_lock(const std::string& path, long record) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(path.c_str(), O_RDWR);
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = (record - 1) * 32;
        fl.l_len = 32;
        ::_exit(fd >= 0 && ::fcntl(fd, F_SETLK, &fl) == 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(UpdateTest, AnUnlockInsideAnUpdateTakesEffectAfterTheCommit) {
    Update update(files);
    files.lock_record(1, 2);
    files.write(1, 2, filled('B'));
    files.unlock_record(1, 2);
    EXPECT_FALSE(another_process_can_lock(folder.file("DATA"), 2)) << "still held: the new record is not on disk";
    update.commit();
    EXPECT_TRUE(another_process_can_lock(folder.file("DATA"), 2));
}

// Month-end's shape: the file replaced by a work file, another cut short.
void replace_and_cut(FileAccess& files) {
    Update update(files);
    files.lock_file(1);
    files.replace_from(1, "DATA.WRK");
    files.set_record_count(2, 1);
    files.write(2, 1, filled('Z'));
    files.unlock_file(1);
    update.commit();
}

TEST_F(UpdateTest, AFileReplacedAndAFileCutShortAreWholeAfterAStopAtAnyWrite) {
    folder.write("OTHER", filled('1') + filled('2') + filled('3'));
    folder.write("DATA.WRK", filled('w') + filled('x'));
    files.open(2, "OTHER", 32);
    const std::string before = folder.read("DATA") + "|" + folder.read("OTHER");
    const std::string after = filled('w') + filled('x') + "|" + filled('Z');
    files.close_all();
    for (int stop_at = 1;; ++stop_at) {
        folder.write("DATA", filled('a') + filled('b') + filled('c'));
        folder.write("OTHER", filled('1') + filled('2') + filled('3'));
        folder.write("DATA.WRK", filled('w') + filled('x'));
        const pid_t child = ::fork();
        if (child == 0) {
            int count = 0;
            set_file_fault([&](FileOperation op, const std::string&) {
                if (op != FileOperation::kSync && ++count == stop_at) ::raise(SIGKILL);
                return 0;
            });
            FileAccess mine(drives);
            mine.open(1, "DATA", 32);
            mine.open(2, "OTHER", 32);
            replace_and_cut(mine);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        FileAccess next(drives);
        next.open(1, "DATA", 32);   // opening the company completes or drops the update
        const std::string now = folder.read("DATA") + "|" + folder.read("OTHER");
        EXPECT_TRUE(now == before || now == after) << "stopped at write " << stop_at;
        if (WIFEXITED(status)) {
            EXPECT_EQ(now, after) << "the update ran to its end";
            EXPECT_FALSE(folder.exists("DATA.WRK")) << "the work file is removed once copied";
            EXPECT_GT(stop_at, 4);
            break;
        }
    }
}

TEST_F(UpdateTest, RecoveryReplaysACompleteJournalDropsAnIncompleteOneAndLeavesALiveOne) {
    // A journal as a stopped program leaves it: complete, nothing yet in place.
    std::shared_ptr<HostFile> data = HostFile::open(folder.file("DATA"), false);
    const std::string complete = encode_journal({{StagedChange::Kind::kImage, data, 32, filled('J')}});
    ::mkdir(folder.file("JOURNALS").c_str(), 0755);
    folder.write("JOURNALS/JNL.gone.1", complete);
    folder.write("JOURNALS/JNL.gone.2", complete.substr(0, complete.size() - 3));   // cut short: never complete
    std::string other = encode_journal({{StagedChange::Kind::kImage, data, 64, filled('K')}});
    other[20] ^= 1;   // a checksum that does not hold
    folder.write("JOURNALS/JNL.gone.3", other);

    // A live program with a complete journal: it holds the journal's owner byte.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t live = ::fork();
    if (live == 0) {
        ::close(ready[0]);
        const int fd = ::open(folder.file("JOURNALS/JNL.alive.9").c_str(), O_RDWR | O_CREAT, 0644);
        const std::string journal = encode_journal({{StagedChange::Kind::kImage, data, 0, filled('L')}});
        (void)!::write(fd, journal.data(), journal.size());
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = 0;
        fl.l_len = 1;
        ::fcntl(fd, F_SETLK, &fl);
        (void)!::write(ready[1], "L", 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char got = 0;
    ASSERT_EQ(::read(ready[0], &got, 1), 1);

    recover_journals({folder.path()});
    EXPECT_EQ(folder.read("DATA"), filled('a') + filled('J') + filled('c'));
    EXPECT_FALSE(folder.exists("JOURNALS/JNL.gone.1"));
    EXPECT_FALSE(folder.exists("JOURNALS/JNL.gone.2"));
    EXPECT_FALSE(folder.exists("JOURNALS/JNL.gone.3"));
    EXPECT_TRUE(folder.exists("JOURNALS/JNL.alive.9")) << "a live program's journal is its own";
    ::kill(live, SIGKILL);
    int status = 0;
    ::waitpid(live, &status, 0);
    ::close(ready[0]);

    recover_journals({folder.path()});   // its owner gone, it is replayed
    EXPECT_EQ(folder.read("DATA"), filled('L') + filled('J') + filled('c'));
    EXPECT_FALSE(folder.exists("JOURNALS/JNL.alive.9"));
}

}  // namespace
}  // namespace daybook
