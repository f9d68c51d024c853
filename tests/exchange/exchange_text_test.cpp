// Texts between the files' CP437 and UTF-8, amounts in pence, and CSV
// records read back.
#include <gtest/gtest.h>

#include "exchange/csv.h"
#include "exchange/exchange_text.h"
#include "exchange/import_rows.h"

namespace daybook {
namespace {

TEST(ExchangeTextTest, EveryPrintableCp437ByteGoesToUtf8AndBack) {
    // The counter is an int because an unsigned char could never pass 255 to end the loop.
    for (int b = 32; b <= 255; ++b) {
        // 127 is a control byte that export does not keep, so it cannot make the round trip.
        if (b == 127) continue;
        const std::string stored(1, static_cast<char>(b));
        const std::string utf8 = exported_text("X" + stored + "X");   // a blank between stays
        EXPECT_EQ(cp437_from_utf8(utf8), "X" + stored + "X") << b;
    }
    // The literals are split because the 5 would otherwise be read as part of the hex escape. The
    // three trailing blanks are dropped.
    EXPECT_EQ(exported_text("\x9c" "5 CAF\x82   "), "\u00A35 CAF\u00E9");
    // A control byte inside the text becomes a blank; at the end it leaves nothing.
    EXPECT_EQ(exported_text("A\x01" "B\x7f"), "A B");
}

TEST(ExchangeTextTest, TextTheSuiteCannotHoldIsRefused) {
    const std::string refused[] = {
        "\xF0\x9F\x98\x80",   // an emoji: no place in CP437
        "TAB\tHERE",          // a control character
        "LINE\nEND",
        "\xC3",               // a sequence cut short
        "\xC0\xA3",           // an overlong form
        "\xED\xA0\x80",       // a surrogate
        "\u20AC",             // the euro sign
    };
    for (const std::string& text : refused) EXPECT_FALSE(cp437_from_utf8(text).has_value()) << text;
    // Empty text is a valid result, not a refusal, so callers must test for a value and not for
    // emptiness.
    EXPECT_EQ(cp437_from_utf8(""), "");
}

TEST(ExchangeTextTest, AmountsAreWholePenceAfterTheSuitesRounding) {
    // With 0.004 added, 0.005 becomes 0.009 and is cut to 0.00, while 0.006 becomes 0.010 and
    // gives a penny. Negative amounts mirror this, and the sum 0.1 + 0.2, not exact in binary,
    // still gives 30 pence.
    const struct {
        double stored;
        long long pence;
        std::string decimal, pounds;
    } cases[] = {
        {1234.56, 123456, "1234.56", "\u00A31234.56"},
        {-12, -1200, "-12.00", "-\u00A312.00"},
        {0.004999, 0, "0.00", "\u00A30.00"},
        {0.005, 0, "0.00", "\u00A30.00"},   // round_money adds 0.004 and cuts
        {0.006, 1, "0.01", "\u00A30.01"},
        {-0.006, -1, "-0.01", "-\u00A30.01"},
        {2406.0625, 240606, "2406.06", "\u00A32406.06"},
        {0.1 + 0.2, 30, "0.30", "\u00A30.30"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pence_of(c.stored), c.pence) << c.stored;
        EXPECT_EQ(decimal_text(c.pence), c.decimal);
        EXPECT_EQ(pounds_text(c.pence), c.pounds);
    }
}

TEST(CsvTest, RecordsReadBackWithTheirLines) {
    const std::vector<CsvRecord> records =
        parse_csv("\xEF\xBB\xBFname,note\r\n\"SMITH, J\",\"two\nlines\"\n\nlast,\r\n");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].fields, (std::vector<std::string>{"name", "note"}));
    EXPECT_EQ(records[1].line, 2);
    EXPECT_EQ(records[1].fields, (std::vector<std::string>{"SMITH, J", "two\nlines"}));
    EXPECT_EQ(records[2].line, 5) << "after a field of two lines and an empty line";
    EXPECT_EQ(records[2].fields, (std::vector<std::string>{"last", ""}));

    // An unclosed quote is reported at the line where it opened, not where the text ran out. The
    // others are text after a closing quote and a quote inside an unquoted field.
    const struct {
        std::string text;
        int line;
    } bad[] = {{"a,\"open\r\nb\r\n", 1}, {"a\r\nb,\"x\"y\r\n", 2}, {"a\"b\r\n", 1}};
    for (const auto& b : bad) {
        try {
            parse_csv(b.text);
            // Reached only when the parser accepts the bad text.
            ADD_FAILURE() << b.text;
        } catch (const CsvError& error) {
            EXPECT_EQ(error.line, b.line) << b.text;
        }
    }
}

// What a spreadsheet writes for an amount, in the form the suite's checks take.
TEST(SpreadsheetFormsTest, AmountsLoseTheirThousandsSeparatorsAndPoundSign) {
    // Both forms drop outer blanks and separators in proper groups of three, but only the amount
    // form takes a pound sign, with the minus on either side of it. A field that does not fit
    // comes back whole, commas included, so that 12,50 is never taken for 1250.
    const struct {
        std::string field, amount, number;
    } cases[] = {
        {"1,000.00", "1000.00", "1000.00"},
        {" 12,345,678 ", "12345678", "12345678"},
        {"-1,000", "-1000", "-1000"},
        {"\u00A31,234.56", "1234.56", "\u00A31,234.56"},
        {"-\u00A312.00", "-12.00", "-\u00A312.00"},
        {"\u00A3-12.00", "-12.00", "\u00A3-12.00"},
        {"12,50", "12,50", "12,50"},           // a decimal comma: left for the check to refuse
        {"1,00,000", "1,00,000", "1,00,000"},  // groups of two
        {"1000,000", "1000,000", "1000,000"},
        {",100", ",100", ",100"},
        {"1,000,", "1,000,", "1,000,"},
        {"100", "100", "100"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(spreadsheet_amount(c.field), c.amount) << c.field;
        EXPECT_EQ(spreadsheet_number(c.field), c.number) << c.field;
    }
}

TEST(SpreadsheetFormsTest, TextsThatWouldRunAsFormulasComeBackAsTheyWere) {
    // A text that already has apostrophes before a formula character gains one more: "'=X" is
    // written "''=X". Otherwise reading it back would strip its own apostrophe and give "=X".
    // "'QUOTED'" needs none, as a letter follows its apostrophe.
    const struct {
        std::string text, written;
    } cases[] = {
        {"=SUM(A1:A9)", "'=SUM(A1:A9)"}, {"+44 1234", "'+44 1234"}, {"-ADJ", "'-ADJ"}, {"@HOME", "'@HOME"},
        {"\tTAB", "'\tTAB"},            {"\rCR", "'\rCR"},          {"'=X", "''=X"},    {"''+X", "'''+X"},
        {"O'BRIEN", "O'BRIEN"},         {"'QUOTED'", "'QUOTED'"},   {"A=B", "A=B"},    {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(spreadsheet_text(c.text), c.written) << c.text;
        EXPECT_EQ(text_from_spreadsheet(c.written), c.text) << c.written;
    }
}

}  // namespace
}  // namespace daybook
