// The record dump: the JSON it builds, and the daybook-dump tool run on
// nominal, VAT, stock, units and discount files written by the codecs.
#include "store/record_dump.h"

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/shell_command.h"

#include "platform/drives.h"
#include "store/file_access.h"
#include "store/nominal_posting.h"
#include "store/stock_records.h"
#include "store/vat_record.h"
#include "tests/support/temp_folder.h"

namespace daybook {
namespace {

// --- JsonFields -------------------------------------------------------------

TEST(JsonFields, TextsAreEscapedAndByteExact) {
    const std::string raw = std::string("A\"B\\C ") + "\x82" + std::string(1, '\0') + "\x7F" + "\x1F~";
    EXPECT_EQ(JsonFields().text("t", raw).str(), R"({"t":"A\"B\\C \u0082\u0000\u007F\u001F~"})");
}

TEST(JsonFields, NumbersAreTheShortestTextThatReadsBack) {
    struct Case {
        double value;
        std::string_view text;
    };
    // Shortest is not the whole rule: 100000 stays in plain digits though 1e+05 has fewer
    // characters. 0.15000000596046448 is the single 0.15 widened to double; it needs all its
    // digits, since 0.15 would read back as another double.
    for (const Case& c : {Case{0, "0"}, Case{-117.5, "-117.5"}, Case{0.1, "0.1"}, Case{100000, "100000"},
                          Case{870315, "870315"}, Case{0.15000000596046448, "0.15000000596046448"},
                          Case{1e-7, "1e-07"}, Case{1e21, "1e+21"}, Case{123456789.01, "123456789.01"}}) {
        EXPECT_EQ(JsonFields().number("n", c.value).str(), "{\"n\":" + std::string(c.text) + "}");
    }
}

TEST(JsonFields, TheReadableFormHasUtf8TextsAndMoneyInPence) {
    const std::string raw = std::string("CAF\x90 \x9c\"") + std::string(1, '\0') + "\x7F";
    EXPECT_EQ(JsonFields(DumpForm::kReadable).text("t", raw).str(), "{\"t\":\"CAF\u00C9 \u00A3\\\"\\u0000\\u007F\"}");
    struct Case {
        double value;
        std::string_view text;
    };
    // The suite's rounding (0.004 added, then cut after the pence); beyond
    // the ten characters of its reports, to the nearest penny.
    for (const Case& c : {Case{-16851.329999999998, "-16851.33"}, Case{0, "0.00"}, Case{0.125, "0.12"},
                          Case{0.006, "0.01"}, Case{-0.001, "0.00"}, Case{1000, "1000.00"}, Case{-3743.7200000000003, "-3743.72"},
                          Case{9999999.99, "9999999.99"}, Case{37262951.82963038, "37262951.83"}, Case{1e9, "1000000000.00"}}) {
        EXPECT_EQ(JsonFields(DumpForm::kReadable).amount("m", c.value).str(), "{\"m\":" + std::string(c.text) + "}");
    }
    // The raw form keeps the stored value.
    EXPECT_EQ(JsonFields().amount("m", -16851.329999999998).str(), "{\"m\":-16851.329999999998}");
}

TEST(JsonFields, FieldsInTheOrderAdded) {
    // The length 3 is given because the first byte is NUL and would end the literal. bytes()
    // writes upper-case hex pairs, and its blank shows as 20.
    EXPECT_EQ(JsonFields().integer("a", -3).bytes("b", std::string("\x00\xFF ", 3)).text("c", "x").str(),
              R"({"a":-3,"b":"00FF20","c":"x"})");
    EXPECT_EQ(JsonFields().str(), "{}");
}

TEST(FindDumpLayout, KnowsBothFamiliesByUpperCaseName) {
    for (std::string_view name : {"SDBSUMM", "PDBSUMM", "NOMINAL", "SDBTRANS", "PDBTRANS", "NOMTRANS", "VAT",
                                  "STOCK", "UNITS", "DISCTABL", "STRAN", "CUSTNA"}) {
        const DumpLayout* layout = find_dump_layout(name);
        ASSERT_NE(layout, nullptr) << name;
        EXPECT_EQ(layout->file_name, name);
    }
    // The lookup ignores case but matches the whole name: an added extension or one more letter
    // finds nothing.
    EXPECT_EQ(find_dump_layout("sdbtrans")->record_length, 32u);
    EXPECT_EQ(find_dump_layout("SDBSUMM")->record_length, 64u);
    EXPECT_EQ(find_dump_layout("UNITS")->record_length, 0u);   // a text file: one record per line
    EXPECT_EQ(find_dump_layout("SDBSUMM.TAB"), nullptr);
    EXPECT_EQ(find_dump_layout("STOCKS"), nullptr);
}

// --- the tool ---------------------------------------------------------------

struct ToolRun {
    // Starts at -1 so that a run that was never made cannot pass for exit status 0.
    int status = -1;
    std::vector<std::string> lines;   // standard output
    std::string out;
    std::string err;
};

// Runs the built program as a separate process on files in a temporary folder. gtest makes a new
// fixture for each test, so no test sees files left by another.
class DumpToolTest : public ::testing::Test {
protected:
    // The tool on the arguments; `form` "--raw" for the stored bytes and values.
    ToolRun dump(const std::string& arguments, const std::string& form = "--raw") {
        // The parts are joined with blanks for the shell, so " --record 2" arrives as two words,
        // and an empty form asks for the tool's default. Errors go to a file to keep them apart
        // from the standard output that the tests compare.
        const std::string command = std::string(DAYBOOK_BIN_DIR) + "/daybook-dump " + arguments + " " + form + " 2>" +
                                    folder.file("stderr.txt");
        ToolRun run;
        const testing::CommandResult result = testing::run_command(command);
        run.out = result.out;
        run.status = result.status;
        // Read only after the command has ended, when the shell has finished writing the file.
        run.err = folder.read("stderr.txt");
        std::size_t start = 0;
        // Only text closed by a newline becomes a line, so output that lacks its last newline
        // shows up as one line too few.
        for (std::size_t end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1) {
            run.lines.push_back(run.out.substr(start, end - start));
        }
        return run;
    }
    // A small sales nominal ledger after one posting run.
    void write_nominal_files() {
        // 1 and 2 are the file numbers that the later calls use for the accounts and the
        // transactions. The control record must be written before the posting, which has to find
        // the last record in use. Record 1 of the transactions holds that control record, so the
        // posting to account 1 lands in record 2.
        Drives drives(folder.path());
        FileAccess files(drives);
        files.create(1, "SDBSUMM", kNominalAccountRecordLength);
        files.create(2, "SDBTRANS", kNominalTransactionRecordLength);
        files.write(1, 1, NominalAccount::created("SALES - GOODS").encode());
        files.write(1, 2, NominalAccount::created("UNUSED").encode());
        files.write(2, 1, NominalControl::created(2).encode());
        post_nominal(files, {1, 2}, 1, 870315, "S.D.B.", -117.5);
    }
    static std::string hex_blanks(std::size_t n) {
        std::string out;
        for (std::size_t i = 0; i < n; ++i) out += "20";
        return out;
    }
    testing::TempFolder folder;
};

TEST_F(DumpToolTest, ShowsNominalAccountsAndPostings) {
    write_nominal_files();
    const ToolRun accounts = dump(folder.file("SDBSUMM"));
    EXPECT_EQ(accounts.status, 0) << accounts.err;
    // The posting shows in the first account as a balance of -117.5 and a chain that begins and
    // ends at record 2. It also leaves spare_single as four blanks, while the account without
    // postings keeps the zeros it was created with.
    const std::vector<std::string> expected_accounts = {
        R"({"record":1,"name":"SALES - GOODS                 ","balance_brought_forward":0,)"
        R"("current_balance":-117.5,"first_transaction":2,"last_transaction":2,)"
        R"("spare_single":"20202020","spare_text":"20202020202020202020"})",
        R"({"record":2,"name":"UNUSED                        ","balance_brought_forward":0,)"
        R"("current_balance":0,"first_transaction":0,"last_transaction":0,)"
        R"("spare_single":"00000000","spare_text":"20202020202020202020"})",
    };
    EXPECT_EQ(accounts.lines, expected_accounts);

    const ToolRun postings = dump(folder.file("SDBTRANS"));
    EXPECT_EQ(postings.status, 0) << postings.err;
    // The control record has counted the new posting: last_record_used is 2. balance_after is the
    // opening 0 plus -117.5, and previous and next are 0 because the chain has a single link.
    const std::vector<std::string> expected_postings = {
        R"({"record":1,"kind":"control","account_count":2,"carried_integer":200,"last_record_used":2,)"
        R"("account_count_copy":2,"carried_text":")" + hex_blanks(24) + R"("})",
        R"({"record":2,"kind":"posting","date":870315,"reference":"S.D.B.","amount":-117.5,)"
        R"("balance_after":-117.5,"filler":"2020","previous":0,"next":0})",
    };
    EXPECT_EQ(postings.lines, expected_postings);
}

TEST_F(DumpToolTest, ByDefaultNamesAreUtf8AndMoneyIsInPence) {
    Drives drives(folder.path());
    FileAccess files(drives);
    files.create(1, "SDBSUMM", kNominalAccountRecordLength);
    // The name takes 12 bytes in the file, so 18 blanks pad it to 30. Padding is counted in stored
    // bytes, although É and the pound sign take two bytes each in the UTF-8 output.
    NominalAccount cafe = NominalAccount::created("CAF\x90 ROYAL \x9c");
    cafe.current_balance = -16851.329999999998;
    // The sum is not exactly 0.3, so it tells the two forms apart: 0.30 in pence and
    // 0.30000000000000004 as stored.
    cafe.balance_brought_forward = 0.1 + 0.2;
    files.write(1, 1, cafe.encode());
    // files is still in scope when the tool starts, so it is closed by hand to have the record on
    // disk for the other process.
    files.close_all();

    const ToolRun readable = dump(folder.file("SDBSUMM"), "");
    EXPECT_EQ(readable.status, 0) << readable.err;
    EXPECT_EQ(readable.lines, std::vector<std::string>{
                                  "{\"record\":1,\"name\":\"CAF\u00C9 ROYAL \u00A3" + std::string(18, ' ') + "\",\"balance_brought_forward\":0.30,"
                                  "\"current_balance\":-16851.33,\"first_transaction\":0,\"last_transaction\":0,"
                                  "\"spare_single\":\"00000000\",\"spare_text\":\"" + hex_blanks(10) + "\"}"});
    const ToolRun raw = dump(folder.file("SDBSUMM"));
    ASSERT_EQ(raw.lines.size(), 1u);
    EXPECT_TRUE(raw.lines[0].starts_with(R"({"record":1,"name":"CAF\u0090 ROYAL \u009C)" + std::string(18, ' ') + R"(",)"
                                         R"("balance_brought_forward":0.30000000000000004,"current_balance":-16851.329999999998,)"))
        << raw.lines[0];
}

TEST_F(DumpToolTest, OneRecordOnRequestAndTheSameBytesEveryTime) {
    write_nominal_files();
    const ToolRun all = dump(folder.file("SDBTRANS"));
    const ToolRun again = dump(folder.file("SDBTRANS"));
    EXPECT_EQ(all.out, again.out);
    const ToolRun second = dump(folder.file("SDBTRANS") + " --record 2");
    EXPECT_EQ(second.status, 0) << second.err;
    // Both sizes are checked fatally before the elements are used. The single line must equal the
    // one from the full dump, including its record number 2.
    ASSERT_EQ(second.lines.size(), 1u);
    ASSERT_EQ(all.lines.size(), 2u);
    EXPECT_EQ(second.lines[0], all.lines[1]);
}

TEST_F(DumpToolTest, TheLayoutComesFromTheUpperCasedBaseName) {
    write_nominal_files();
    // The same bytes under a lower-case name, so any difference in the output could come only from
    // how the name is looked up.
    folder.write("sdbsumm", folder.read("SDBSUMM"));
    const ToolRun lower = dump(folder.file("sdbsumm"));
    EXPECT_EQ(lower.status, 0) << lower.err;
    EXPECT_EQ(lower.out, dump(folder.file("SDBSUMM")).out);
}

TEST_F(DumpToolTest, ShowsTheVatRecord) {
    VatRecord v;
    // Rates are stored as fractions, 17.5 percent as 0.175. The arrays count from 0 and the field
    // names from 1, so inputs[1] comes out as input_2 and outputs[0] as output_1.
    v.rates = {VatRecord::rate_from_percent(17.5), 0, 0, 0, 0, VatRecord::rate_from_percent(15)};
    v.inputs[1] = 90;
    v.outputs[0] = -100;
    v.total_input_vat = 15.75;
    v.total_output_vat = -17.5;
    folder.write("VAT", v.encode());
    const ToolRun run = dump(folder.file("VAT"));
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> expected = {
        R"({"record":1,"rate_1":0.175,"rate_2":0,"rate_3":0,"rate_4":0,"rate_5":0,"rate_6":0.15,)"
        R"("input_1":0,"input_2":90,"input_3":0,"input_4":0,"input_5":0,"input_6":0,)"
        R"("output_1":-100,"output_2":0,"output_3":0,"output_4":0,"output_5":0,"output_6":0,)"
        R"("total_input_vat":15.75,"total_output_vat":-17.5,"spare":")" + hex_blanks(120) + R"("})"};
    EXPECT_EQ(run.lines, expected);
}

TEST_F(DumpToolTest, ShowsStockRecordsByKind) {
    StockItem item;
    item.description = "WIDGET";
    item.qty_in_stock = 12;
    item.unit_index = 2;
    item.selling_price = 3.99;
    item.item_vat_code = '1';
    item.last_invoice_ref = " 42";
    item.last_sale_date = 870402;
    // encode() writes into an existing record, so a blank item is created first and the fields set
    // above are laid over it.
    Record item_record = StockItem::created("");
    item.encode(item_record);
    StockControl control = StockControl::created();
    control.document_counter = 41;
    const StockCategories categories = StockCategories::created();
    // The order matters, because the kind follows from the record number: control, category codes,
    // category sizes, then items from record 4 on.
    folder.write("STOCK", control.encode() + categories.encode_codes() + categories.encode_sizes() + item_record);

    const ToolRun run = dump(folder.file("STOCK"));
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 4u);
    EXPECT_EQ(run.lines[0], R"({"record":1,"kind":"control","document_counter":41,"wrap_value":9999,)"
                            R"("category_count":1,"filler":")" + hex_blanks(110) + R"("})");
    std::string codes = R"({"record":2,"kind":"category_codes","code_1":"S ")";
    std::string sizes = R"({"record":3,"kind":"category_sizes","size_1":50)";
    // Created categories fill only the first entry. The other codes are two blanks, and the same
    // two blanks read as an integer size give 0x2020 = 8224. In both records 48 entries of two
    // bytes and a filler of 32 make 128 bytes.
    for (int k = 2; k <= 48; ++k) {
        codes += ",\"code_" + std::to_string(k) + "\":\"  \"";
        sizes += ",\"size_" + std::to_string(k) + "\":8224";
    }
    EXPECT_EQ(run.lines[1], codes + ",\"filler\":\"" + hex_blanks(32) + "\"}");
    EXPECT_EQ(run.lines[2], sizes + ",\"filler\":\"" + hex_blanks(32) + "\"}");
    // The number in a carried name is its byte offset: the description takes 30 bytes, carried_30
    // five more, and so on to carried_115, whose 13 blanks end the record at 128. The invoice
    // reference " 42" is padded on the right to six characters.
    EXPECT_EQ(run.lines[3],
              R"({"record":4,"kind":"item","description":"WIDGET                        ",)"
              R"("carried_30":"     ","carried_35":" ","carried_36":0,"carried_44":0,"carried_52":0,)"
              R"("carried_54":0,"qty_in_stock":12,"unit_index":2,"carried_66":0,"selling_price":3.99,)"
              R"("item_vat_code":"1","carried_83":"    ","carried_87":"      ","carried_93":0,)"
              R"("last_invoice_ref":" 42   ","last_sale_date":870402,"carried_107":0,"carried_109":0,)"
              R"("carried_111":0,"carried_113":0,"carried_115":"             "})");
}

