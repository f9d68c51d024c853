// Numbers that overflow, typed at every kind of numeric field: a date, an
// account number, an amount, a count of days, a rate, a price, a quantity.
// An exponent such as "1E40", or a value past what the field may hold, is
// refused with the bell and the same field is asked again; the program
// goes on, nothing is written, and (the discount table) what was typed
// before is kept and saved.
#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "tests/invoicing/invoice_fixture.h"
#include "tests/support/case_names.h"

namespace daybook::testing {
namespace {

struct NumberField {
    const char* what;
    const char* program;
    std::string to_field;   // the keys that bring the program to the field
    const char* typed;      // refused there
    int row, column;        // where the field is
};
void PrintTo(const NumberField& f, std::ostream* out) { *out << f.what; }

// Where the program waits, and the bells it has rung, once its keys run out.
struct Waiting {
    int row = 0, column = 0, bells = 0;
};

class OverflowingNumbers : public ::testing::TestWithParam<NumberField> {
protected:
    Waiting run_until_the_keys_run_out(const std::string& keys) {
        Workstation ws;
        TradingCompany trading(ws);
        trading.start();
        before_ = folder_bytes(ws);
        ws.type(keys);
        EXPECT_THROW(ws.run(GetParam().program), InputEnded);
        written_ = !(folder_bytes(ws) == before_);
        return {ws.screen.cursor_row(), ws.screen.cursor_column(), ws.screen.bells()};
    }
    std::map<std::string, std::string> before_;
    bool written_ = false;
};

TEST_P(OverflowingNumbers, AreRefusedWithTheBellAndTheFieldIsAskedAgain) {
    const NumberField& field = GetParam();
    const Waiting at_field = run_until_the_keys_run_out(field.to_field);
    const Waiting after = run_until_the_keys_run_out(field.to_field + field.typed + "{Enter}");
    EXPECT_EQ(after.row, at_field.row);
    EXPECT_EQ(after.column, at_field.column);
    EXPECT_GT(after.bells, at_field.bells);
    EXPECT_FALSE(written_);
    EXPECT_EQ(at_field.row, field.row) << "the keys bring the program to the field";
    EXPECT_EQ(at_field.column, field.column);
}

#define LEDGER_ENTRY_TOTAL "{Enter}{Enter}1{Enter}{Enter}INV1{Enter}"
#define CASH_BOOK_AMOUNT "{Enter}B{Enter}1{Enter}{Enter}{Enter}R1{Enter}1{Enter}"
#define NON_STOCK_LINE "{Enter}{Enter}4{Enter}{Enter}{Enter}{Enter}{Enter}1{Enter}CARRIAGE{Enter}"
INSTANTIATE_TEST_SUITE_P(
    EveryKind, OverflowingNumbers,
    ::testing::Values(
        NumberField{"date 1E40", "ledger_entry", "{Enter}", "1E40", 7, 25},
        NumberField{"date past December", "ledger_entry", "{Enter}", "011387", 7, 25},
        NumberField{"account number 1E40", "ledger_entry", "{Enter}{Enter}", "1E40", 8, 25},
        NumberField{"account number past the last", "ledger_entry", "{Enter}{Enter}", "9999", 8, 25},
        NumberField{"invoice total 1E40", "ledger_entry", LEDGER_ENTRY_TOTAL, "1E40", 11, 25},
        NumberField{"invoice total past ten million", "ledger_entry", LEDGER_ENTRY_TOTAL, "99999999.9", 11, 25},
        NumberField{"VAT past its largest", "ledger_entry", LEDGER_ENTRY_TOTAL "115.00{Enter}", "1500000.01", 12, 25},
        NumberField{"cash amount 1E40", "cash_book", CASH_BOOK_AMOUNT, "1E40", 6, 13},
        NumberField{"cash amount past its largest", "cash_book", CASH_BOOK_AMOUNT, "999999999", 6, 13},
        NumberField{"discount rate 1E40", "discount_table", "1{Enter}", "1E40", 9, 36},
        NumberField{"discount rate too large to store", "discount_table", "1{Enter}", "2E34", 9, 36},
        NumberField{"discount rate too large below zero", "discount_table", "1{Enter}", "-2E34", 9, 36},
        NumberField{"discount rates too large to add up", "discount_table",
                    "1{Enter}1.6E34{Enter}{Enter}2{Enter}", "1.6E34", 10, 36},
        NumberField{"settlement days 1E", "discount_table", "1{Enter}{Enter}", "1E", 9, 56},
        NumberField{"price 1E40", "invoice_production", NON_STOCK_LINE, "1E40", 14, 39},
        NumberField{"price past its largest", "invoice_production", NON_STOCK_LINE, "100000", 14, 39},
        NumberField{"quantity 1E40", "invoice_production", NON_STOCK_LINE "1.00{Enter}1{Enter}{Enter}", "1E40", 14, 58},
        NumberField{"quantity past its largest", "invoice_production", NON_STOCK_LINE "1.00{Enter}1{Enter}{Enter}",
                    "10000", 14, 58},
        NumberField{"VAT rate 1E40", "vat_memo", "B{Enter}Y{Enter}1{Enter}", "1E40", 8, 7},
        NumberField{"aged report minimum 1E40", "aged_report", "{Enter}{Enter}", "1E40", 14, 60},
        NumberField{"aged report minimum past its largest", "aged_report", "{Enter}{Enter}", "99999999.9", 14, 60}),
    NamedByWhat{});

DiscountTable stored_table(const Workstation& ws) {
    FileAccess files(ws.drives);
    files.open(1, "C:DISCTABL", kDiscountRecordLength);
    return DiscountTable::decode(files.read(1, kDiscountRecord));
}

// The discount table's rate read "1E40" as infinity, showed "NF.0000" and
// ended the program with "Overflow (error 6)", losing every edit.
TEST(DiscountTableOverflow, EditsBeforeARefusedRateAreKeptAndSaved) {
    Workstation ws;
    TradingCompany trading(ws);
    trading.start();
    ws.type("3{Enter}7.5{Enter}14{Enter}");          // group 3 edited
    ws.type("5{Enter}1E40{Enter}");                  // refused: asked again
    ws.type("9E33{Enter}{Enter}");                   // as large as the table can hold
    ws.type("E{Enter}N{Enter}");
    ASSERT_EQ(ws.run("discount_table"), "LDGMAIN") << ws.screen_dump();
    EXPECT_EQ(ws.screen.dump().find("NF."), std::string::npos);
    const DiscountTable table = stored_table(ws);
    EXPECT_FLOAT_EQ(table.scaled_rates[2], 75000.0f);
    EXPECT_EQ(table.settlement_days[2], 14);
    EXPECT_FLOAT_EQ(table.scaled_rates[4], 9e33f * 10000.0f);
    EXPECT_TRUE(table.checksum_tallies());
}

}  // namespace
}  // namespace daybook::testing
