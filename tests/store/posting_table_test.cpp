// The posting table read from its text file, and the category lookups the
// posting programs make through it.
#include "store/posting_table.h"

#include <array>

#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "tests/support/temp_folder.h"

namespace daybook {
namespace {

// Four categories over eight accounts, in the forms a table may take:
// quoted and bare items, blanks around items, a comma inside quotes, items
// spread over lines and CR LF line ends.
constexpr std::string_view kTable =
    "4\r\n"
    "\"AA\",\"SALES - GOODS\",1,3\r\n"
    "FC, VAT ACCOUNT ,6,6\r\n"
    "\"FA\" , \"DEBTORS CONTROL\" , 7 , 7\r\n"
    "FD,\"BANK, CURRENT\",\r\n"
    "8,8\r\n"
    "AA,AA,AA,ZZ\r\n"
    "ZZ,FC,FA,FD\r\n";

PostingTable table_of(std::string_view text, int accounts = 8) {
    SequentialReader input = SequentialReader::from_text(std::string(text));
    return PostingTable::read(input, accounts);
}

TEST(PostingTable, FindCategoryGivesRangeAndDescription) {
    const PostingTable table = table_of(kTable);
    struct Case {
        std::string_view code;
        int lowest;
        int highest;
        std::string_view description;
    };
    for (const Case& c : {Case{"AA", 1, 3, "SALES - GOODS"}, Case{"FC", 6, 6, "VAT ACCOUNT"},
                          Case{"FA", 7, 7, "DEBTORS CONTROL"}, Case{"FD", 8, 8, "BANK, CURRENT"},
                          Case{"AB", 0, 0, "NOT FOUND"}, Case{"aa", 0, 0, "NOT FOUND"},
                          Case{"", 0, 0, "NOT FOUND"}}) {
        SCOPED_TRACE(c.code);
        const CategoryRange r = table.find_category(c.code);
        EXPECT_EQ(r.lowest, c.lowest);
        EXPECT_EQ(r.highest, c.highest);
        EXPECT_EQ(r.description, c.description);
    }
}

TEST(PostingTable, HoldsOneCodePerNominalAccount) {
    const PostingTable table = table_of(kTable);
    ASSERT_EQ(table.account_codes().size(), 8u);
    EXPECT_EQ(table.account_code(1), "AA");
    EXPECT_EQ(table.account_code(4), "ZZ");
    EXPECT_EQ(table.account_code(6), "FC");
    EXPECT_EQ(table.account_code(8), "FD");
    EXPECT_EQ(table.account_code(0), "");
    EXPECT_EQ(table.account_code(9), "");
}

TEST(PostingTable, ReadsFromItsFile) {
    testing::TempFolder folder;
    folder.write("SDBSUMM.TAB", std::string(kTable));
    const PostingTable table = PostingTable::load(folder.file("SDBSUMM.TAB"), 8);
    EXPECT_EQ(table.categories().size(), 4u);
    EXPECT_EQ(table.find_category("FD").description, "BANK, CURRENT");
}

TEST(PostingTable, ShortOrMissingFileIsARunTimeError) {
    // One account more than the file has codes for.
    try {
        table_of(kTable, 9);
        FAIL() << "no error for a short table";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.code(), kInputPastEnd);
    }
    testing::TempFolder folder;
    try {
        PostingTable::load(folder.file("PDBSUMM.TAB"), 8);
        FAIL() << "no error for a missing table";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.code(), kFileNotFound);
    }
}

TEST(PostingTable, AnalysisAccountsMustBeInARangeAndInUse) {
    const PostingTable table = table_of(kTable);
    constexpr std::array<std::string_view, 2> valid = {"AA", "FC"};
    EXPECT_TRUE(usable_for_analysis(table, valid, 2, "SALES - GOODS"));
    EXPECT_TRUE(usable_for_analysis(table, valid, 6, "VAT"));
    EXPECT_FALSE(usable_for_analysis(table, valid, 3, "UNUSED                        "));
    EXPECT_FALSE(usable_for_analysis(table, valid, 4, "SALES - SERVICES"));
    EXPECT_FALSE(usable_for_analysis(table, valid, 7, "DEBTORS CONTROL"));
}

TEST(PostingTable, AMissingCategoryRefusesEveryAccount) {
    // A code not in the table gives account 0 to 0; not even account 0 is in it.
    const PostingTable table = table_of(kTable);
    constexpr std::array<std::string_view, 1> valid = {"ED"};
    for (int account = 0; account <= 8; ++account) {
        EXPECT_FALSE(usable_for_analysis(table, valid, account, "SALES")) << account;
    }
}

}  // namespace
}  // namespace daybook