TEST_F(DumpToolTest, ShowsUnitsLineByLine) {
    write_units(folder.file("UNITS"), created_units());
    const ToolRun run = dump(folder.file("UNITS"));
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 30u);
    EXPECT_EQ(run.lines[0], R"({"record":1,"unit_name":"EACH"})");
    EXPECT_EQ(run.lines[9], R"({"record":10,"unit_name":"1000 SHEET"})");
    EXPECT_EQ(run.lines[29], R"({"record":30,"unit_name":"UNUSED"})");
    // UNITS has no fixed record length, so its records are counted by lines; the file has 30, and
    // 31 is the first outside it.
    EXPECT_EQ(dump(folder.file("UNITS") + " --record 31").status, 2);
}

TEST_F(DumpToolTest, ShowsTheDiscountTable) {
    DiscountTable t = DiscountTable::created();
    // Rates are addressed from 1 and settlement days from 0, so both lines set group 1. The rate
    // is held as percent x 10000, 2.5 giving 25000, and with the other rates at 0 the checksum
    // shows the same figure.
    t.set_rate_percent(1, 2.5);
    t.settlement_days[0] = 30;
    folder.write("DISCTABL", t.encode());
    const ToolRun run = dump(folder.file("DISCTABL"));
    EXPECT_EQ(run.status, 0) << run.err;
    std::string expected = R"({"record":1)";
    const char* codes[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "C.O.D", "C.W.O"};
    for (int g = 1; g <= 12; ++g) {
        std::string code = codes[g - 1];
        // Codes are stored five characters wide: "A" gets four blanks and C.O.D fits exactly.
        code.resize(5, ' ');
        expected += ",\"group_codes_" + std::to_string(g) + "\":\"" + code + "\"";
    }
    // The record holds one whole array after another, not group by group, so each array needs its
    // own loop.
    for (int g = 1; g <= 12; ++g) expected += ",\"settlement_days_" + std::to_string(g) + "\":" + (g == 1 ? "30" : "0");
    for (int g = 1; g <= 12; ++g) expected += ",\"scaled_rates_" + std::to_string(g) + "\":" + (g == 1 ? "25000" : "0");
    expected += R"(,"rate_checksum":25000,"filler":"20202020"})";
    EXPECT_EQ(run.lines, std::vector<std::string>{expected});
}

