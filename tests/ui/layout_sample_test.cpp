// Stationery layouts: loading the file, the sample form on the printer, and
// the two layout errors as the screen shows them.
#include "ui/layout_sample.h"

#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "tests/support/workstation.h"

namespace daybook {
namespace {

using testing::Workstation;

// The console is built only after start_suite, since it works from the station's common area. Each
// test has a data folder of its own, so layout files do not carry over.
class LayoutFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ws.start_suite();
        console.emplace(ws.station);
    }
    // Writes the text as INVOICE.LU and loads it at once, so a test can load several layouts in
    // turn. The result is empty when the loader refuses the layout.
    std::optional<Layout> load(const std::string& text) {
        ws.folder.write("INVOICE.LU", text);
        return load_layout(*console, "INVOICE.LU");
    }
    // Builds the expected print line: 79 columns with X over the given range, counted from column
    // 1. Passing an earlier result as the line puts several fields on one line, as the sample test
    // does for columns 10 and 40.
    static std::string xs_at(int column, int length, std::string line = std::string(79, ' ')) {
        line.replace(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(length),
                     std::string(static_cast<std::size_t>(length), 'X'));
        return line;
    }
    Workstation ws;
    std::optional<Console> console;
};

TEST_F(LayoutFileTest, LoadsNamesLengthAndFields) {
    const auto layout = load("\"INVMAIN\",\"INVOICE\",66\r\n5,10,3\r\n5 , 40 , 5\r\n8,1,79\r\n99,0,0\r\n");
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->program_name, "INVMAIN");
    EXPECT_EQ(layout->stationery_name, "INVOICE");
    EXPECT_EQ(layout->form_length, 66);
    const std::vector<LayoutField> expected = {{5, 10, 3}, {5, 40, 5}, {8, 1, 79}};
    EXPECT_EQ(layout->fields, expected);
}

TEST_F(LayoutFileTest, SampleMarksEveryFieldAndFillsTheForm) {
    // The last field covers columns 70 to 79, the final column a field may reach.
    const auto layout = load("LDGMAIN,INVOICE,12\r\n5,10,3\r\n5,40,5\r\n8,70,10\r\n99,1,1\r\n");
    ASSERT_TRUE(layout);
    ASSERT_TRUE(print_layout_sample(*console, *layout, 200));
    std::vector<std::string> expected(12, "");
    expected[4] = xs_at(40, 5, xs_at(10, 3));
    expected[7] = xs_at(70, 10);
    EXPECT_EQ(ws.printer.lines(), expected);
    std::string joined;   // every line ended by CR LF
    for (const std::string& line : expected) joined += line + "\r\n";
    EXPECT_EQ(ws.printer.bytes(), joined);
}

TEST_F(LayoutFileTest, SamplesFollowEachOtherFormByForm) {
    const auto layout = load("LDGMAIN,INVOICE,4\r\n2,1,1\r\n99,0,0\r\n");
    ASSERT_TRUE(layout);
    ASSERT_TRUE(print_layout_sample(*console, *layout, 200));
    // The first sample sent all four lines of its form, so the second starts at the top of the
    // next one with no form feed between them.
    ASSERT_TRUE(print_layout_sample(*console, *layout, 200));
    const std::vector<std::string> one_form = {"", xs_at(1, 1), "", ""};
    std::vector<std::string> expected = one_form;
    expected.insert(expected.end(), one_form.begin(), one_form.end());
    EXPECT_EQ(ws.printer.lines(), expected);
}

TEST_F(LayoutFileTest, OnlyTheEndRecordPrintsAnEmptyForm) {
    const auto layout = load("LDGMAIN,STATEMENT,6\r\n99,0,0\r\n");
    ASSERT_TRUE(layout);
    EXPECT_TRUE(layout->fields.empty());
    ASSERT_TRUE(print_layout_sample(*console, *layout, 1));
    EXPECT_EQ(ws.printer.bytes(), "\r\n\r\n\r\n\r\n\r\n\r\n");
}

TEST_F(LayoutFileTest, DecreasingLinesEndTheLoad) {
    const auto layout = load("LDGMAIN,INVOICE,66\r\n5,10,3\r\n4,10,3\r\n99,0,0\r\n");
    EXPECT_FALSE(layout);
    EXPECT_NE(ws.screen_dump().find("FILE LINE COUNT INCORRECT"), std::string::npos) << ws.screen_dump();
}

TEST_F(LayoutFileTest, AFieldPastColumnEightyStopsTheSample) {
    struct Case {
        int bells;
    };
    // The last argument sets how many times the bell rings on an error, so both a long and a
    // single ring are tried.
    for (const Case& c : {Case{200}, Case{1}}) {
        SCOPED_TRACE(c.bells);
        // Length 10 from column 71 ends at column 80, one past the last that is allowed. The load
        // still succeeds, because the width is checked only when the sample is printed.
        const auto layout = load("LDGMAIN,INVOICE,20\r\n2,5,2\r\n3,71,10\r\n9,1,1\r\n99,0,0\r\n");
        ASSERT_TRUE(layout);
        const int bells_before = ws.screen.bells();
        // The printer keeps its output from the first case, so the lines are counted as a
        // difference.
        const std::size_t printed_before = ws.printer.lines().size();
        EXPECT_FALSE(print_layout_sample(*console, *layout, c.bells));
        EXPECT_NE(ws.screen_dump().find("LAYOUT DATA ERROR - LINE  3 COL  71 - LENGTH  10"), std::string::npos)
            << ws.screen_dump();
        EXPECT_NE(ws.screen_dump().find("CONTACT YOUR SUPPLIER"), std::string::npos);
        EXPECT_EQ(ws.screen.bells() - bells_before, c.bells);
        // What came before the bad field is on paper; nothing after it.
        const std::vector<std::string> lines = ws.printer.lines();
        ASSERT_EQ(lines.size() - printed_before, 2u);
        EXPECT_EQ(lines.back(), xs_at(5, 2));
    }
}

TEST_F(LayoutFileTest, MissingOrShortFileIsARunTimeError) {
    try {
        load_layout(*console, "STATMNT.LU");
        FAIL() << "no error for a missing file";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.code(), kFileNotFound);
    }
    try {
        // The 99 record is missing, so the loader reads on past the end of the file.
        load("LDGMAIN,INVOICE,66\r\n5,10,3\r\n");
        FAIL() << "no error for a file without its end record";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.code(), kInputPastEnd);
    }
}

TEST_F(LayoutFileTest, AColumnBeforeTheFirstIsARunTimeError) {
    // Column 0 also passes the load. Printing it raises a run-time error, unlike a field too far
    // right, which gives a message and false.
    const auto layout = load("LDGMAIN,INVOICE,10\r\n2,0,3\r\n99,0,0\r\n");
    ASSERT_TRUE(layout);
    try {
        print_layout_sample(*console, *layout, 1);
        FAIL() << "no error";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.code(), kIllegalFunctionCall);
    }
}

}  // namespace
}  // namespace daybook
