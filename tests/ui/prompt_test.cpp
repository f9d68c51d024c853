// The one prompt: a field that keeps what it shows on Enter never goes on
// showing an answer it refused.
#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "tests/support/workstation.h"
#include "ui/prompt.h"

namespace daybook {
namespace {

using testing::Workstation;

class Prompt : public ::testing::Test {
protected:
    void SetUp() override {
        ws.start_suite('S', "150387");
        console.emplace(ws.station);
    }
    // A 10-character amount field at row 12, column 30 that refuses
    // anything but digits.
    Answer<int> ask_digits(const AskOptions& options) {
        return ask<int>(*console, {12, 30, 10},
                        [](const std::string& typed) {
                            if (typed.empty() || !check_digits(typed)) return Answer<int>::refuse();
                            return Answer<int>::accept(std::stoi(typed));
                        },
                        options);
    }
    Workstation ws;
    std::optional<Console> console;
};

TEST_F(Prompt, ARefusedAnswerGivesWayToTheValueEnterKeeps) {
    console->print_at(12, 30, "    150.00");
    AskOptions options;
    options.keep_on_enter = true;
    options.shown = "    150.00";
    ws.type("12X{Enter}{Enter}");
    const Answer<int> answer = ask_digits(options);
    EXPECT_TRUE(answer.kept());
    EXPECT_EQ(ws.screen.text(12, 30, 12), "    150.00  ");
    EXPECT_EQ(ws.screen.bells(), 1);
}

TEST_F(Prompt, WithNothingShownARefusedAnswerIsWipedOff) {
    AskOptions options;
    options.keep_on_enter = true;
    ws.type("ABCDEFGHIJ{Enter}");
    EXPECT_THROW(ask_digits(options), InputEnded);
    EXPECT_EQ(ws.screen.text(12, 30, 10), std::string(10, ' '));
}

// Enter handed to the parser takes the value shown: the refused text goes
// from the field before the next key.
TEST_F(Prompt, AFieldWhoseEnterTakesTheShownValueShowsItAgainAfterARefusal) {
    AskOptions options;
    options.keep_on_enter = true;
    options.parse_enter = true;
    options.shown = "7";
    ws.type("9Z{Enter}");
    EXPECT_THROW(ask_digits(options), InputEnded);
    EXPECT_EQ(ws.screen.text(12, 30, 10), "7" + std::string(9, ' '));
}

// An ordinary field draws its underscores again over a refused answer, as
// it always has.
TEST_F(Prompt, AnOrdinaryFieldIsDrawnAfreshAfterARefusal) {
    ws.type("X{Enter}");
    EXPECT_THROW(ask_digits({}), InputEnded);
    EXPECT_EQ(ws.screen.text(12, 30, 10), std::string(10, '_'));
}

}  // namespace
}  // namespace daybook