TEST_F(DumpToolTest, RefusesWhatItCannotShowWithStatusTwo) {
    write_nominal_files();
    // NOTAFILE has a plausible size, so only its name can cause the refusal. PDBSUMM has a known
    // name but is one byte longer than a 64-byte record.
    folder.write("NOTAFILE", std::string(64, ' '));
    folder.write("PDBSUMM", std::string(65, ' '));
    struct Case {
        std::string arguments;
        std::string_view message;
    };
    // SDBSUMM has two records, which makes 3 the first number outside it. NOMTRANS has a layout
    // but was never written, so it gets past the name lookup and fails on reading. dump() adds
    // --raw at the end, so a bare --record is followed by that word instead of a number, and the
    // usage case still passes one option but no file.
    for (const Case& c : {Case{folder.file("NOTAFILE"), "no record layout"},
                          Case{folder.file("PDBSUMM"), "not a whole number of 64-byte records"},
                          Case{folder.file("SDBSUMM") + " --record 3", "record 3 is outside the file"},
                          Case{folder.file("SDBSUMM") + " --record 0", "--record"},
                          Case{folder.file("SDBSUMM") + " --record two", "--record"},
                          Case{folder.file("SDBSUMM") + " --record", "--record"},
                          Case{folder.file("NOMTRANS"), "cannot read"},
                          Case{"", "usage"}}) {
        SCOPED_TRACE(c.arguments);
        const ToolRun run = dump(c.arguments);
        EXPECT_EQ(run.status, 2);
        // A refused run prints nothing on standard output, so a reader of the JSON never gets part
        // of a dump.
        EXPECT_TRUE(run.out.empty());
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace daybook
