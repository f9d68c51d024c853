// The CSV exports read by Python's csv module, the accounts round-tripped
// through import into a fresh company, and imports refused whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "exchange/csv.h"
#include "exchange/csv_export.h"
#include "store/account_records.h"
#include "store/stock_records.h"
#include "store/transaction_records.h"
#include "tests/exchange/exchange_fixture.h"

namespace daybook {
namespace {

using testing::run_tool;

// Python's csv module reads the file: its header and the number of rows
// and fields, printed back as "header|rows|fields of each row".
std::string python_reading(const std::string& path) {
    // newline='' hands the line ends to the csv module as they stand in the file, and strict=True
    // makes bad quoting an error instead of a lenient guess. Only the first line printed is the
    // "header|rows|fields" summary; the second column of each data row follows it, one value to a
    // line.
    const std::string script =
        "import csv,sys\n"
        "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
        "    rows = list(csv.reader(f, strict=True))\n"
        "print(','.join(rows[0]) + '|' + str(len(rows) - 1) + '|' + ' '.join(str(len(r)) for r in rows[1:]))\n"
        "print('\\n'.join(r[1] for r in rows[1:]))\n";
    // Only the output is returned, not the status. Python's errors are joined to it by 2>&1, so a
    // file that Python refuses comes back as a traceback, fails the caller's check of the header
    // and is shown in that message.
    return testing::run_command("python3 -c " + testing::shell_quote(script) + " " + testing::shell_quote(path) + " 2>&1")
        .out;
}

// The demonstration company is built once and shared by the tests of this fixture, which only
// export from it or read its files. A test that wrote to it would change what the tests after it
// see; companies to be written to belong in the work folder.
class CsvExchange : public ::testing::Test {
protected:
    // GoogleTest calls this once before the first test of the fixture, and the matching tear-down
    // once after the last. The folder is held by pointer so that its life ends there, and not with
    // any one test object.
    static void SetUpTestSuite() {
        demo_ = new testing::TempFolder;
        testing::make_demo_company(demo_->file("demo"));
    }
    static void TearDownTestSuite() {
        delete demo_;
        demo_ = nullptr;
    }
    static std::string demo() { return demo_->file("demo"); }
    // A fatal ASSERT needs a function returning void, so a failed export is recorded with EXPECT
    // and its output is handed back all the same. The caller carries on with whatever text there
    // was.
    std::string exported(const std::string& kind) {
        const testing::CommandResult run = run_tool("daybook-export", {"csv", kind, demo()});
        EXPECT_EQ(run.status, 0) << kind;
        return run.out;
    }
    static testing::TempFolder* demo_;
    // GoogleTest makes a new fixture object for each test, so each has a work folder of its own,
    // and names such as "fresh" and "in.csv" can be used again from test to test.
    testing::TempFolder work;
};
testing::TempFolder* CsvExchange::demo_ = nullptr;

TEST_F(CsvExchange, EveryKindOpensInPythonsCsvModuleWithItsHeader) {
    // Each header is matched as a prefix, so customers and suppliers name only their first three
    // columns. A row count of 0 means that the number is not fixed here; the check that there is a
    // header and at least one row still applies.
    const struct {
        std::string kind;
        std::string header;
        int rows;
    } kinds[] = {
        {"customers", std::string("number,name,address_1"), 4},
        {"suppliers", "number,name,address_1", 3},
        {"transactions", "ledger,account,name,record,date,type,reference,amount,paid_this_month,balance_after,status", 0},
        {"nominal", "summary,account,name,brought_forward,current_balance", 0},
        {"postings", "summary,account,name,record,date,reference,amount,balance_after", 0},
        {"stock", "code,description,unit,price,vat_code,quantity,last_invoice,last_sale_date", 0},
    };
    for (const auto& k : kinds) {
        // The export goes through a file so that Python and parse_csv read the same bytes. The
        // transactions file is read again after the loop.
        work.write(k.kind + ".csv", exported(k.kind));
        const std::string read = python_reading(work.file(k.kind + ".csv"));
        EXPECT_TRUE(read.starts_with(k.header)) << k.kind << ": " << read;
        const std::vector<CsvRecord> rows = parse_csv(work.read(k.kind + ".csv"));
        ASSERT_GE(rows.size(), 2u) << k.kind << ": a header and rows";
        if (k.rows) {
            EXPECT_EQ(rows.size() - 1, static_cast<std::size_t>(k.rows)) << k.kind;
        }
        // The count is looked for between its two bars, so that 4 rows match "|4|" but not "|14|".
        // The search stops at the first newline because the lines after it are values from the
        // data.
        const std::string counts = read.substr(0, read.find('\n'));
        EXPECT_NE(counts.find("|" + std::to_string(rows.size() - 1) + "|"), std::string::npos) << counts;
        for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i].fields.size(), rows[0].fields.size()) << k.kind;
    }
    // Quoting: a name with a comma and a quote, and a pound sign in UTF-8.
    EXPECT_EQ(csv_record({"A, B \"C\"", "\u00A35", "plain"}), "\"A, B \"\"C\"\"\",\u00A35,plain\r\n");
    // A line break inside quotes must not end the record, and the empty last field must not be
    // lost: one record of three fields has to come back.
    const std::vector<CsvRecord> back = parse_csv(csv_record({"A, B \"C\"", "two\r\nlines", ""}));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].fields, (std::vector<std::string>{"A, B \"C\"", "two\r\nlines", ""}));

    // Dates ISO 8601 and amounts with two decimals, signed as stored.
    const std::vector<CsvRecord> transactions = parse_csv(work.read("transactions.csv"));
    // Row 0 is the header, so row 1 is the first transaction. Ten characters with a "-" at index 4
    // fit the form YYYY-MM-DD without tying the test to a particular date.
    EXPECT_EQ(transactions[1].fields[4].size(), 10u);
    EXPECT_EQ(transactions[1].fields[4][4], '-');
    EXPECT_EQ(transactions[1].fields[7], "1150.00");
    const auto purchase = std::find_if(transactions.begin(), transactions.end(),
                                       [](const CsvRecord& r) { return r.fields[0] == "purchase"; });
    // This has to be fatal, since the next lines read through the iterator and there is nothing to
    // read at the end. The header cannot be taken for a purchase: its first field is "ledger".
    ASSERT_NE(purchase, transactions.end());
    EXPECT_EQ(purchase->fields[6], "NT4471");
    EXPECT_EQ(purchase->fields[7], "-2300.00") << "a purchase invoice is stored negative";
}

