// daybook-export entries on a company that has posted every kind of entry
// on both ledgers through the real programs (ledger entry invoices and a
// credit note over two VAT codes, a document from stock, a receipt with a
// discount that part pays, a nominal entry, a purchase invoice and its
// payment, an imported invoice): the CSV lists each entry at its own date
// to the penny, a row per VAT code; still the same after the daybook
// totals' zeroise, the VAT memorandum's and a month-end; the dates both
// inclusive; the audit lists every record with who posted it, when and
// where.
#include <gtest/gtest.h>

#include <unistd.h>

#include "exchange/csv.h"
#include "platform/machine.h"
#include "store/vat_record.h"
#include "tests/exchange/entries_company.h"
#include "tests/exchange/exchange_fixture.h"

namespace daybook::testing {
namespace {

// The rows of the CSV without its header, each without its last `drop` fields.
std::vector<std::string> rows_of(const std::string& csv, std::size_t drop) {
    std::vector<std::string> rows;
    const std::vector<CsvRecord> records = parse_csv(csv);
    for (std::size_t i = 1; i < records.size(); ++i) {
        std::string row;
        const std::vector<std::string>& f = records[i].fields;
        for (std::size_t n = 0; n + drop < f.size(); ++n) row += (n ? "," : "") + f[n];
        rows.push_back(row);
    }
    return rows;
}

class EntriesExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ws.clock = FixedClock({1987, 3, 15}, 9, 30);   // the moment each entry is stamped with
        story.post_everything();
    }
    std::string exported(const std::vector<std::string>& options, int status = 0, std::string* err = nullptr) {
        std::vector<std::string> args{"entries"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(ws.folder.path());
        const CommandResult result = run_tool("daybook-export", args, err);
        EXPECT_EQ(result.status, status) << result.out;
        return result.out;
    }
    Workstation ws;
    EntriesCompany story{ws};
};

// date, ledger, kind, account, reference, vat_code, net, vat, gross,
// discount, name, bank_or_cash (the entry's number dropped).
const std::vector<std::string> kEveryEntry = {
    "1987-03-15,S,invoice,1,R1,1,100.00,15.00,115.00,,ABLE ENGINEERING LTD,",
    "1987-03-15,S,invoice,1,R1,2,100.00,0.00,100.00,,ABLE ENGINEERING LTD,",
    "1987-03-15,S,credit_note,2,R2,1,50.00,7.50,57.50,,BAKER & SONS,",
    "1987-03-15,S,invoice,2,1,1,45.00,6.75,51.75,,BAKER & SONS,",
    "1987-03-16,S,receipt,1,C1,,,,150.00,5.00,ABLE ENGINEERING LTD,26",
    "1987-03-16,S,nominal,10,SUND,,,,30.00,,SUNDRY INCOME 1,26",
    "1987-03-17,S,invoice,2,IMP1,1,40.00,6.00,46.00,,BAKER & SONS,",
    "1987-03-17,S,invoice,2,IMP1,2,10.00,0.00,10.00,,BAKER & SONS,",
    "1987-03-16,P,invoice,1,P1,1,100.00,15.00,115.00,,NORTHERN SUPPLIES,",
    "1987-03-17,P,payment,1,CP1,,,,115.00,0.00,NORTHERN SUPPLIES,126",
};

std::vector<std::string> by_date(std::vector<std::string> rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const std::string& a, const std::string& b) { return a.substr(0, 10) < b.substr(0, 10); });
    return rows;
}

TEST_F(EntriesExportTest, EveryKindOfEntryIsListedToThePennyAndOutlastsTheZeroisesAndAMonthEnd) {
    const std::string csv = exported({});
    EXPECT_TRUE(csv.starts_with(
        "date,ledger,kind,account,reference,vat_code,net,vat,gross,discount,name,bank_or_cash,entry\r\n"));
    EXPECT_EQ(rows_of(csv, 1), by_date(kEveryEntry));
    // Each row names its entry by its record in the ledger's entries file.
    const EntriesLog sales = entries_log(ws, 'S');
    const std::vector<CsvRecord> records = parse_csv(csv);
    const LoggedEntry* first = sales.entry_at(std::stol(records.at(1).fields.at(12)));
    ASSERT_TRUE(first);
    EXPECT_EQ(trim_right(first->head.reference), "R1");

    // The period closes: the daybook summary and the VAT figures zeroised,
    // the month ended on both ledgers.
    story.run('S', "310387", "", "daybook_totals", "{Enter}Y{Enter} ");
    story.run('S', "310387", "", "vat_memo", "B{Enter}{Enter}");
    story.run('S', "310387", "", "month_end", "Y{Enter}{Enter}Y{Enter}{Enter}");
    story.run('P', "310387", "", "LDG46LU", "{Enter}");   // the payment's advice, before the month-end
    story.run('P', "310387", "", "month_end", "Y{Enter}{Enter}Y{Enter}{Enter}");
    ASSERT_EQ(nominal_control(ws, "SDBTRANS").last_record_used, 1) << "the summary was zeroised";
    ASSERT_DOUBLE_EQ(vat_record(ws).total_output_vat, 0.0) << "the VAT figures were zeroised";
    EXPECT_EQ(exported({}), csv) << "the entries outlast the period's end";
}

