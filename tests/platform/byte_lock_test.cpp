// A lock of one byte of a lock file, shared or exclusive, as another
// process finds it: the holds of one process are counted, so letting one go
// keeps the byte held while another of this process's holds remains, and an
// exclusive hold given up while a shared one remains leaves the byte shared.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/byte_lock.h"
#include "tests/support/temp_folder.h"

namespace daybook::testing {
namespace {

class ByteLockTest : public ::testing::Test {
protected:
    // Whether another process could take the byte in that way just now.
    bool another_process_could_take(LockKind kind, long byte = 0) {
        const pid_t child = ::fork();
        if (child == 0) ::_exit(ByteLock::try_take(path, byte, kind) ? 0 : 1);
        int status = -1;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    TempFolder folder;
    std::string path = folder.file("LEDGERS.LCK");
};

TEST_F(ByteLockTest, SharedHoldsOfOneProcessAreCountedAndExcludeOnlyExclusiveOnes) {
    std::optional<ByteLock> first = ByteLock::try_take(path, 0, LockKind::kShared);
    std::optional<ByteLock> second = ByteLock::try_take(path, 0, LockKind::kShared);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(another_process_could_take(LockKind::kShared));
    EXPECT_FALSE(another_process_could_take(LockKind::kExclusive));
    EXPECT_TRUE(another_process_could_take(LockKind::kExclusive, 1)) << "the other byte is free";
    EXPECT_FALSE(ByteLock::try_take(path, 0, LockKind::kExclusive)) << "this process's own shared hold";

    first.reset();
    EXPECT_FALSE(another_process_could_take(LockKind::kExclusive)) << "the second hold keeps it";
    second.reset();
    EXPECT_TRUE(another_process_could_take(LockKind::kExclusive));
}

TEST_F(ByteLockTest, AnExclusiveHoldExcludesEveryOtherAndGivenUpLeavesThisProcesssSharedOne) {
    std::optional<ByteLock> whole = ByteLock::try_take(path, 1, LockKind::kExclusive);
    ASSERT_TRUE(whole);
    EXPECT_FALSE(another_process_could_take(LockKind::kShared, 1));
    std::optional<ByteLock> shared = ByteLock::try_take(path, 1, LockKind::kShared);
    ASSERT_TRUE(shared) << "covered by this process's exclusive hold";

    whole.reset();
    EXPECT_TRUE(another_process_could_take(LockKind::kShared, 1));
    EXPECT_FALSE(another_process_could_take(LockKind::kExclusive, 1));
    shared.reset();
    EXPECT_TRUE(another_process_could_take(LockKind::kExclusive, 1));
}

TEST_F(ByteLockTest, ASharedLockWaitsWhileAnotherProcessHoldsTheByteExclusively) {
    int held[2];
    ASSERT_EQ(::pipe(held), 0);
    const pid_t other = ::fork();
    if (other == 0) {
        ::close(held[0]);
        std::optional<ByteLock> whole = ByteLock::try_take(path, 0, LockKind::kExclusive);
        (void)!::write(held[1], whole ? "H" : "-", 1);
        ::usleep(200 * 1000);
        ::_exit(0);
    }
    ::close(held[1]);
    char got = 0;
    ASSERT_EQ(::read(held[0], &got, 1), 1);
    ASSERT_EQ(got, 'H');
    EXPECT_FALSE(ByteLock::try_take(path, 0, LockKind::kShared));
    const ByteLock shared = ByteLock::wait_shared(path, 0);   // had once the other lets go
    EXPECT_EQ(shared.kind(), LockKind::kShared);
    EXPECT_FALSE(another_process_could_take(LockKind::kExclusive));
    ::waitpid(other, nullptr, 0);
    ::close(held[0]);
}

}  // namespace
}  // namespace daybook::testing