// The fields the import owns: the whole name record, and the credit limit,
// terms and category of the balance record.
struct OwnedBytes {
    std::string name_record;
    std::string limit_terms_category;
    bool operator==(const OwnedBytes&) const = default;
};

// Names and balances are paired by index, so the balance file must have at least as many records
// as the name file. Free accounts are left out, so two companies compare equal when their accounts
// in use hold the same bytes in the same order, wherever free records lie between them.
std::vector<OwnedBytes> owned_bytes(const std::string& folder, const char* names, const char* balances) {
    std::vector<OwnedBytes> owned;
    const std::vector<Record> name_records = testing::file_records(folder + "/" + names, kAccountRecordLength);
    const std::vector<Record> balance_records = testing::file_records(folder + "/" + balances, kAccountRecordLength);
    for (std::size_t i = 0; i < name_records.size(); ++i) {
        if (is_free_account(AccountName::decode(name_records[i]))) continue;
        const Record& b = balance_records[i];
        // The bytes are taken as stored, not decoded, so a difference in padding or in the form of
        // a number also counts as a difference.
        owned.push_back({name_records[i], b.substr(AccountBalance::kCreditLimit.offset, AccountBalance::kCreditLimit.width) +
                                              b.substr(AccountBalance::kTermsCode.offset, AccountBalance::kTermsCode.width) +
                                              b.substr(AccountBalance::kCategory.offset, AccountBalance::kCategory.width)});
    }
    return owned;
}

