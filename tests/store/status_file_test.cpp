// The STATUS file: the configuration line read padded with "N"
// and written as 50 characters and a line end.
#include "store/status_file.h"

#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "tests/support/temp_folder.h"

namespace daybook {
namespace {

using testing::TempFolder;

// The line end is not part of the line: CR and LF must both be gone before the padding starts, or
// they would take up characters 31 and 32.
TEST(StatusFile, LineOf30CharactersReadsAsThoseFollowedBy20N) {
    TempFolder folder;
    const std::string line = "COSNNYYNNI NYNN123456NMNNYNNNN";
    ASSERT_EQ(line.size(), 30u);
    folder.write("STATUS", line + "\r\n");
    EXPECT_EQ(read_status_line(folder.file("STATUS")), line + std::string(20, 'N'));
}

// The result has 50 characters whatever the length of the line, so callers can index it up to the
// last one. A line of 53 loses its last 3, and a blank in front is kept, since trimming would move
// each later character one place.
TEST(StatusFile, ShortLinesArePaddedAndLongOnesCut) {
    struct Case {
        std::string in;
        std::string read;
    } cases[] = {
        {"", std::string(50, 'N')},
        {"C", "C" + std::string(49, 'N')},
        {std::string(50, 'Y'), std::string(50, 'Y')},
        {std::string(50, 'Y') + "XYZ", std::string(50, 'Y')},
        {" O", " O" + std::string(48, 'N')},   // character 1 blank until a data drive is chosen
    };
    for (const Case& c : cases) {
        TempFolder folder;
        folder.write("STATUS", c.in + "\r\n");
        EXPECT_EQ(read_status_line(folder.file("STATUS")), c.read) << "line \"" << c.in << "\"";
    }
}

TEST(StatusFile, OnlyTheFirstLineIsRead) {
    TempFolder folder;
    folder.write("STATUS", "COS\r\nSECOND LINE\r\n");
    EXPECT_EQ(read_status_line(folder.file("STATUS")), "COS" + std::string(47, 'N'));
}

// The end of the file closes the line as well as CR LF does.
TEST(StatusFile, LineWithoutLineEndIsRead) {
    TempFolder folder;
    folder.write("STATUS", "COS");
    EXPECT_EQ(read_status_line(folder.file("STATUS")), "COS" + std::string(47, 'N'));
}

TEST(StatusFile, MissingFileIsFileNotFoundNamingStatus) {
    TempFolder folder;
    try {
        read_status_line(folder.file("STATUS"));
        FAIL() << "no error";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.code(), kFileNotFound);
        // The error names the file alone, without the folder it was looked for in.
        EXPECT_EQ(e.subject(), "STATUS");
    }
}

// A file with no bytes has no line to read and is an error, unlike a file holding just a line end,
// which reads as 50 N.
TEST(StatusFile, EmptyFileIsInputPastEnd) {
    TempFolder folder;
    folder.write("STATUS", "");
    try {
        read_status_line(folder.file("STATUS"));
        FAIL() << "no error";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.code(), kInputPastEnd);
    }
}

TEST(StatusFile, WritingGives50CharactersAndCrLfReplacingTheFile) {
    TempFolder folder;
    // The old content is longer than the new line, so anything left over from it would show in the
    // comparison of the whole file.
    folder.write("STATUS", std::string(200, 'X') + "\r\nOLD\r\n");
    const std::string line = "CO" + std::string(48, 'Y');
    write_status_line(folder.file("STATUS"), line);
    EXPECT_EQ(folder.read("STATUS"), line + "\r\n");
    EXPECT_EQ(read_status_line(folder.file("STATUS")), line);
}

// Padding is applied on writing too, so the file holds 52 bytes even when the caller passes 3
// characters.
TEST(StatusFile, WritingAShortLinePadsItWithN) {
    TempFolder folder;
    write_status_line(folder.file("STATUS"), "COS");
    EXPECT_EQ(folder.read("STATUS"), "COS" + std::string(47, 'N') + "\r\n");
}

}  // namespace
}  // namespace daybook
