// The discount table: a checksum that does not tally is reported and
// repaired on saving; rates and days edited, groups 11 and 12 without
// days; the refusals; the printed table.
#include <gtest/gtest.h>

#include "invoicing/discount_table.h"
#include "platform/run_time_error.h"
#include "tests/invoicing/invoice_fixture.h"

namespace daybook::testing {
namespace {

// Runs the discount table program on queued keys and compares what it leaves in the stored record,
// on the screen and on the printer. Tests that need an odd starting state put it there with
// write_raw_table, which changes bytes of the record without going through DiscountTable. After
// the run, stored_table opens the file afresh and decodes it, so the checks see what was saved and
// not what the program held in memory. The company must be started before the program runs, which
// the fixture does in SetUp.
DiscountTable stored_table(const Workstation& ws) {
    FileAccess files(ws.drives);
    files.open(1, "C:DISCTABL", kDiscountRecordLength);
    return DiscountTable::decode(files.read(1, kDiscountRecord));
}

// The record is read first and handed to the callback, so bytes the callback does not touch go
// back unchanged. The checksum is not worked out again here; it stays as stored unless the
// callback writes it.
void write_raw_table(Workstation& ws, const std::function<void(Record&)>& change) {
    FileAccess files(ws.drives);
    files.open(1, "C:DISCTABL", kDiscountRecordLength);
    Record r = files.read(1, kDiscountRecord);
    change(r);
    files.write(1, kDiscountRecord, r);
}

class DiscountTableTest : public ::testing::Test {
protected:
    void SetUp() override { trading.start(); }
    Workstation ws;
    // Declared after ws because it is built on ws and keeps a reference to it; members are built
    // in the order declared and destroyed in reverse.
    TradingCompany trading{ws};
};

TEST(RateText, TwoCharactersBeforeThePointAndSevenInAll) {
    struct Case {
        float rate;
        const char* shown;
    };
    // The text keeps seven characters whatever the rate: 150 loses its leading digit and shows as
    // 50.0000. A rate below one has a blank where the nought would be, but nought itself shows
    // one.
    for (const Case& c : {Case{2.5f, " 2.5000"}, Case{12.5f, "12.5000"}, Case{0.0f, " 0.0000"},
                          Case{150.0f, "50.0000"}, Case{0.5f, "  .5000"}, Case{33.333f, "33.3330"}}) {
        EXPECT_EQ(rate_text(c.rate), c.shown) << c.rate;
    }
}

TEST_F(DiscountTableTest, AChecksumThatDoesNotTallyIsReportedAndRepairedBySaving) {
    // Only the checksum is spoiled and the rates stay good, so the saved value must come from
    // adding up the rates.
    write_raw_table(ws, [](Record& r) { put_mbf_single(r, DiscountTable::kRateChecksumOffset, 99.0); });
    ws.type("E{Enter}N{Enter}");
    ASSERT_EQ(ws.run("discount_table"), "LDGMAIN");
    EXPECT_NE(ws.screen.dump().find("CHECK SUM DOES NOT TALLY"), std::string::npos);
    EXPECT_EQ(ws.screen.bells(), 6);   // five for the warning, one for the save
    EXPECT_TRUE(stored_table(ws).checksum_tallies());
    // Rates are held as per cent times 10000: 2.5 gives 25000 and 5 gives 50000, the two rates the
    // fixture sets.
    EXPECT_FLOAT_EQ(stored_table(ws).rate_checksum, 25000.0f + 50000.0f);

    ws.type("E{Enter}N{Enter}");
    // The bell count runs on from the first run, so the second run is measured by the difference.
    const int bells_before = ws.screen.bells();
    ASSERT_EQ(ws.run("discount_table"), "LDGMAIN");
    EXPECT_EQ(ws.screen.bells() - bells_before, 1);   // only the save
    EXPECT_EQ(ws.screen.dump().find("CHECK SUM DOES NOT TALLY"), std::string::npos);
}

TEST_F(DiscountTableTest, RatesAndDaysAreEditedAndGroupsElevenAndTwelveNeverHaveDays) {
    // Days take two bytes each, so offset 20 is index 10, which is group 11.
    write_raw_table(ws, [](Record& r) { put_le16(r, DiscountTable::kSettlementDays.offset + 20, 7); });
    // Group 3 takes a rate and days. The bare Enter then takes group 4, which gets 150 and keeps
    // its days. Group 11 takes a rate and no days answer, so the next key is already the E that
    // ends editing.
    ws.type("3{Enter}7.5{Enter}14{Enter}{Enter}150{Enter}{Enter}11{Enter}1{Enter}E{Enter}Y{Enter}");
    ASSERT_EQ(ws.run("discount_table"), "LDGMAIN") << ws.screen_dump();
    const DiscountTable table = stored_table(ws);
    EXPECT_FLOAT_EQ(table.scaled_rates[2], 75000.0f);
    EXPECT_EQ(table.settlement_days[2], 14);
    // The stored rate is the full 150 x 10000; only the seven-character text loses the hundred.
    EXPECT_FLOAT_EQ(table.scaled_rates[3], 1500000.0f);   // Enter took group 4, the one after 3
    EXPECT_EQ(table.settlement_days[10], 0);
    EXPECT_FLOAT_EQ(table.scaled_rates[10], 10000.0f);
    EXPECT_TRUE(table.checksum_tallies());
    // A group stands on the screen row eight below its number: group 3 on row 11, group 4 on row
    // 12, group 11 on row 19.
    EXPECT_EQ(ws.screen.text(12, 36, 7), "50.0000");   // group 4's 150 per cent as shown
    EXPECT_EQ(ws.screen.text(11, 2, 2), " 3");
    EXPECT_EQ(ws.screen.text(11, 10, 5), "C    ");
    EXPECT_EQ(ws.screen.text(11, 56, 2), "14");

    const std::vector<std::string> lines = trimmed(ws.printer.lines());
    EXPECT_EQ(printed_lines_with(ws, "DISCOUNT TABLE").size(), 1u);
    const std::vector<std::string> group_3 = trimmed(printed_lines_with(ws, "C    "));
    // Stops the test here, since indexing an empty vector below would be undefined.
    ASSERT_FALSE(group_3.empty());
    EXPECT_EQ(group_3[0], at({{2, " 3"}, {15, "C"}, {40, " 7.5000"}, {65, "14"}}));
    const std::vector<std::string> group_11 = trimmed(printed_lines_with(ws, "C.O.D"));
    ASSERT_EQ(group_11.size(), 1u);
    EXPECT_EQ(group_11[0], at({{2, "11"}, {15, "C.O.D"}, {40, " 1.0000"}, {65, " 0"}}));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.back(), at({{35, "END OF REPORT"}}));
}

TEST_F(DiscountTableTest, DaysHeldForGroupsElevenAndTwelveAreShownAndSavedAsNone) {
    write_raw_table(ws, [](Record& r) {
        put_le16(r, DiscountTable::kSettlementDays.offset + 20, 7);
        put_le16(r, DiscountTable::kSettlementDays.offset + 22, 14);
    });
    // No group is edited, so it is the save itself that must clear the planted 7 and 14.
    ws.type("E{Enter}N{Enter}");
    ASSERT_EQ(ws.run("discount_table"), "LDGMAIN") << ws.screen_dump();
    EXPECT_EQ(ws.screen.text(19, 56, 2), " 0");
    EXPECT_EQ(ws.screen.text(20, 56, 2), " 0");
    const DiscountTable table = stored_table(ws);
    EXPECT_EQ(table.settlement_days[10], 0);
    EXPECT_EQ(table.settlement_days[11], 0);
    EXPECT_EQ(table.settlement_days[0], 30);   // the others as they were
}

struct Refusal {
    const char* what;
    const char* keys;
};
class DiscountTableRefusals : public DiscountTableTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(DiscountTableRefusals, RingTheBellAndWriteNothing) {
    const std::string before = ws.folder.read("DISCTABL");
    ws.type(GetParam().keys);
    // InputEnded means the keys ran out with the program still asking, so the refused entry
    // neither ended the run nor reached a save.
    EXPECT_THROW(ws.run("discount_table"), InputEnded);
    EXPECT_EQ(ws.screen.bells(), 1) << GetParam().what;
    EXPECT_EQ(ws.folder.read("DISCTABL"), before) << GetParam().what;
}

// The two days cases press Enter at the rate first, to keep it and reach the days.
INSTANTIATE_TEST_SUITE_P(DiscountTable, DiscountTableRefusals,
                         ::testing::Values(Refusal{"group 13", "13{Enter}"}, Refusal{"group 0", "0{Enter}"},
                                           Refusal{"group X", "X{Enter}"},
                                           Refusal{"days 100", "1{Enter}{Enter}100{Enter}"},
                                           Refusal{"days not a number", "1{Enter}{Enter}-1{Enter}"}));

}  // namespace
}  // namespace daybook::testing
