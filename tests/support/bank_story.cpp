/*
 * Renders one table of statement lines as SGML and as XML OFX, and drives the cash book program
 * with typed keys to make the books those lines are matched against. make_bank_story comes first:
 * it creates the accounts and invoices and posts the receipts and payments, and the import and the
 * bank charge then work on the same workstation. The helpers check with fatal assertions, which
 * leave only the helper itself, so a calling test runs on unless it looks at HasFatalFailure.
 */
#include "tests/support/bank_story.h"

#include <gtest/gtest.h>

#include "exchange/bank_import.h"

namespace daybook::testing {

namespace {

// Kept as text so both writers splice the values in unchanged. A line with no cheque number has an
// empty check, not null, because the writers read its first character.
struct OfxLine {
    const char* type;
    const char* date;
    const char* amount;
    const char* id;
    const char* name;
    const char* check;
};
// The amounts add up to the balance both writers state as a literal: 500.00 - 700.00 - 40.00 -
// 12.50 = -252.50. A changed line needs that figure and kStoryCsv changed with it.
constexpr OfxLine kOfxLines[] = {
    {"CREDIT", "20260305", "500.00", "2026030501", "ABLE ENGINEERING", ""},
    {"CHECK", "20260306", "-700.00", "2026030601", "CHEQUE 000501", "000501"},
    {"CHECK", "20260308", "-40.00", "2026030801", "CHEQUE", ""},
    {"FEE", "20260310", "-12.50", "2026031001", "BANK CHARGES", ""},
};

// A ledger receipt or payment of the cash book: date, reference, the
// ledger (Enter), the account, the amount, no discount, no items skipped,
// "*" to allocate it to the account's items and "E".
std::string cash_keys(const std::string& date, const std::string& reference, int account, const std::string& amount) {
    // The first {Enter} after the amount ends it and the next two pass the discount and the
    // skipped items.
    return date + "{Enter}" + reference + "{Enter}{Enter}" + std::to_string(account) + "{Enter}" + amount +
           "{Enter}{Enter}{Enter}*{Enter}E{Enter}";
}

// The printer warning's key, bank account 1, O.K.
constexpr std::string_view kBankOne = "{Enter}B{Enter}1{Enter}{Enter}";

}  // namespace

std::string story_ofx() {
    std::string out =
        "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\nCHARSET:1252\r\n"
        "COMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n"
        "<OFX>\r\n<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20260311<LANGUAGE>ENG"
        "</SONRS></SIGNONMSGSRSV1>\r\n"
        "<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>\r\n"
        "<STMTRS><CURDEF>GBP<BANKACCTFROM><BANKID>400000<ACCTID>12345678<ACCTTYPE>CHECKING</BANKACCTFROM>\r\n"
        "<BANKTRANLIST><DTSTART>20260301<DTEND>20260310\r\n";
    for (const OfxLine& l : kOfxLines) {
        out += std::string("<STMTTRN>\r\n<TRNTYPE>") + l.type + "\r\n<DTPOSTED>" + l.date + "120000\r\n<TRNAMT>" +
               l.amount + "\r\n<FITID>" + l.id + "\r\n";
        // The 40.00 cheque has type CHECK but no number, so the element is left out for it rather
        // than written empty.
        if (*l.check) out += std::string("<CHECKNUM>") + l.check + "\r\n";
        out += std::string("<NAME>") + l.name + "\r\n</STMTTRN>\r\n";
    }
    // The two BALAMT values differ, so a reader that takes the available balance for the ledger
    // one gives 747.50 instead of -252.50.
    out += "</BANKTRANLIST>\r\n<LEDGERBAL><BALAMT>-252.50<DTASOF>20260310</LEDGERBAL>\r\n"
           "<AVAILBAL><BALAMT>747.50<DTASOF>20260310</AVAILBAL>\r\n"
           "</STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";
    return out;
}

std::string story_ofx_xml() {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
        "<?OFX OFXHEADER=\"200\" VERSION=\"211\" SECURITY=\"NONE\" OLDFILEUID=\"NONE\" NEWFILEUID=\"NONE\"?>\n"
        "<OFX>\n  <BANKMSGSRSV1>\n    <STMTTRNRS>\n      <TRNUID>1</TRNUID>\n      <STMTRS>\n"
        "        <CURDEF>GBP</CURDEF>\n        <BANKTRANLIST>\n";
    for (const OfxLine& l : kOfxLines) {
        out += std::string("          <STMTTRN>\n            <TRNTYPE>") + l.type + "</TRNTYPE>\n            <DTPOSTED>" +
               l.date + "</DTPOSTED>\n            <TRNAMT>" + l.amount + "</TRNAMT>\n            <FITID>" + l.id +
               "</FITID>\n";
        if (*l.check) out += std::string("            <CHECKNUM>") + l.check + "</CHECKNUM>\n";
        out += std::string("            <NAME>") + l.name + "</NAME>\n            <MEMO></MEMO>\n          </STMTTRN>\n";
    }
    out += "        </BANKTRANLIST>\n        <LEDGERBAL>\n          <BALAMT>-252.50</BALAMT>\n"
           "          <DTASOF>20260310235959.000[0:GMT]</DTASOF>\n        </LEDGERBAL>\n"
           "      </STMTRS>\n    </STMTTRNRS>\n  </BANKMSGSRSV1>\n</OFX>\n";
    return out;
}

void make_bank_story(Company& company, Workstation& ws) {
    company.settings("3=I");
    company.customer(1, "ABLE ENGINEERING").invoice("INV1", 500.00, 260301);
    company.customer(2, "BAKER & SONS").invoice("INV2", 180.80, 260301);
    company.supplier(1, "NORTHERN TIMBER").invoice("NT1", 700.00, 260301).invoice("NT2", 40.00, 260301);
    company.supplier(2, "OFFICE SUPPLIES").invoice("OS1", 40.00, 260301);

    company.start('S', "100326");
    // Typed dates run day, month, year while the invoices above carry year, month, day: 020326 is
    // 2 March 2026 and 260301 is 1 March.
    ws.type(std::string(kBankOne) + cash_keys("020326", "100231", 1, "500.00") +
            cash_keys("050326", "100232", 2, "180.80") + "E{Enter}");
    ASSERT_EQ(ws.run("cash_book"), "LDGMAIN") << ws.screen_dump();
    company.start('P', "100326");
    ws.type(std::string(kBankOne) + cash_keys("030326", "000501", 1, "700.00") +
            cash_keys("060326", "000502", 2, "40.00") + cash_keys("070326", "000503", 1, "40.00") + "E{Enter}N{Enter}");
    ASSERT_EQ(ws.run("cash_book"), "LDGMAIN") << ws.screen_dump();
    // A new printer drops the output of both runs, so a test sees only what is printed after the
    // story.
    ws.printer = CapturedPrinter();
}

void import_story_statement(Workstation& ws) {
    const ImportReport report = import_bank_statement(ws.drives, kStoryCsv, {});
    ASSERT_TRUE(report.ok()) << report.problems.front().reason;
}

void post_bank_charge(Company& company, Workstation& ws) {
    company.start('P', "100326");
    // N takes the place of the bare {Enter} that cash_keys sends for the ledger, so 116 is taken
    // as a nominal account.
    ws.type(std::string(kBankOne) + "100326{Enter}CHG{Enter}N{Enter}116{Enter}12.50{Enter}E{Enter}N{Enter}");
    ASSERT_EQ(ws.run("cash_book"), "LDGMAIN") << ws.screen_dump();
    ws.printer = CapturedPrinter();
}

}  // namespace daybook::testing
