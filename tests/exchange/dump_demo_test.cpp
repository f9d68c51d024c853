// daybook-dump of the demonstration company, with a customer whose name
// has an accent and a pound sign: by default every text in UTF-8 and
// every amount of money in pence, each the raw form's value decoded and
// rounded, as Python's own CP437 codec and arithmetic find them.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/exchange/exchange_fixture.h"

namespace daybook {
namespace {

// The data files of a company, every one with a layout of the dump.
constexpr const char* kDataFiles[] = {"NAME",  "CUSTNA",  "CUSTCTRL", "CUSTEXT", "SUPPNA",   "SUPPCTRL", "SUPPEXT",
                                      "STRAN", "PTRAN",   "PTRAN2",   "REMINFO", "SDBSUMM",  "SDBTRANS", "PDBSUMM",
                                      "PDBTRANS", "NOMINAL", "NOMTRANS", "VAT",   "STOCK",    "UNITS",    "DISCTABL"};

// Reads the two dumps of a file line by line and prints, for each text
// that differs between them, "text" when the readable one is the raw one's
// bytes decoded as CP437; for each number shown with two decimals,
// "money" when it is the raw value to the penny; and "wrong ..." for a
// text or a number that is neither, or a number that differs otherwise.
constexpr const char* kCompare = R"py(
import json, re, sys
readable = open(sys.argv[1], encoding='utf-8').read().splitlines()
raw = open(sys.argv[2], encoding='ascii').read().splitlines()
assert len(readable) == len(raw)
for r, w in zip(readable, raw):
    a, b = json.loads(r), json.loads(w)
    assert list(a) == list(b)
    shown = dict(re.findall(r'"(\w+)":(-?[0-9][0-9.e+-]*)', r))
    for key in a:
        if isinstance(b[key], str):
            decoded = ''.join(c if ord(c) < 32 or ord(c) == 127 else bytes([ord(c)]).decode('cp437') for c in b[key])
            if a[key] != b[key]:
                print('text' if a[key] == decoded else 'wrong ' + key)
        elif re.fullmatch(r'-?\d+\.\d\d', shown[key]):
            print('money' if abs(a[key] - b[key]) < 0.0051 else 'wrong ' + key + ' ' + shown[key] + ' ' + str(b[key]))
        elif a[key] != b[key]:
            print('wrong ' + key + ' ' + shown[key] + ' ' + str(b[key]))
)py";

TEST(DumpOfTheDemoCompany, NamesAreInUtf8AndMoneyInPence) {
    testing::TempFolder folder;
    const std::string demo = folder.file("demo");
    testing::make_demo_company(demo);
    folder.write("cafe.csv", "name,address_1\r\nCAF\u00C9 ROYAL \u00A3,1 THE SQUARE\r\n");
    std::string err;
    ASSERT_EQ(testing::run_tool("daybook-import", {"customers", folder.file("cafe.csv"), demo}, &err).status, 0) << err;

    const std::string dump = std::string(DAYBOOK_BIN_DIR) + "/daybook-dump ";
    folder.write("compare.py", kCompare);
    int texts = 0, amounts = 0;
    for (const char* file : kDataFiles) {
        SCOPED_TRACE(file);
        const std::string path = testing::shell_quote(demo + "/" + file);
        const testing::CommandResult readable = testing::run_command(dump + path);
        const testing::CommandResult raw = testing::run_command(dump + path + " --raw");
        ASSERT_EQ(readable.status, 0);
        ASSERT_EQ(raw.status, 0);
        folder.write("readable.jsonl", readable.out);
        folder.write("raw.jsonl", raw.out);
        const testing::CommandResult compared =
            testing::run_command("python3 " + testing::shell_quote(folder.file("compare.py")) + " " +
                                 testing::shell_quote(folder.file("readable.jsonl")) + " " +
                                 testing::shell_quote(folder.file("raw.jsonl")) + " 2>&1");
        ASSERT_EQ(compared.status, 0) << compared.out;
        std::istringstream lines(compared.out);
        for (std::string line; std::getline(lines, line);) {
            if (line == "text") ++texts;
            else if (line == "money") ++amounts;
            else ADD_FAILURE() << line;
        }
    }
    EXPECT_GT(texts, 0) << "the customer's name, and the pound signs of the stock file";
    EXPECT_GT(amounts, 10) << "every amount shows to the penny, and many are stored a little off it";

    const std::string customer = testing::run_command(dump + testing::shell_quote(demo + "/CUSTNA") + " --record 5").out;
    EXPECT_NE(customer.find("\"account_name\":\"CAF\u00C9 ROYAL \u00A3 "), std::string::npos) << customer;
    const std::string raw_customer =
        testing::run_command(dump + testing::shell_quote(demo + "/CUSTNA") + " --record 5 --raw").out;
    EXPECT_NE(raw_customer.find("\"account_name\":\"CAF\\u0090 ROYAL \\u009C "), std::string::npos) << raw_customer;
}

}  // namespace
}  // namespace daybook
