// Cursor addressing, clearing, headings and boxes as the terminal shows them.
#include <gtest/gtest.h>

#include "tests/support/workstation.h"
#include "ui/console.h"

namespace daybook {
namespace {

using testing::Workstation;

// Compares the strings a console returns byte for byte, and prints others to read back the rows,
// cursor and attributes they leave on the workstation's screen. Each fixture test gets its own
// workstation, and start_suite runs before the console is built on its station. The last two tests
// build their own workstation, because they look at state before and after a change to the common
// area.
class ScreenFunctions : public ::testing::Test {
protected:
    void SetUp() override {
        ws.start_suite();
        console.emplace(ws.station);
    }
    Workstation ws;
    // Optional so that it can be built after start_suite has run; declared after ws, so it is
    // destroyed before the workstation it was built on.
    std::optional<Console> console;
};

TEST_F(ScreenFunctions, CursorAddressesAreAnsiRowAndColumn) {
    EXPECT_EQ(console->cursor(1, 1), "\x1b[1;1H");
    EXPECT_EQ(console->cursor(24, 80), "\x1b[24;80H");
    EXPECT_EQ(console->cursor(12, 30), "\x1b[12;30H");
}

TEST_F(ScreenFunctions, ClearBelowSendsOneLinePartPerRowLeft) {
    const std::string line_part = "\r\n\x1b[K";
    std::string expected = "\x1b[10;1H\x1b[K";
    // Rows 11 to 24 lie below row 10, hence 24 - 10 = 14 parts. From row 24 there are none, so no
    // line feed is sent on the bottom row.
    for (int i = 0; i < 14; ++i) expected += line_part;
    expected += "\x1b[10;1H";
    EXPECT_EQ(console->clear_below(10, 1), expected);
    EXPECT_EQ(console->clear_below(24, 5), "\x1b[24;5H\x1b[K\x1b[24;5H");
    EXPECT_EQ(console->clear_line_at(3, 7), "\x1b[3;7H\x1b[K\x1b[3;7H");
}

TEST_F(ScreenFunctions, ClearBelowBlanksTheRestOfTheScreenOnly) {
    for (int r = 1; r <= 24; ++r) console->print_at(r, 1, std::string(80, 'x'));
    // Row 10 keeps columns 1 to 40; the rows below are blanked from column 1, since each line part
    // begins with a carriage return.
    console->print(console->clear_below(10, 41));
    EXPECT_EQ(ws.screen.row(9), std::string(80, 'x'));
    EXPECT_EQ(ws.screen.row(10), std::string(40, 'x'));
    EXPECT_EQ(ws.screen.row(11), "");
    EXPECT_EQ(ws.screen.row(24), "");
    EXPECT_EQ(ws.screen.cursor_row(), 10);
    EXPECT_EQ(ws.screen.cursor_column(), 41);
}

// A field read from past the end of a file is NUL bytes, which a terminal
// drops, pulling the rest of the line left: every program's text reaches
// the terminal with blanks in their place, the columns where they belong.
TEST_F(ScreenFunctions, NulBytesOfATextShowAsBlanksInTheirColumns) {
    // Seven characters fill columns 20 to 26 and the twelve NULs 27 to 38, so the nine-character
    // amount must start at column 39.
    console->print_at(11, 20, std::string("OE0991/") + std::string(12, '\0') + "     1.00");
    EXPECT_EQ(ws.screen.text(11, 20, 28), "OE0991/                 1.00");
    EXPECT_EQ(ws.screen.text(11, 39, 9), "     1.00");
    EXPECT_EQ(ws.terminal.output().find('\0'), std::string::npos);
}

TEST_F(ScreenFunctions, HeadingShowsCompanyDateVersionAndCentredTitle) {
    struct Case {
        std::string title;
        int column;
    };
    // The column is (80 - length) / 2 rounded down: 18 characters give 31, and 19 give 30.
    for (const Case& c : {Case{"CASH BOOK RECEIPTS", 31}, Case{"CASH BOOK RECEIPTS.", 30}}) {
        console->screen_heading(c.title);
        EXPECT_EQ(ws.screen.text(2, 1, 15), "TEST TRADING CO");
        EXPECT_EQ(ws.screen.text(2, 65, 13), "DATE 15.03.87");
        EXPECT_EQ(ws.screen.text(3, 36, 7), " v3.25 ");
        EXPECT_EQ(ws.screen.text(5, c.column, static_cast<int>(c.title.size())), c.title);
        EXPECT_EQ(ws.screen.text(5, c.column - 1, 1), " ");
        EXPECT_TRUE(ws.screen.bold(5, c.column));
        EXPECT_TRUE(ws.screen.underline(5, c.column));
        EXPECT_FALSE(ws.screen.bold(2, 1));
    }
}

TEST_F(ScreenFunctions, EmptyTitleLeavesRowFiveBlank) {
    // Text already on the row shows that an empty title still clears it.
    console->print_at(5, 1, "old text");
    console->screen_heading("");
    EXPECT_EQ(ws.screen.row(5), "");
}

TEST_F(ScreenFunctions, BoxesUseDoubleLineCharacters) {
    // The argument is the inner width, so 3 makes a box five columns wide.
    console->print_at(1, 1, box_top(3));
    console->print_at(2, 1, box_middle("abc"));
    console->print_at(3, 1, box_bottom(3));
    EXPECT_EQ(ws.screen.row(1), "╔═══╗");
    EXPECT_EQ(ws.screen.row(2), "║abc║");
    EXPECT_EQ(ws.screen.row(3), "╚═══╝");
}

TEST(TitleFactor, IsTwoOnlyWithAnEmphasisString) {
    Workstation ws;
    ws.start_suite();
    EXPECT_EQ(Console(ws.station).title_factor(), 1);
    // The literal is split because E is a hex digit and would otherwise be read as part of the
    // \x1b escape.
    ws.common.emphasis_on_string = "\x1b" "E";
    EXPECT_EQ(Console(ws.station).title_factor(), 2);
}

TEST(StartProgram, RefusesACommonAreaNotFilledByStartUp) {
    Workstation ws;
    EXPECT_FALSE(start_program(ws.station).has_value());
    ws.start_suite();
    EXPECT_TRUE(start_program(ws.station).has_value());
    // Neither the refused start nor the accepted one may have sent anything to the terminal.
    EXPECT_EQ(ws.terminal.output(), "");
}

}  // namespace
}  // namespace daybook