TEST_F(CsvExchange, ExportedAccountsImportIntoAFreshCompanyAsTheSameRecords) {
    const std::string fresh = work.file("fresh");
    testing::make_fresh_company(fresh);
    // The names are deduced as C strings, which is why kind is made a std::string before ".csv" is
    // added to it. Customers and suppliers go into the same fresh company, each to its own pair of
    // files.
    for (const auto& [kind, names, balances] : {std::tuple{"customers", "CUSTNA", "CUSTCTRL"},
                                                std::tuple{"suppliers", "SUPPNA", "SUPPCTRL"}}) {
        work.write(std::string(kind) + ".csv", exported(kind));
        std::string err;
        const testing::CommandResult imported =
            run_tool("daybook-import", {kind, work.file(std::string(kind) + ".csv"), fresh}, &err);
        EXPECT_EQ(imported.status, 0) << err;
        const std::vector<OwnedBytes> before = owned_bytes(demo(), names, balances);
        // Without this, two empty lists would compare equal below and the round trip would prove
        // nothing.
        EXPECT_FALSE(before.empty());
        EXPECT_EQ(owned_bytes(fresh, names, balances), before) << kind;

        // A second import of the same file finds every name there already.
        const testing::CommandResult again =
            run_tool("daybook-import", {kind, work.file(std::string(kind) + ".csv"), fresh}, &err);
        EXPECT_EQ(again.status, 0) << err;
        EXPECT_NE(again.out.find("daybook-import: 0 accounts imported"), std::string::npos) << again.out;
        EXPECT_EQ(owned_bytes(fresh, names, balances).size(), before.size());
        // Unless duplicates are asked for.
        const testing::CommandResult duplicates =
            run_tool("daybook-import", {kind, "--duplicates", work.file(std::string(kind) + ".csv"), fresh}, &err);
        EXPECT_EQ(duplicates.status, 0) << err;
        // The duplicates go in beside the accounts already there and replace none, so the count is
        // twice that of the demonstration company.
        EXPECT_EQ(owned_bytes(fresh, names, balances).size(), 2 * before.size());
    }
    // The new accounts start as account create starts them: no transactions, no balance.
    const AccountBalance first = AccountBalance::decode(testing::file_records(fresh + "/CUSTCTRL", kAccountRecordLength)[0]);
    // A new account has no transaction to point to and nothing owing, yet its date of last
    // transaction is filled in. Only its being above zero is checked, not a particular day.
    EXPECT_EQ(first.first_transaction, 0);
    EXPECT_EQ(first.current_month, 0);
    EXPECT_GT(first.last_transaction_date, 0);
    // The first record of STRAN is decoded as the ledger's control record. Four customers came
    // from the first import, none from the second and four from the one with duplicates, so the
    // highest account is 8; the suppliers do not count here.
    EXPECT_EQ(LedgerControl::decode(testing::file_records(fresh + "/STRAN", kTransactionRecordLength)[0]).highest_account, 8);
}

// Configuration character `position` of the company's STATUS set to `value`.
void set_configuration(const std::string& folder, std::size_t position, char value) {
    const std::string status = folder + "/STATUS";
    std::string line = testing::run_command("cat " + testing::shell_quote(status)).out;
    // A failed ASSERT leaves only this helper, not the test that called it. Positions count from
    // 1, so character 30 is line[29], and a position of 0 must not be passed.
    ASSERT_GE(line.size(), position);
    line[position - 1] = value;
    // With '%s' as its format, printf adds no newline and takes a percent sign or a backslash in
    // the line as it is, so only the one character is changed.
    testing::run_command("printf '%s' " + testing::shell_quote(line) + " > " + testing::shell_quote(status));
}

