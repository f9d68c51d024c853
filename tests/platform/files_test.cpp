// Random and sequential files, drive names and run-time errors.
#include <gtest/gtest.h>

#include <functional>

#include "platform/drives.h"
#include "platform/random_file.h"
#include "platform/run_time_error.h"
#include "platform/sequential_file.h"
#include "tests/support/temp_folder.h"

namespace daybook {
namespace {

using testing::TempFolder;

// Tests the file layer against real files in a temporary folder, and the reader mostly on text
// held in memory. error_code_of turns a failure into a number that can be compared: the code of
// the RunTimeError the action raises, or 0 when it raises nothing. Any other kind of exception
// passes through and fails the test. Opening, reading and name mapping all report through that one
// error type, so the helper serves each of them.
int error_code_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const RunTimeError& e) {
        return e.code();
    }
    return 0;
}

TEST(RandomFile, RecordsStartAtOneAndReadPastTheEndIsBlank) {
    TempFolder folder;
    folder.write("DATA", "");
    RandomFile file(folder.file("DATA"), 4);
    // Record 2 is written first, at byte (2 - 1) * 4 = 4, which leaves a gap that record 1 then
    // fills. "AA" is made up to the record length with zero bytes.
    file.write(2, "BBBB");
    file.write(1, "AA");
    // The length is given because the text contains zero bytes and would otherwise end at the
    // first.
    EXPECT_EQ(folder.read("DATA"), std::string("AA\0\0BBBB", 8));
    EXPECT_EQ(file.read(2), "BBBB");
    EXPECT_EQ(file.read(9), std::string(4, '\0'));
    // Still two records of four bytes: reading record 9 did not lengthen the file.
    EXPECT_EQ(file.record_count(), 2);
    EXPECT_EQ(error_code_of([&] { file.read(0); }), kBadRecordNumber);
}

TEST(RandomFile, MissingFileIsFileNotFoundAndIsNotCreated) {
    TempFolder folder;
    try {
        RandomFile file(folder.file("CUSTNA"), 128);
        FAIL() << "opened a missing file";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.code(), kFileNotFound);
        EXPECT_NE(std::string(e.what()).find("CUSTNA"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("File not found"), std::string::npos);
    }
    EXPECT_FALSE(folder.exists("CUSTNA"));
    // Only this mode makes the file; the default one above fails and leaves nothing behind.
    RandomFile created(folder.file("CUSTNA"), 128, RandomFile::Mode::kCreate);
    EXPECT_TRUE(folder.exists("CUSTNA"));
}

TEST(SequentialReader, ItemsFollowCommasLineEndsAndQuotes) {
    // The comma inside the quotes belongs to its item, blanks around an unquoted item are dropped,
    // and the empty line gives no item.
    auto reader = SequentialReader::from_text("3\r\n\"EPSON, FX\",27,69 ,  plain text  \r\n\r\nlast");
    const std::vector<std::string> expected = {"3", "EPSON, FX", "27", "69", "plain text", "last"};
    for (const std::string& item : expected) EXPECT_EQ(reader.read_item(), item);
    EXPECT_TRUE(reader.at_end());
    EXPECT_EQ(error_code_of([&] { reader.read_item(); }), kInputPastEnd);
}

TEST(SequentialReader, NumberItemsReadAsTheirLeadingNumber) {
    struct Case {
        const char* item;
        double value;
    };
    const Case cases[] = {
        {"3", 3},       {"-12.5", -12.5}, {"\" 7\"", 7},  {"1D2", 100},   {"2E", 2},
        {"15 LINES", 15}, {"PAGE", 0},    {"\"\"", 0},    {"nan", 0},     {"inf", 0},
        {"0x10", 0},    {".5", 0.5},      {"+4", 4},
    };
    for (const Case& c : cases) {
        auto reader = SequentialReader::from_text(c.item);
        // "D" marks an exponent as "E" does, and an exponent without digits is ignored. "nan",
        // "inf" and "0x10", which the C library's number reading would accept, give 0 here.
        EXPECT_DOUBLE_EQ(reader.read_number(), c.value) << c.item;
    }
    auto too_large = SequentialReader::from_text("1E999");
    EXPECT_EQ(error_code_of([&] { too_large.read_number(); }), kOverflow);
}

TEST(SequentialReader, LinesKeepTheirBlanksAndLoseTheirEnds) {
    // Whole lines keep the blanks and commas that read_item would act on. Both kinds of line end
    // are taken, and the last line needs none.
    auto reader = SequentialReader::from_text("  ONE, TWO \r\nTHREE\nFOUR");
    EXPECT_EQ(reader.read_line(), "  ONE, TWO ");
    EXPECT_EQ(reader.read_line(), "THREE");
    EXPECT_EQ(reader.read_line(), "FOUR");
    EXPECT_TRUE(reader.at_end());
}

TEST(SequentialWriter, WritesLinesWithCarriageReturnAndLineFeed) {
    TempFolder folder;
    folder.write("STATUS", "old contents");
    SequentialWriter writer(folder.file("STATUS"));
    writer.write_line("LINE ONE");
    writer.write_line("2");
    // Closing comes before the file is read back, so that everything written has reached it.
    writer.close();
    EXPECT_EQ(folder.read("STATUS"), "LINE ONE\r\n2\r\n");
    EXPECT_EQ(error_code_of([&] { SequentialReader missing(folder.file("NONE")); }), kFileNotFound);
}

TEST(Drives, DosNamesMapToFoldersAndNeverLeaveThem) {
    Drives drives("/work", {{'B', "/data/b"}});
    EXPECT_EQ(drives.host_path("C:CUSTNA"), "/work/CUSTNA");
    EXPECT_EQ(drives.host_path("CUSTNA"), "/work/CUSTNA");
    EXPECT_EQ(drives.host_path("b:STRAN"), "/data/b/STRAN");
    EXPECT_EQ(drives.host_path("C:ACCOUNTS\\CUSTNA"), "/work/ACCOUNTS/CUSTNA");
    // A name that climbs out of its folder is refused rather than shortened, and so is a drive
    // with no name after it.
    EXPECT_EQ(error_code_of([&] { drives.host_path("C:..\\..\\etc\\passwd"); }), kBadFileName);
    EXPECT_EQ(error_code_of([&] { drives.host_path("C:"); }), kBadFileName);
}

TEST(Drives, FoldersComeFromTheSettings) {
    std::string b = "DAYBOOK_DRIVE_B=/mnt/floppy", other = "HOME=/root", bad = "DAYBOOK_DRIVE_=x";
    // Laid out like the environment a program receives: changeable strings with a null pointer at
    // the end, which is what stops the search.
    char* env[] = {b.data(), other.data(), bad.data(), nullptr};
    auto folders = drive_folders_from_environment(env);
    // Only the drive B entry counts; the name with no drive letter after it is passed over without
    // an error.
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(folders['B'], "/mnt/floppy");
}

}  // namespace
}  // namespace daybook