TEST_F(EntriesExportTest, BothDatesAreInclusiveAndADateTheCalendarLacksIsRefused) {
    const auto dated = [&](const std::string& day) {
        std::vector<std::string> rows;
        for (const std::string& row : by_date(kEveryEntry)) {
            if (row.starts_with(day)) rows.push_back(row);
        }
        return rows;
    };
    EXPECT_EQ(rows_of(exported({"--from", "1987-03-16", "--to", "1987-03-16"}), 1), dated("1987-03-16"));
    std::vector<std::string> from_16 = dated("1987-03-16");
    for (const std::string& row : dated("1987-03-17")) from_16.push_back(row);
    EXPECT_EQ(rows_of(exported({"--from", "1987-03-16"}), 1), from_16);
    EXPECT_EQ(rows_of(exported({"--to", "1987-03-14"}), 1), std::vector<std::string>{});

    std::string err;
    EXPECT_EQ(exported({"--from", "1987-02-29"}, 2, &err), "");
    EXPECT_NE(err.find("--from 1987-02-29: not a date of the calendar"), std::string::npos) << err;
    EXPECT_EQ(exported({"--to", "87-03-17"}, 2, &err), "");
    EXPECT_EQ(exported({"--from"}, 2, &err), "");
    EXPECT_NE(err.find("usage:"), std::string::npos) << err;
}

TEST_F(EntriesExportTest, TheAuditListsEveryRecordWithItsRunTimeProgramAndTerminal) {
    const std::string csv = exported({"--audit"});
    const std::vector<CsvRecord> records = parse_csv(csv);
    ASSERT_GT(records.size(), 1u);
    EXPECT_EQ(records[0].fields.size(), 20u);
    const std::string terminal = host_name().substr(0, 16) + "," + std::to_string(::getpid());
    std::vector<std::string> rows;
    for (std::size_t i = 1; i < records.size(); ++i) {
        const std::vector<std::string>& f = records[i].fields;
        ASSERT_EQ(f.size(), 20u);
        EXPECT_EQ(f[17] + "," + f[18], terminal) << "posted on this terminal";
        EXPECT_EQ(f[14].substr(0, 8), "1987-03-") << "its run date";
        rows.push_back(f[0] + " " + f[1] + " " + f[2] + " " + f[3] + " " + f[4] + " " + f[8] + " " + f[15] + " " +
                       f[16] + " " + f[19]);
    }
    // The sales ledger's file first, in the order posted: each entry with
    // its run date, the time it was posted and its program, and each run's
    // end with its postings and what it added to the VAT file.
    const std::vector<std::string> expected_start = {
        "1987-03-15 S invoice 1 R1 115.00 1987-03-15T09:30:00 ledger_entry ",
        "1987-03-15 S invoice 1 R1 100.00 1987-03-15T09:30:00 ledger_entry ",
        "1987-03-15 S credit_note 2 R2 57.50 1987-03-15T09:30:00 ledger_entry ",
        "1987-03-15 S posting 1 S.D.B. -50.00 1987-03-15T09:30:00 ledger_entry run",
        "1987-03-15 S posting 2 S.D.B. -100.00 1987-03-15T09:30:00 ledger_entry run",
        "1987-03-15 S posting 24 S.D.B. 157.50 1987-03-15T09:30:00 ledger_entry run",
        "1987-03-15 S posting 25 S.D.B. -7.50 1987-03-15T09:30:00 ledger_entry run",
        "1987-03-15 S vat_file  S.D.B.  1987-03-15T09:30:00 ledger_entry run",
        "1987-03-15 S invoice 2 1 51.75 1987-03-15T09:30:00 invoice_production ",
    };
    ASSERT_GE(rows.size(), expected_start.size());
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + static_cast<long>(expected_start.size())),
              expected_start);
    // The import's entry and its run's end.
    bool imported = false;
    for (const std::string& row : rows) imported |= row == "1987-03-17 S invoice 2 IMP1 46.00 1987-03-15T09:30:00 daybook-import ";
    EXPECT_TRUE(imported);
}

}  // namespace
}  // namespace daybook::testing