TEST_F(CsvExchange, WithExtensionFilesTheLongPostCodeTelexAndContactRoundTrip) {
    const std::string first = work.file("first"), second = work.file("second"), plain = work.file("plain");
    // The configuration character is set before any import, since the import looks to it to decide
    // whether a telex, a contact or a long post code can be kept. The company in "plain" is made
    // later without it, to show the refusal.
    for (const std::string& folder : {first, second}) {
        testing::make_fresh_company(folder);
        set_configuration(folder, 30, 'Y');
    }
    work.write("in.csv",
               "name,address_1,post_code,telephone,credit_limit,terms,category,telex,contact\r\n"
               "HARBOUR STORES,QUAY SIDE,PH12 3ABCD,01239 111222,750.00,B,R,TLX 4455,MRS J PENROSE\r\n"
               "\"MILLER, SON & CO\",\"THE \"\"OLD\"\" MILL\",EB1 1AA,,,,,,\r\n");
    std::string err;
    ASSERT_EQ(run_tool("daybook-import", {"suppliers", work.file("in.csv"), first}, &err).status, 0) << err;
    const testing::CommandResult out = run_tool("daybook-export", {"csv", "suppliers", first});
    // The input has no columns for the address lines between address_1 and post_code, so they are
    // exported empty: hence the three commas after QUAY SIDE.
    EXPECT_NE(out.out.find("1,HARBOUR STORES,QUAY SIDE,,,PH12 3ABCD,01239 111222,750.00,B,R,TLX 4455,MRS J PENROSE,"),
              std::string::npos)
        << out.out;
    work.write("out.csv", out.out);
    ASSERT_EQ(run_tool("daybook-import", {"suppliers", work.file("out.csv"), second}, &err).status, 0) << err;
    EXPECT_EQ(owned_bytes(second, "SUPPNA", "SUPPCTRL"), owned_bytes(first, "SUPPNA", "SUPPCTRL"));
    const auto extension_fields = [](const std::string& folder) {
        std::vector<std::string> fields;
        // Only the first 48 bytes of each extension record are compared; the rest of the record is
        // outside this check.
        for (const Record& r : testing::file_records(folder + "/SUPPEXT", kAccountRecordLength)) fields.push_back(r.substr(0, 48));
        return fields;
    };
    EXPECT_EQ(extension_fields(second), extension_fields(first));
    // The post code is divided between two files: of "PH12 3ABCD" the first seven characters,
    // "PH12 3A", fit the ordinary field, and the remaining "BCD" is the tail kept in the extension
    // record.
    EXPECT_EQ(AccountExtension::decode(testing::file_records(second + "/SUPPEXT", kAccountRecordLength)[0]).post_code_tail,
              "BCD");
    // A supplier's credit limit is held negated, as account create holds it.
    EXPECT_EQ(AccountBalance::decode(testing::file_records(second + "/SUPPCTRL", kAccountRecordLength)[0]).credit_limit,
              -750);

    // Without extension files there is nowhere to keep a telex or a 10-character post code.
    testing::make_fresh_company(plain);
    EXPECT_EQ(run_tool("daybook-import", {"suppliers", work.file("in.csv"), plain}, &err).status, 1);
    const std::string file = work.file("in.csv");
    EXPECT_EQ(err, file + ":2: post_code: 10 characters, at most 7\n" + file +
                       ":2: telex and contact are kept only with extension files in use (configuration character 30)\n"
                       "daybook-import: nothing imported (2 problems)\n");
}

