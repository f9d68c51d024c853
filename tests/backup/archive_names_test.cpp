// A company's archives by name: the stem made from the company's name, the
// time and sequence read back, other companies' archives and other files
// told apart, and --keep leaving the newest.
#include <gtest/gtest.h>

#include "backup/archive_names.h"
#include "tests/support/temp_folder.h"

namespace daybook {
namespace {

// Checks how an archive's name is built from a company's name, a time and a sequence number, how
// it is read back, and how the newest are kept. Stem and stamp have to agree, because the stamp
// decides both whose archive a file is and which of two is newer.
TEST(ArchiveNames, TheCompanysNameMadeIntoAFileNamesStem) {
    EXPECT_EQ(archive_stem("TEST TRADING CO"), "TEST-TRADING-CO");
    // A run of characters other than letters and digits becomes one hyphen, with none left at
    // either end. A name with nothing usable in it falls back to COMPANY.
    EXPECT_EQ(archive_stem("  SMITH & SONS (1987) LTD. "), "SMITH-SONS-1987-LTD");
    EXPECT_EQ(archive_stem("CAF\x82 ROYAL"), "CAF-ROYAL");   // CP437 e acute
    EXPECT_EQ(archive_stem("../.."), "COMPANY");
    EXPECT_EQ(archive_stem(""), "COMPANY");
}

TEST(ArchiveNames, TimeAndSequenceReadBackAndOrdered) {
    const LocalTime t{{2025, 1, 5}, 14, 3, 9};
    // Sequence 1 is left out of the name, which is why a name ending in -1 is refused below.
    EXPECT_EQ(archive_base_name("ACME", t, 1), "ACME-20250105-140309");
    EXPECT_EQ(archive_base_name("ACME", t, 12), "ACME-20250105-140309-12");
    const auto first = archive_stamp("ACME", "ACME-20250105-140309.tar.gz");
    const auto second = archive_stamp("ACME", "ACME-20250105-140309-2.tar.gz");
    const auto tenth = archive_stamp("ACME", "ACME-20250105-140309-10.tar.gz");
    const auto later = archive_stamp("ACME", "ACME-20250105-140310.tar.gz");
    ASSERT_TRUE(first && second && tenth && later);
    EXPECT_LT(*first, *second);
    // The sequence is compared as a number; as text, 10 would sort before 2.
    EXPECT_LT(*second, *tenth);
    EXPECT_LT(*tenth, *later);
    // Refused in turn: a partial file, an archive of a company whose stem is ACME-2020, a name
    // without a time, a written sequence 1, a time of five digits, and a ledger file.
    for (const char* other : {"ACME-20250105-140309.tar.gz.part", "ACME-2020-20250105-140309.tar.gz", "ACME.tar.gz",
                              "ACME-20250105-140309-1.tar.gz", "ACME-20250105-14030.tar.gz", "STRAN"}) {
        EXPECT_FALSE(archive_stamp("ACME", other)) << other;
    }
    // This test is wider than archive_stamp: it asks for no particular company and accepts partial
    // files too.
    EXPECT_TRUE(looks_like_archive("ACME-2020-20250105-140309.tar.gz"));
    EXPECT_TRUE(looks_like_archive("ACME-20250105-140309-3.tar.gz.part"));
    EXPECT_FALSE(looks_like_archive("books.tar.gz"));
    EXPECT_FALSE(looks_like_archive("STRAN"));
}

TEST(ArchiveNames, KeepingTheNewestRemovesOnlyTheCompanysOlderArchives) {
    testing::TempFolder folder;
    for (const char* name : {"ACME-20250105-140309.tar.gz", "ACME-20250105-140309-2.tar.gz", "ACME-20250106-090000.tar.gz",
                             "ACME-20241231-235959.tar.gz", "OTHER-20200101-000000.tar.gz", "notes.txt",
                             "ACME-20200101-000000.tar.gz.part"}) {
        folder.write(name, "x");
    }
    // Newest first, and within the same second the higher sequence comes first.
    EXPECT_EQ(company_archives(folder.path(), "ACME"),
              (std::vector<std::string>{"ACME-20250106-090000.tar.gz", "ACME-20250105-140309-2.tar.gz",
                                        "ACME-20250105-140309.tar.gz", "ACME-20241231-235959.tar.gz"}));
    // Returns the names removed, not those kept. The two newest stay, and the other company's
    // archive and the partial file remain although they are older than those removed.
    EXPECT_EQ(keep_newest_archives(folder.path(), "ACME", 2),
              (std::vector<std::string>{"ACME-20250105-140309.tar.gz", "ACME-20241231-235959.tar.gz"}));
    EXPECT_TRUE(folder.exists("ACME-20250106-090000.tar.gz"));
    EXPECT_TRUE(folder.exists("ACME-20250105-140309-2.tar.gz"));
    EXPECT_FALSE(folder.exists("ACME-20250105-140309.tar.gz"));
    EXPECT_TRUE(folder.exists("OTHER-20200101-000000.tar.gz"));
    EXPECT_TRUE(folder.exists("notes.txt"));
    EXPECT_TRUE(folder.exists("ACME-20200101-000000.tar.gz.part"));
}

}  // namespace
}  // namespace daybook
