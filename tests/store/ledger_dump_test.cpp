// The ledger-side dump layouts: every file is known with
// its record length, and its records come out with their layout's field names.
#include <gtest/gtest.h>

#include "store/account_records.h"
#include "store/company_record.h"
#include "store/record_dump.h"
#include "store/transaction_records.h"

namespace daybook {
namespace {

// An unknown file name comes back as a message rather than a null dereference, so the caller's
// EXPECT_EQ fails with the name in its output. The record number is passed on because some files
// change kind by it: record 1 of STRAN is a control record, a later one a transaction.
std::string dump(std::string_view file, const Record& r, long record_number) {
    const DumpLayout* layout = find_dump_layout(file);
    if (layout == nullptr) return "no layout for " + std::string(file);
    return layout->to_json(r, record_number);
}

TEST(LedgerDump, KnowsEveryLedgerFileWithItsRecordLength) {
    struct Case {
        std::string_view file;
        std::size_t length;
    } cases[] = {
        {"STATUS", 0},   {"NAME", 128},   {"CUSTNA", 128}, {"SUPPNA", 128}, {"CUSTCTRL", 128}, {"SUPPCTRL", 128},
        {"CUSTEXT", 128}, {"SUPPEXT", 128}, {"STRAN", 32},  {"PTRAN", 32},     {"PTRAN2", 32},
        {"REMINFO", 32}, {"SENTRIES", 128}, {"PENTRIES", 128},
    };
    for (const Case& c : cases) {
        const DumpLayout* layout = find_dump_layout(c.file);
        // Fatal, because the next line dereferences the layout.
        ASSERT_NE(layout, nullptr) << c.file;
        EXPECT_EQ(layout->record_length, c.length) << c.file;
    }
    // The loop shows that each row has a layout; equal counts show the reverse, so a ledger layout
    // added without a row here fails the test.
    EXPECT_EQ(ledger_dump_layouts().size(), std::size(cases));
}

// O, S, I, F and 123456 each occur once in the line, so a setting read one place off would show a
// different letter. The palette is characters 15 to 20.
TEST(LedgerDump, StatusLineWithItsNamedSettings) {
    // A line of 36 characters: printer_type, character 37, lies past its end and reads as "N".
    const std::string line = "COSNNNYNNIFNNN123456NMNNNNNNNYNC" "NYNN";
    ASSERT_EQ(line.size(), 36u);
    EXPECT_EQ(dump("STATUS", line, 1),
              R"({"status_line":"COSNNNYNNIFNNN123456NMNNNNNNNYNCNYNN","data_drive":"C","ledger_method":"O",)"
              R"("system_kind":"S","machine_type":"I","disk_type":"F","print_palette":"123456",)"
              R"("common_drive":"C","printer_type":"N"})");
}

TEST(LedgerDump, TransactionFileRecord1IsTheControlRecordAndTheRestTransactions) {
    // created(200) fills carried_integer as well as capacity. The purchase counter is not set here
    // and still holds two blanks, which read as an integer give 0x2020 = 8224.
    LedgerControl c = LedgerControl::created(200);
    c.last_record_used = 61;
    EXPECT_EQ(dump("STRAN", c.encode(), 1),
              R"({"kind":"control","capacity":200,"carried_integer":200,"last_record_used":61,)"
              R"("highest_account":0,"purchase_invoice_counter":8224,)"
              R"("carried_text":"20202020202020202020202020202020202020202020"})");

    // status and next are left alone, so the expected " " and 0 also pin down the defaults of a
    // new transaction.
    LedgerTransaction t;
    t.date = 880215;
    t.type = kCreditNoteType;
    t.reference = "CN0061";
    t.amount = -40;
    t.paid_or_balance = 210;
    t.previous = 57;
    EXPECT_EQ(dump("PTRAN", t.encode(), 61),
              R"({"kind":"transaction","date":880215,"type":"2","reference":"CN0061","amount":-40,)"
              R"("paid_or_balance":210,"status":" ","previous":57,"next":0})");
}

TEST(LedgerDump, AccountRecordsNameEveryFieldInRecordOrderWithReservedBytesInHex) {
    AccountBalance b = AccountBalance::free(880215);
    b.current_month = 117.5;
    b.terms_code = "C.O.D";
    EXPECT_EQ(dump("CUSTCTRL", b.encode(), 1),
              R"({"first_transaction":0,"last_transaction":0,"balance_brought_forward":0,"current_month":117.5,)"
              R"("one_month":0,"two_months":0,"three_months_plus":0,"turnover_ytd":0,"turnover_last_year":0,)"
              R"("credit_limit":0,"terms_code":"C.O.D","reserved_at_73":"202020","category":" ",)"
              R"("unallocated_brought_forward":0,"unallocated_cash":0,"account_balance":0,)"
              R"("last_transaction_date":880215,"turnover_this_month":0,)"
              R"("reserved_at_113":"202020202020202020202020202020"})");
    // The name fields fill the record exactly, 30 + 3 x 25 + 7 + 16 = 128 bytes, so this layout
    // has no reserved bytes to show.
    EXPECT_EQ(dump("SUPPNA", AccountName::free().encode(), 3),
              R"({"account_name":"UNUSED                        ","address_line_1":")" + std::string(25, ' ') +
                  R"(","address_line_2":")" + std::string(25, ' ') + R"(","address_line_3":")" +
                  std::string(25, ' ') + R"(","post_code":"       ","telephone":")" + std::string(16, ' ') +
                  R"("})");
    AccountExtension e;
    e.head_office = 12;
    const std::string start = R"({"telex":")" + std::string(20, ' ') + R"(","contact":")" + std::string(25, ' ') +
                              R"(","post_code_tail":"   ","head_office":12,"filler":"2020)";
    // Only the start is compared: it reaches past head_office, which follows 48 bytes of text, and
    // two bytes into the filler.
    EXPECT_EQ(dump("CUSTEXT", e.encode(), 1).substr(0, start.size()), start);
}

