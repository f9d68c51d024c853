// The SETTINGS record: unwritten records (a file just made, or none) are
// the defaults, a record without its mark is damage, and the room kept for
// later settings is carried as read.
#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "store/suite_settings.h"

namespace daybook {
namespace {

TEST(SuiteSettings, UnwrittenRecordsAreTheDefaultsAndAnythingElseWithoutTheMarkIsDamage) {
    for (const Record& unwritten : {Record(512, '\0'), Record(512, ' '), Record()}) {
        EXPECT_EQ(SuiteSettings::decode(unwritten), SuiteSettings{});
    }
    Record damaged(512, '\0');
    damaged.replace(8, 6, "/media");
    try {
        SuiteSettings::decode(damaged);
        ADD_FAILURE() << "taken";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.code(), kCorruptChain);
        EXPECT_EQ(e.subject(), "SETTINGS record 1");
    }
}

TEST(SuiteSettings, TheRoomForLaterSettingsIsCarriedAsRead) {
    SuiteSettings settings;
    settings.backup_folder = "/media/backup";
    Record record = settings.encode();
    record[300] = 'Q';   // a setting of a later release
    SuiteSettings read = SuiteSettings::decode(record);
    EXPECT_EQ(read.backup_folder, "/media/backup");
    read.backup_folder = "/mnt";
    const Record written = read.encode();
    EXPECT_EQ(written[300], 'Q');
    EXPECT_EQ(written.substr(8, 8), "/mnt    ");
}

}  // namespace
}  // namespace daybook