TEST_F(CsvExchange, AFileWithBadRowsImportsNothingAndNamesEveryOne) {
    const std::string fresh = work.file("fresh");
    testing::make_fresh_company(fresh);
    // The files are read before the first import, so that the comparison at the end covers both
    // refused imports together.
    const std::string stran = work.read("fresh/STRAN"), custna = work.read("fresh/CUSTNA"),
                      custctrl = work.read("fresh/CUSTCTRL"), stock = work.read("fresh/STOCK");

    work.write("customers.csv",
               "name,address_1,credit_limit,terms\r\n"
               "GOOD CUSTOMER LTD,1 HIGH ST,100.00,A\r\n"
               "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE,2 HIGH ST,,\r\n"    // 31 characters
               "COMMA LIMIT LTD,3 HIGH ST,\"12,50\",\r\n"
               "UNKNOWN TERMS LTD,4 HIGH ST,,XYZ\r\n"
               "SHORT ROW LTD\r\n"
               "ANOTHER GOOD LTD,5 HIGH ST,0,\r\n");
    std::string err;
    const testing::CommandResult accounts =
        run_tool("daybook-import", {"customers", work.file("customers.csv"), fresh}, &err);
    EXPECT_EQ(accounts.status, 1);
    const std::string file = work.file("customers.csv");
    // The whole text is compared, which fixes the order of the messages and shows that the good
    // rows get none. The quotes keep "12,50" one field, so it is refused as an amount and not as a
    // row of the wrong width.
    EXPECT_EQ(err, file + ":3: name: 31 characters, at most 30\n" +
                       file + ":4: credit_limit: \"12,50\" is not an amount (digits, and two after a point)\n" +
                       file + ":5: terms: \"XYZ\" is not a group of the discount table\n" +
                       file + ":6: 1 fields where the header has 4\n"
                       "daybook-import: nothing imported (4 problems)\n");
    EXPECT_EQ(accounts.out, "");

    work.write("stock.csv",
               "code,description,unit,price,vat_code,quantity\r\n"
               "S2,GARDEN SPADE,EACH,12.50,1,10.00\r\n"
               "X1,NO SUCH CATEGORY,EACH,1.00,1,1.00\r\n"
               "S51,PAST THE CATEGORY,EACH,1.00,1,1.00\r\n"
               "S3,BAD PRICE AND VAT,EACH,1.5,7,1.00\r\n"
               "S4,ODD UNIT,FURLONG,1.00,1,1.00\r\n");
    const testing::CommandResult items = run_tool("daybook-import", {"stock", work.file("stock.csv"), fresh}, &err);
    EXPECT_EQ(items.status, 1);
    const std::string sfile = work.file("stock.csv");
    EXPECT_EQ(err, sfile + ":3: code: X1 is of the category X, which the stock file has not\n" +
                       sfile + ":4: code: S51 is outside category S's 50 items\n" +
                       sfile + ":5: price: \"1.5\" is not an amount from 0 to 99999.99\n" +
                       sfile + ":5: vat_code: \"7\" is not a VAT code 1 to 6\n" +
                       sfile + ":6: unit: \"FURLONG\" is not a unit of the UNITS list in use\n"
                       "daybook-import: nothing imported (5 problems)\n");

    // Not a byte of the company changed.
    EXPECT_EQ(work.read("fresh/STRAN"), stran);
    EXPECT_EQ(work.read("fresh/CUSTNA"), custna);
    EXPECT_EQ(work.read("fresh/CUSTCTRL"), custctrl);
    EXPECT_EQ(work.read("fresh/STOCK"), stock);
}

TEST_F(CsvExchange, StockImportsIntoFreeItemsAndKeepsWhatStockMaintenanceCarries) {
    const std::string fresh = work.file("fresh");
    testing::make_fresh_company(fresh);
    work.write("stock.csv",
               "code,description,unit,price,vat_code,quantity\r\n"
               "S2,GARDEN SPADE,EACH,12.50,1,10.00\r\n"
               "S3,\"BOX OF NAILS, 100\",6,3.99,2,-4.00\r\n");
    std::string err;
    ASSERT_EQ(run_tool("daybook-import", {"stock", work.file("stock.csv"), fresh}, &err).status, 0) << err;
    const std::vector<Record> records = testing::file_records(fresh + "/STOCK", kStockRecordLength);
    const StockItem spade = StockItem::decode(records[4]);   // S2 is record 5
    EXPECT_EQ(spade.description, "GARDEN SPADE                  ");
    // The file gives the unit of S2 by name and that of S3 by number. EACH is stored as 1, and the
    // 6 is stored as given and exported below as BOX.
    EXPECT_EQ(spade.unit_index, 1);
    EXPECT_DOUBLE_EQ(spade.selling_price, 12.5);
    EXPECT_EQ(spade.item_vat_code, '1');
    EXPECT_DOUBLE_EQ(spade.qty_in_stock, 10);
    const StockItem nails = StockItem::decode(records[5]);
    EXPECT_EQ(nails.description.substr(0, 17), "BOX OF NAILS, 100");
    EXPECT_EQ(nails.unit_index, 6);
    EXPECT_EQ(nails.item_vat_code, '2');
    EXPECT_DOUBLE_EQ(nails.qty_in_stock, -4);
    // The carried fields are as set up (bytes 30-55 and 115-127).
    EXPECT_EQ(records[4].substr(30, 26), StockItem::created("X").substr(30, 26));

    // Again: in use, so skipped; with --replace the price changes.
    const testing::CommandResult again = run_tool("daybook-import", {"stock", work.file("stock.csv"), fresh}, &err);
    EXPECT_NE(again.out.find("S2 is in use (GARDEN SPADE); skipped"), std::string::npos) << again.out;
    // This file has no unit, VAT code or quantity column. The replacement leaves those fields as
    // they were, as the export below shows with EACH, 1 and 10.00 beside the new price of 13.00.
    work.write("price.csv", "code,description,price\r\nS2,GARDEN SPADE,13.00\r\n");
    ASSERT_EQ(run_tool("daybook-import", {"stock", "--replace", work.file("price.csv"), fresh}, &err).status, 0) << err;
    EXPECT_DOUBLE_EQ(StockItem::decode(testing::file_records(fresh + "/STOCK", kStockRecordLength)[4]).selling_price, 13);

    // Exported, the items read back with their codes and units.
    const testing::CommandResult out = run_tool("daybook-export", {"csv", "stock", fresh});
    EXPECT_NE(out.out.find("S2,GARDEN SPADE,EACH,13.00,1,10.00,,\r\n"), std::string::npos) << out.out;
    EXPECT_NE(out.out.find("S3,\"BOX OF NAILS, 100\",BOX,3.99,2,-4.00,,\r\n"), std::string::npos) << out.out;
}

}  // namespace
}  // namespace daybook

