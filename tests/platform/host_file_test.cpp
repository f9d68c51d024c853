// The process's one descriptor per file and its record locks, seen from
// another process: closing one of two opens of a file keeps the locks, a
// record unlocked inside a whole-file lock stays locked, a locked file
// renamed keeps its locks when opened by its new name, and two terminals
// taking two records in opposite orders end in a run-time error for one of
// them rather than in waiting for each other for ever.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/random_file.h"
#include "platform/run_time_error.h"
#include "tests/support/temp_folder.h"

namespace daybook {
namespace {

// Whether another process could lock bytes [start, start + length) now.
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

TEST(HostFile, TwoOpensOfOneFileShareTheDescriptorAndClosingOneKeepsTheLocks) {
    testing::TempFolder folder;
    RandomFile first(folder.file("STRAN"), 32, RandomFile::Mode::kCreate);
    first.write(3, std::string(32, ' '));
    {
        RandomFile second(folder.file("STRAN"), 32);
        EXPECT_EQ(second.host(), first.host()) << "one descriptor for the process";
        first.host()->lock(32, 32);   // record 2
        EXPECT_FALSE(another_process_can_lock(folder.file("STRAN"), 32, 32));
    }
    EXPECT_FALSE(another_process_can_lock(folder.file("STRAN"), 32, 32)) << "closing the second open kept the lock";
    EXPECT_TRUE(another_process_can_lock(folder.file("STRAN"), 64, 32)) << "record 3 was never locked";
    first.host()->unlock(32, 32);
    EXPECT_TRUE(another_process_can_lock(folder.file("STRAN"), 32, 32));
}

// A locked file renamed through its descriptor is found by its new name:
// an open and close of that name shares the descriptor and keeps the lock;
// a name that is taken is refused and the file keeps its old one.
TEST(HostFile, AFileRenamedThroughItsDescriptorKeepsItsLocksWhenOpenedByItsNewName) {
    testing::TempFolder folder;
    RandomFile made(folder.file("RUN.NEW"), 32, RandomFile::Mode::kCreate);
    made.write(1, std::string(32, 'R'));
    made.host()->lock(0, 0);
    ASSERT_TRUE(made.host()->rename_unless_taken(folder.file("RUN")));
    EXPECT_EQ(made.host()->path(), folder.file("RUN"));
    EXPECT_FALSE(host_file_exists(folder.file("RUN.NEW")));
    {
        RandomFile named(folder.file("RUN"), 32);
        EXPECT_EQ(named.host(), made.host()) << "one descriptor for the process";
        EXPECT_EQ(named.read(1), std::string(32, 'R'));
    }
    EXPECT_FALSE(another_process_can_lock(folder.file("RUN"), 0, 0)) << "closing the open by the new name kept the lock";

    RandomFile other(folder.file("OTHER"), 32, RandomFile::Mode::kCreate);
    EXPECT_FALSE(other.host()->rename_unless_taken(folder.file("RUN"))) << "the name is taken";
    EXPECT_EQ(other.host()->path(), folder.file("OTHER"));
    EXPECT_TRUE(host_file_exists(folder.file("OTHER")));
    RandomFile again(folder.file("RUN"), 32);
    EXPECT_EQ(again.host(), made.host());
}

TEST(HostFile, ARecordUnlockedInsideAWholeFileLockStaysLocked) {
    testing::TempFolder folder;
    RandomFile file(folder.file("SDBTRANS"), 32, RandomFile::Mode::kCreate);
    file.write(4, std::string(32, ' '));
    const std::shared_ptr<HostFile>& host = file.host();
    EXPECT_TRUE(host->lock(0, 0)) << "newly taken";
    EXPECT_FALSE(host->lock(0, 32)) << "already held inside the whole-file lock";
    host->unlock(0, 32);
    EXPECT_FALSE(another_process_can_lock(folder.file("SDBTRANS"), 0, 32));
    host->lock(64, 32);
    host->unlock(0, 0);
    EXPECT_TRUE(another_process_can_lock(folder.file("SDBTRANS"), 0, 32));
    EXPECT_FALSE(another_process_can_lock(folder.file("SDBTRANS"), 64, 32)) << "record 3's own lock is still held";
    host->unlock(64, 32);
    EXPECT_TRUE(another_process_can_lock(folder.file("SDBTRANS"), 0, 0));
}

TEST(HostFile, ADeadlockBetweenTwoTerminalsIsARunTimeErrorForOneOfThemNotAHang) {
    testing::TempFolder folder;
    RandomFile file(folder.file("STRAN"), 32, RandomFile::Mode::kCreate);
    file.write(2, std::string(32, ' '));
    file.host()->lock(0, 32);   // record 1
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t other = ::fork();
    if (other == 0) {
        ::close(ready[0]);
        file.host()->lock(32, 32);   // record 2, then record 1 in the other order
        (void)!::write(ready[1], "L", 1);
        try {
            file.host()->lock(0, 32);
        } catch (const RunTimeError&) {
            ::_exit(7);
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    char got = 0;
    ASSERT_EQ(::read(ready[0], &got, 1), 1);
    ::close(ready[0]);
    ::usleep(50 * 1000);   // the other terminal is waiting for record 1 by now, most likely
    bool refused_here = false;
    try {
        file.host()->lock(32, 32);
        file.host()->unlock(32, 32);
    } catch (const RunTimeError& error) {
        refused_here = true;
        EXPECT_EQ(error.code(), kPermissionDenied);
    }
    file.host()->unlock(0, 32);
    int status = 0;
    ::waitpid(other, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    const bool refused_there = WEXITSTATUS(status) == 7;
    EXPECT_NE(refused_here, refused_there) << "exactly one of the two is told, and the other carries on";
}

}  // namespace
}  // namespace daybook
