// Journals travel with the company: a company with an update left in its
// journal, moved to another folder (or restored there), is completed from
// where it now is, also when reached through a second path; another company
// put at the old path is never touched; and two terminals that reach one
// company through two different mounts lose nothing, the one completing the
// other's stopped update through its own path.
#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/host_file.h"
#include "store/checkpoint.h"
#include "store/file_access.h"
#include "store/update.h"
#include "tests/support/temp_folder.h"

namespace daybook {
namespace {

using testing::TempFolder;

Record filled(char c) { return Record(32, c); }

int exit_status(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 100 + WTERMSIG(status) : -1;
}

// One update of records 1 of DATA and OTHER, in a child stopped once its
// journal entry is synced and before anything of it is in place.
void stop_in_the_middle_of_an_update(const std::string& company) {
    const pid_t child = ::fork();
    if (child == 0) {
        set_file_fault([](FileOperation operation, const std::string& path) {
            if (operation == FileOperation::kWrite && path.find("JOURNALS") == std::string::npos) ::raise(SIGKILL);
            return 0;
        });
        Drives drives(company);
        FileAccess files(drives);
        files.open(1, "DATA", 32);
        files.open(2, "OTHER", 32);
        Update update(files);
        files.write(1, 1, filled('D'));
        files.write(2, 1, filled('O'));
        update.commit();
        ::_exit(0);
    }
    ASSERT_EQ(exit_status(child), 100 + SIGKILL);
}

struct Where {
    const char* what;
    const char* path;   // by which the moved company is reached: "moved" itself, or a link to it
};
void PrintTo(const Where& w, std::ostream* out) { *out << w.what; }

class MovedCompany : public ::testing::TestWithParam<Where> {};

TEST_P(MovedCompany, IsCompletedFromWhereItNowIsAndTheCompanyAtTheOldPathIsNeverTouched) {
    TempFolder root;
    const std::string old_path = root.file("company"), new_path = root.file("moved");
    std::filesystem::create_directory(old_path);
    root.write("company/DATA", filled('d'));
    root.write("company/OTHER", filled('o'));
    stop_in_the_middle_of_an_update(old_path);
    ASSERT_EQ(root.read("company/DATA"), filled('d')) << "nothing of the update in place yet";

    // Moved (or restored elsewhere), and another company put where it was.
    std::filesystem::rename(old_path, new_path);
    std::filesystem::create_directory(old_path);
    root.write("company/DATA", filled('x'));
    root.write("company/OTHER", filled('y'));
    std::filesystem::create_directory_symlink(new_path, root.file("link"));

    {
        Drives drives(root.file(GetParam().path));
        FileAccess next(drives);
        next.open(1, "DATA", 32);   // opening the company completes the update
    }
    EXPECT_EQ(root.read("moved/DATA"), filled('D'));
    EXPECT_EQ(root.read("moved/OTHER"), filled('O'));
    EXPECT_EQ(root.read("company/DATA"), filled('x')) << "the company now at the old path";
    EXPECT_EQ(root.read("company/OTHER"), filled('y'));
    EXPECT_FALSE(std::filesystem::exists(root.file("company/JOURNALS")));
    {
        Drives drives(old_path);   // and its own programs find nothing of the other's
        FileAccess files(drives);
        files.open(1, "DATA", 32);
    }
    EXPECT_EQ(root.read("company/DATA"), filled('x'));
}

INSTANTIATE_TEST_SUITE_P(Journals, MovedCompany,
                         ::testing::Values(Where{"from its new folder", "moved"},
                                           Where{"through a second path", "link"}),
                         [](const auto& info) { return std::string(info.param.path); });

// A counter in record 1 of COUNT, raised by one in each update under the
// record's lock.
long counted(const std::string& bytes) { return std::stol(bytes.substr(0, 10)); }
Record count_record(long n) {
    Record r = std::to_string(n);
    r.insert(0, 10 - r.size(), '0');
    r.resize(32, ' ');
    return r;
}
void count_one(FileAccess& files) {
    Update update(files);
    files.lock_record(1, 1);
    const long now = counted(files.read(1, 1));
    files.write(1, 1, count_record(now + 1));
    files.unlock_record(1, 1);
    update.commit();
}

// This process sees the company at `second` only: its folder mounted there
// and the folder itself hidden. False when the system does not allow it.
bool reach_only_through(const std::string& company, const std::string& second) {
    if (::unshare(CLONE_NEWNS) != 0) return false;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    if (::mount(company.c_str(), second.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
    return ::mount("tmpfs", company.c_str(), "tmpfs", 0, nullptr) == 0;
}

TEST(TwoMounts, TwoTerminalsReachingOneCompanyThroughTwoPathsLoseNothing) {
    TempFolder root;
    const std::string company = root.file("company"), second = root.file("mounted");
    std::filesystem::create_directory(company);
    std::filesystem::create_directory(second);
    root.write("company/COUNT", count_record(0));
    constexpr int kEach = 150, kStopAt = 60;
    constexpr int kNotAllowed = 77;

    int counts[2];
    ASSERT_EQ(::pipe(counts), 0);
    // Terminal A, at the company's own path, stopped in its 60th update
    // once its journal entry is synced.
    const pid_t a = ::fork();
    if (a == 0) {
        ::close(counts[0]);
        int updates = 0;
        set_file_fault([&](FileOperation operation, const std::string& path) {
            if (updates == kStopAt - 1 && operation == FileOperation::kWrite && path.ends_with("/COUNT")) {
                ::raise(SIGKILL);
            }
            return 0;
        });
        Drives drives(company);
        FileAccess files(drives);
        files.open(1, "COUNT", 32);
        for (; updates < kEach; ++updates) {
            count_one(files);
            (void)!::write(counts[1], "A", 1);
        }
        ::_exit(0);
    }
    // Terminal B, through the mount only.
    const pid_t b = ::fork();
    if (b == 0) {
        ::close(counts[0]);
        if (!reach_only_through(company, second)) ::_exit(kNotAllowed);
        Drives drives(second);
        FileAccess files(drives);
        files.open(1, "COUNT", 32);
        for (int n = 0; n < kEach; ++n) count_one(files);
        ::_exit(0);
    }
    ::close(counts[1]);
    int acknowledged_by_a = 0;
    char c;
    while (::read(counts[0], &c, 1) == 1) ++acknowledged_by_a;
    ::close(counts[0]);
    EXPECT_EQ(exit_status(a), 100 + SIGKILL);
    const int b_status = exit_status(b);
    if (b_status == kNotAllowed) GTEST_SKIP() << "this system does not let a test mount a folder at a second path";
    ASSERT_EQ(b_status, 0);
    ASSERT_EQ(acknowledged_by_a, kStopAt - 1);

    {
        Drives drives(company);
        FileAccess files(drives);
        files.open(1, "COUNT", 32);   // whatever B left of A's journal
        EXPECT_EQ(counted(files.read(1, 1)), acknowledged_by_a + 1 + kEach)
            << "A's stopped update, committed, completed once; every other update of both counted once";
    }
    for (const std::string& name : list_folder(root.file("company/JOURNALS"))) {
        EXPECT_NE(name.rfind("JNL.", 0), 0u) << name << " left";
    }
}

}  // namespace
}  // namespace daybook