namespace daybook {
namespace {

// What a spreadsheet is given: with --bom the byte-order mark first, a name
// it would run as a formula with a leading "'", amounts as plain numbers;
// and an import of that file gives the name back as it was.
TEST_F(CsvExchange, SpreadsheetsGetAByteOrderMarkOnRequestAndNeverAFormula) {
    const std::string fresh = work.file("fresh"), again = work.file("again");
    testing::make_fresh_company(fresh);
    testing::make_fresh_company(again);
    work.write("in.csv", "name,address_1,telephone,credit_limit\r\n"
                         "=SUM(A1:A9),@HOME,+44 1234 567890,100.00\r\n"
                         "''=QUOTED,-MINUS,\"\tTAB\",0\r\n"
                         "O'BRIEN & CO,1 HIGH ST,01234 5,0\r\n");
    std::string err;
    // The tab in the second customer's telephone refuses the whole file, so the company is still
    // empty when the corrected file is imported next and its first customer takes the first
    // record.
    ASSERT_EQ(run_tool("daybook-import", {"customers", work.file("in.csv"), fresh}, &err).status, 1)
        << "a tab is a control character the suite cannot hold";
    EXPECT_NE(err.find(":3: telephone: U+0009 (a control character) is not a character the suite can hold"),
              std::string::npos)
        << err;
    work.write("in.csv", "name,address_1,telephone,credit_limit\r\n"
                         "=SUM(A1:A9),@HOME,+44 1234 567890,100.00\r\n"
                         "''=QUOTED,-MINUS,,0\r\n"
                         "O'BRIEN & CO,1 HIGH ST,01234 5,0\r\n");
    ASSERT_EQ(run_tool("daybook-import", {"customers", work.file("in.csv"), fresh}, &err).status, 0) << err;
    EXPECT_EQ(AccountName::decode(testing::file_records(fresh + "/CUSTNA", kAccountRecordLength)[0]).account_name,
              "=SUM(A1:A9)                   ");

    const std::string plain = run_tool("daybook-export", {"csv", "customers", fresh}).out;
    const std::string marked = run_tool("daybook-export", {"csv", "customers", "--bom", fresh}).out;
    EXPECT_TRUE(plain.starts_with("number,name,")) << plain;
    // The option puts the three bytes of the UTF-8 mark in front and alters nothing else in the
    // export.
    EXPECT_EQ(marked, "\xEF\xBB\xBF" + plain);
    // Status 2 is for a command line that is refused, as with the unknown encoding in the last
    // test; a file whose contents are refused gives 1.
    EXPECT_EQ(run_tool("daybook-export", {"journal", "--bom", fresh}).status, 2) << "a journal has no byte-order mark";

    const std::vector<CsvRecord> rows = parse_csv(plain);
    ASSERT_EQ(rows.size(), 4u);
    // number, name, address_1, ..., telephone (6), credit_limit (7)
    EXPECT_EQ(rows[1].fields[1], "'=SUM(A1:A9)");
    EXPECT_EQ(rows[1].fields[2], "'@HOME");
    EXPECT_EQ(rows[1].fields[6], "'+44 1234 567890");
    EXPECT_EQ(rows[1].fields[7], "100.00");
    // The import takes off one "'" that stands before a formula character: "''=QUOTED" in the file
    // is stored as "'=QUOTED", 8 characters padded with 22 spaces to 30. The export puts one back,
    // which makes "''=QUOTED" again.
    EXPECT_EQ(AccountName::decode(testing::file_records(fresh + "/CUSTNA", kAccountRecordLength)[1]).account_name,
              "'=QUOTED" + std::string(22, ' '))
        << "the file's first \"'\" is a spreadsheet's";
    EXPECT_EQ(rows[2].fields[1], "''=QUOTED") << "so that the import can tell it from a \"'\" it put there";
    EXPECT_EQ(rows[2].fields[2], "'-MINUS");
    EXPECT_EQ(rows[3].fields[1], "O'BRIEN & CO");
    for (const CsvRecord& row : rows) {
        for (const std::string& field : row.fields) {
            if (!field.empty()) {
                EXPECT_EQ(std::string("=+-@\t\r").find(field[0]), std::string::npos) << field;
            }
        }
    }
    // Amounts stay numbers: a purchase invoice is still "-2300.00".
    bool negative = false;
    // The demonstration company is used because the fresh one has no transactions. The header row
    // passes through the loop too, harmlessly, as its field is the word "amount".
    for (const CsvRecord& row : parse_csv(exported("transactions"))) {
        negative = negative || row.fields[7].starts_with("-");
        EXPECT_FALSE(row.fields[7].starts_with("'")) << row.fields[7];
    }
    // If no negative amount had been met, the loop would have passed without testing the case it
    // is there for.
    EXPECT_TRUE(negative);

    // Imported again, the names are as they were.
    work.write("out.csv", marked);
    // The file with the mark is the one imported, so this also shows that the mark is not taken as
    // part of the first column's name.
    ASSERT_EQ(run_tool("daybook-import", {"customers", work.file("out.csv"), again}, &err).status, 0) << err;
    EXPECT_EQ(owned_bytes(again, "CUSTNA", "CUSTCTRL"), owned_bytes(fresh, "CUSTNA", "CUSTCTRL"));
}

// A spreadsheet's "CSV" on Windows is Windows-1252, with the thousands of
// a credit limit separated; its "CSV UTF-8" has a byte-order mark.
TEST_F(CsvExchange, ImportsTakeWhatSpreadsheetsWrite) {
    // The literals are split after "\xDC" and "\xA3" because a hexadecimal escape takes in every
    // hexadecimal digit that follows, and the C of CKE or the 2 of 2,500 would become part of it.
    // All four files carry the same two customers, so one set of expectations serves for all.
    const struct {
        std::string what;
        std::vector<std::string> options;
        std::string bytes;
        // The note is expected only where the tool found the encoding for itself, not where the
        // option named it.
        bool noted;   // "read as Windows-1252"
    } files[] = {
        {"Windows-1252, found", {}, "name,credit_limit\r\nCAF\xC9 ROYAL \xA3,\"1,000.00\"\r\nBR\xDC" "CKE,\"\xA3" "2,500\"\r\n", true},
        {"Windows-1252, named", {"--encoding", "windows-1252"},
         "name,credit_limit\r\nCAF\xC9 ROYAL \xA3,\"1,000.00\"\r\nBR\xDC" "CKE,\"\xA3" "2,500\"\r\n", false},
        {"UTF-8 with a byte-order mark", {},
         "\xEF\xBB\xBFname,credit_limit\r\nCAF\u00C9 ROYAL \u00A3,\"1,000.00\"\r\nBR\u00DC" "CKE,\"\u00A3" "2,500\"\r\n", false},
        {"UTF-8", {"--encoding", "UTF-8"},
         "name,credit_limit\r\nCAF\u00C9 ROYAL \u00A3,\"\u00A31,000.00\"\r\nBR\u00DC" "CKE,2500\r\n", false},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        const std::string fresh = work.file("fresh");
        // Every pass uses the same folder name, so the company of the pass before is cleared away
        // first; otherwise its accounts would take the first records.
        std::filesystem::remove_all(fresh);
        testing::make_fresh_company(fresh);
        work.write("in.csv", f.bytes);
        std::vector<std::string> args = {"customers"};
        args.insert(args.end(), f.options.begin(), f.options.end());
        args.insert(args.end(), {work.file("in.csv"), fresh});
        std::string err;
        const testing::CommandResult run = run_tool("daybook-import", args, &err);
        ASSERT_EQ(run.status, 0) << err;
        EXPECT_EQ(run.out.find("read as Windows-1252") != std::string::npos, f.noted) << run.out;
        const std::vector<Record> names = testing::file_records(fresh + "/CUSTNA", kAccountRecordLength);
        const std::vector<Record> balances = testing::file_records(fresh + "/CUSTCTRL", kAccountRecordLength);
        // Names are stored in code page 437, where 0x90 is É, 0x9C is £ and 0x9A is Ü. The padding
        // is counted in stored bytes: 12 and 18 make 30, whatever the length in the file's own
        // encoding.
        EXPECT_EQ(AccountName::decode(names[0]).account_name, "CAF\x90 ROYAL \x9c" + std::string(18, ' '));
        EXPECT_EQ(AccountBalance::decode(balances[0]).credit_limit, 1000);
        EXPECT_EQ(AccountName::decode(names[1]).account_name, "BR\x9A" "CKE" + std::string(24, ' '));
        EXPECT_EQ(AccountBalance::decode(balances[1]).credit_limit, 2500);
    }
}

TEST_F(CsvExchange, ACharacterTheSuiteCannotHoldIsNamedWithItsLine) {
    const std::string fresh = work.file("fresh");
    testing::make_fresh_company(fresh);
    const std::string custna = work.read("fresh/CUSTNA");
    const struct {
        std::string what;
        std::vector<std::string> options;
        std::string bytes;
        std::string message;
    } files[] = {
        {"the euro sign in UTF-8", {}, "name\r\nGOOD LTD\r\n\r\nPRICES IN \u20AC LTD\r\n",
         ":4: name: \"\u20AC\" (U+20AC) is not a character the suite can hold"},
        {"the euro sign in Windows-1252", {}, "name,address_1\r\nGOOD LTD,\r\nCAF\xC9,PRICES IN \x80\r\n",
         ":3: address_1: \"\u20AC\" (U+20AC) is not a character the suite can hold"},
        {"a byte of neither", {}, "name\r\nCAF\xC9\r\nBAD \x81 LTD\r\n",
         ":3: byte 0x81 is a character neither of UTF-8 nor of Windows-1252"},
        {"Windows-1252 read as UTF-8", {"--encoding", "utf-8"}, "name\r\nGOOD LTD\r\nCAF\xC9\r\n",
         ":3: byte 0xC9 is not UTF-8 (for a file in Windows-1252, give --encoding windows-1252)"},
        {"UTF-16", {}, std::string("\xFF\xFEn\0a\0m\0e\0", 10), ":1: the file is UTF-16"},
        {"a thousands separator out of place", {}, "name,credit_limit\r\nGOOD LTD,\"12,50\"\r\n",
         ":2: credit_limit: \"12,50\" is not an amount"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        work.write("in.csv", f.bytes);
        std::vector<std::string> args = {"customers"};
        args.insert(args.end(), f.options.begin(), f.options.end());
        args.insert(args.end(), {work.file("in.csv"), fresh});
        std::string err;
        EXPECT_EQ(run_tool("daybook-import", args, &err).status, 1);
        // Only the start of the output is compared, so each entry fixes the file, the line and the
        // first problem but not the closing summary.
        EXPECT_TRUE(err.starts_with(work.file("in.csv") + f.message)) << err;
        // As every file here is refused and leaves the names untouched, one company can serve for
        // all the passes.
        EXPECT_EQ(work.read("fresh/CUSTNA"), custna);
    }
    std::string err;
    EXPECT_EQ(run_tool("daybook-import", {"customers", "--encoding", "latin-9", work.file("in.csv"), fresh}, &err).status, 2);
}

}  // namespace
}  // namespace daybook