TEST(LedgerDump, NameRecordsOneAndTwo) {
    CompanyDetails d;
    d.company_name = "ACME";
    const std::string one = dump("NAME", d.encode(), 1);
    // The cut at 60 falls inside the name: 42 characters of JSON, then ACME and 14 of its padding
    // blanks. The next check covers the far end of the same object.
    EXPECT_EQ(one.substr(0, 60), R"({"kind":"company_details","company_name":"ACME              )");
    EXPECT_NE(one.find(R"("vat_number":"           ","reserved":"2020202020"})"), std::string::npos) << one;
    const std::string two = dump("NAME", CompanyExtra::created("D45").encode(), 2);
    // Record number 2 selects the other kind. The cut at 76 stops inside the name of the fourth
    // field after three whole values.
    EXPECT_EQ(two.substr(0, 76), R"({"kind":"company_extra","post_code_tail":"D45","record_integer":1,"set_up_te)");
}

TEST(LedgerDump, Ptran2AndRemittanceRecords) {
    Ptran2Record p;
    // One call sets both the source letter and the number, which is right-aligned in the first six
    // of twelve characters.
    p.set_ledger_invoice(42);
    EXPECT_EQ(dump("PTRAN2", p.encode(), 61),
              R"({"source":"L","invoice_number":"    42      ","spare":"20202020202020202020202020202020202020"})");

    // Offsets add up from the front: one spare byte, a two-byte integer at 1 and an
    // eight-character date at 3, which puts the second spare at 11.
    RemittanceHeader h;
    h.last_record_written = 4;
    h.run_date = "15.02.88";
    EXPECT_EQ(dump("REMINFO", h.encode(), 1),
              R"({"kind":"header","spare_at_0":"20","last_record_written":4,"run_date":"15.02.88",)"
              R"("spare_at_11":"202020202020202020202020202020202020202020"})");
    RemittanceRecord d;
    d.record_kind = kRemittanceDetail;
    d.number = 58;
    d.amount = -60;
    d.reference = "CHQ001";
    EXPECT_EQ(dump("REMINFO", d.encode(), 3),
              R"({"kind":"remittance","record_kind":"D","number":58,"amount":-60,"reference":"CHQ001",)"
              R"("spare":"202020202020202020202020202020"})");
}

}  // namespace
}  // namespace daybook
