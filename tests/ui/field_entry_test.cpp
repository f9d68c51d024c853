// The field editor as the user sees it on the emulated screen.
#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "tests/support/workstation.h"
#include "ui/console.h"

namespace daybook {
namespace {

using testing::Workstation;

// The prompt is seven characters from column 1 of row 7, so every field here begins at column 8.
// The column numbers in the tests all follow from that.
class FieldEntry : public ::testing::Test {
protected:
    void SetUp() override {
        ws.start_suite();
        console.emplace(ws.station);
        console->print_at(7, 1, "PROMPT ");
    }
    // Runs one field to its end. The script must finish with the key that ends the field: too few
    // keys throw InputEnded, and spare ones fail the check.
    std::string enter(std::string_view keys, int width, bool keep = false) {
        ws.type(keys);
        std::string text = console->field_entry(width, keep);
        EXPECT_EQ(ws.terminal.keys_left(), 0u) << "keys left over";
        return text;
    }
    Workstation ws;
    std::optional<Console> console;
};

TEST_F(FieldEntry, DrawsUnderscoresAndEchoesTypedTextInHighlight) {
    ws.type("AB");
    EXPECT_THROW(console->field_entry(5), InputEnded);   // stop mid-field to look at it
    EXPECT_EQ(ws.screen.text(7, 8, 5), "AB___");
    EXPECT_TRUE(ws.screen.bold(7, 8));
    EXPECT_EQ(ws.screen.cursor_column(), 10);
}

TEST_F(FieldEntry, EnterBlanksTheRestOfTheFieldAndEndsHighlight) {
    EXPECT_EQ(enter("AB{Enter}", 5), "AB");
    EXPECT_EQ(ws.screen.text(7, 8, 6), "AB    ");
    // The cursor ends just past the field, at 8 + 5 = 13, however little was typed. The "x"
    // printed there then shows that highlight is off.
    EXPECT_EQ(ws.screen.cursor_column(), 13);
    console->print("x");
    EXPECT_FALSE(ws.screen.bold(7, 13));
}

TEST_F(FieldEntry, EnterFirstGivesEmptyText) {
    EXPECT_EQ(enter("{Enter}", 4), "");
    EXPECT_EQ(ws.screen.text(7, 8, 4), "    ");
    EXPECT_EQ(ws.screen.bells(), 0);
}

TEST_F(FieldEntry, RefusedKeysRingTheBellAndAreNotStored) {
    struct Case {
        std::string keys;
        int width;
        std::string text;
        int bells;
    };
    // Each refused key rings once. In the fourth case the four characters after "z" are dropped
    // between "a" and "b", giving "ab" and 4 bells.
    const Case cases[] = {
        {"YN{Enter}", 1, "Y", 1},                 // full field
        {"Y{Rubout}N{Enter}", 1, "N", 0},         // rub-out frees the position
        {"{Rubout}{Enter}", 3, "", 1},            // rub-out on an empty field
        {"a{LBrace}|}~b{Enter}", 5, "ab", 4},     // characters after "z"
        {"1{Up}{F1}2{Enter}", 4, "12", 2},        // cursor and function keys
        {"{Ctrl-C}{Tab}3{Enter}", 4, "3", 2},     // other control keys
        {"{Del}z{Enter}", 2, "z", 1},
        {"a B{Enter}", 3, "a B", 0},              // case and blanks kept
    };
    for (const Case& c : cases) {
        // The bell count runs on through all cases, so only the difference belongs to this one.
        int before = ws.screen.bells();
        // The previous entry left the cursor past its field; without this move the next would be
        // drawn further right.
        console->print(console->cursor(7, 8));
        EXPECT_EQ(enter(c.keys, c.width), c.text) << c.keys;
        EXPECT_EQ(ws.screen.bells() - before, c.bells) << c.keys;
    }
}

TEST_F(FieldEntry, RuboutPutsAnUnderscoreBack) {
    ws.type("ABC{Rubout}");
    EXPECT_THROW(console->field_entry(5), InputEnded);
    EXPECT_EQ(ws.screen.text(7, 8, 5), "AB___");
    // Three letters bring the cursor to column 11, and the rub-out steps it back to 10.
    EXPECT_EQ(ws.screen.cursor_column(), 10);
}

TEST_F(FieldEntry, EscapeRedrawsTheFieldEmpty) {
    ws.type("ABC{Esc}");
    EXPECT_THROW(console->field_entry(5), InputEnded);
    EXPECT_EQ(ws.screen.text(7, 8, 5), "_____");
    EXPECT_EQ(ws.screen.cursor_column(), 8);
    // The exception lost the earlier entry, but the redraw left the cursor at column 8, so the new
    // call draws over the same field.
    ws.type("XY{Enter}");
    // the editor went on from its redrawn field: finish it in a fresh call
    EXPECT_EQ(console->field_entry(5), "XY");
}

TEST_F(FieldEntry, EscapeDiscardsWhatWasTyped) { EXPECT_EQ(enter("ABC{Esc}D{Enter}", 5), "D"); }

TEST_F(FieldEntry, KeepOnEnterLeavesTheShownValue) {
    console->print("1234");
    console->print(console->cursor(7, 8));
    // The result is empty although "1234" stays on show, so a caller using keep must read empty
    // text as "unchanged".
    EXPECT_EQ(enter("{Enter}", 4, true), "");
    EXPECT_EQ(ws.screen.text(7, 8, 4), "1234");
}

TEST_F(FieldEntry, KeepOnEnterWithAnotherKeyStartsAFreshEntry) {
    console->print("1234");
    console->print(console->cursor(7, 8));
    ws.type("5");
    // The first key is not Enter, so the old value is wiped and underscores are drawn before the 5
    // appears.
    EXPECT_THROW(console->field_entry(4, true), InputEnded);
    EXPECT_EQ(ws.screen.text(7, 8, 4), "5___");
}

TEST_F(FieldEntry, KeepOnEnterAppliesToTheFirstKeyOnly) {
    // The 5 has already used up the first key. After Esc, Enter ends an ordinary empty field and
    // blanks it.
    EXPECT_EQ(enter("5{Esc}{Enter}", 4, true), "");
    EXPECT_EQ(ws.screen.text(7, 8, 4), "    ");
}

}  // namespace
}  // namespace daybook
