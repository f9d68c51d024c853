// Names made durable: a file the suite makes has its name synced into its
// folder before the file is handed out, so that no update can name a file a
// power cut would take away; a file opened again, or with syncing off, syncs
// nothing; a file replaced whole is synced before the rename and its folder
// after it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/host_file.h"
#include "tests/support/temp_folder.h"

namespace daybook {
namespace {

struct Traced {
    Traced() {
        set_file_trace([this](const FileEvent& e) { events.push_back(describe(e)); });
    }
    ~Traced() {
        set_file_trace(nullptr);
        set_syncing_to_disk(true);
    }
    static std::string describe(const FileEvent& e) {
        static const char* kinds[] = {"write", "size", "sync", "sync folder", "make", "remove", "rename", "make folder"};
        return std::string(kinds[static_cast<int>(e.kind)]) + " " + file_name_of_path(e.path) +
               (e.to.empty() ? "" : " " + file_name_of_path(e.to));
    }
    std::vector<std::string> events;
};

TEST(FileNames, AFileMadeHasItsNameSyncedIntoItsFolderBeforeItIsUsed) {
    testing::TempFolder folder;
    const std::string folder_name = file_name_of_path(resolved_path(folder.path()));
    Traced trace;
    {
        std::shared_ptr<HostFile> made = HostFile::open(folder.file("RUN.S.host.1"), true);
        made->write_at(0, "x");
    }
    EXPECT_EQ(trace.events, (std::vector<std::string>{"make RUN.S.host.1", "sync folder " + folder_name,
                                                      "write RUN.S.host.1"}));
    trace.events.clear();
    HostFile::open(folder.file("RUN.S.host.1"), true);   // there already: nothing to sync
    set_syncing_to_disk(false);
    HostFile::open(folder.file("OTHER"), true);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"make OTHER"}));
}

TEST(FileNames, AFileReplacedWholeIsSyncedThenRenamedThenItsFolderSynced) {
    testing::TempFolder folder;
    folder.write("UNITS", "old");
    folder.write("UNITS.NEW", "new");
    const std::string folder_name = file_name_of_path(resolved_path(folder.path()));
    Traced trace;
    replace_file(folder.file("UNITS.NEW"), folder.file("UNITS"));
    EXPECT_EQ(trace.events, (std::vector<std::string>{"sync UNITS.NEW", "rename UNITS.NEW UNITS",
                                                      "sync folder " + folder_name}));
    EXPECT_EQ(folder.read("UNITS"), "new");
    EXPECT_FALSE(folder.exists("UNITS.NEW"));
}

}  // namespace
}  // namespace daybook
