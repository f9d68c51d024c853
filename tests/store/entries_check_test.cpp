// The company check of the entries file on books kept by the suite's own
// programs: clean after the runs, after a zeroise and a run posting to the
// same records on the same day, and after a month-end; and an entries file
// at odds with the books (an amount, an allocation, a run's posting, a run
// begun after its entry, a damaged byte) gives its line, naming the record
// of the file that does not hold what the entry says.
#include <gtest/gtest.h>

#include <functional>

#include "store/company_check.h"
#include "store/entries_file.h"
#include "tests/support/company.h"

namespace daybook::testing {
namespace {

// Record n of SENTRIES changed through its codec and sealed again for its
// head, as a program writing wrong figures would leave it.
template <typename Layout>
void rewrite(const Workstation& ws, long record, long head, int part, const std::function<void(Layout&)>& change) {
    std::string all = ws.folder.read("SENTRIES");
    const std::size_t at = static_cast<std::size_t>(record - 1) * kEntryRecordLength;
    Layout decoded = *Layout::decode(all.substr(at, kEntryRecordLength));
    change(decoded);
    Record r;
    if constexpr (std::is_same_v<Layout, EntryHead> || std::is_same_v<Layout, RunEndHead>) r = decoded.encode();
    else r = decoded.encode(part);
    seal_entry_record(r, head);
    all.replace(at, kEntryRecordLength, r);
    ws.folder.write("SENTRIES", all);
}

class EntriesCheckTest : public ::testing::Test {
protected:
    // SENTRIES: S1 (record 2) and S2 (4) of one run, its end (6: postings
    // to accounts 1, 24 and 25 at SDBTRANS records 2 to 4); CHQ1 (10), a
    // receipt of 100.00 part paying S1, and its run's end (12).
    void SetUp() override {
        company.customer(1, "ABLE ENGINEERING LTD");
        company.customer(2, "BAKER & SONS");
        company.start('S');
        ws.type("{Enter}{Enter}1{Enter}{Enter}S1{Enter}115.00{Enter}15.00{Enter}{Enter}{Enter}{Enter}"
                "{Enter}2{Enter}{Enter}S2{Enter}230.00{Enter}30.00{Enter}{Enter}{Enter}{Enter}E{Enter}");
        ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");
        company.start('S');
        ws.type("{Enter}B{Enter}1{Enter}{Enter}{Enter}CHQ1{Enter}1{Enter}100.00{Enter}{Enter}{Enter}*{Enter}E{Enter}E{Enter}");
        ASSERT_EQ(ws.run("cash_book"), "LDGMAIN");
        const EntriesLog log = entries_log(ws, 'S');
        ASSERT_EQ(log.entries().size(), 3u);
        ASSERT_EQ(log.entries()[2].record, 10);
        ASSERT_EQ(log.run_ends().size(), 2u);
        ASSERT_EQ(log.run_ends()[0].record, 6);
    }
    std::vector<std::string> check() const { return check_company(ws.drives).lines(); }
    Workstation ws;
    Company company{ws};
};

TEST_F(EntriesCheckTest, BooksKeptByTheProgramsCheckCleanThroughAZeroiseAndAMonthEnd) {
    EXPECT_EQ(check(), std::vector<std::string>{});
    // The summary zeroised, then a run the same day posting to the very
    // records the first run's postings had.
    company.start('S');
    ws.type("{Enter}Y{Enter} ");
    ASSERT_EQ(ws.run("daybook_totals"), "LDGMAIN");
    company.start('S');
    ws.type("{Enter}{Enter}2{Enter}{Enter}S5{Enter}11.50{Enter}1.50{Enter}{Enter}{Enter}{Enter}E{Enter}");
    ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");
    EXPECT_EQ(nominal_posting(ws, "SDBTRANS", 2).date, 870315) << "the same day, the same record";
    EXPECT_EQ(check(), std::vector<std::string>{});
    // A month-end: S1's 15.00 left brought forward, the rest as it was.
    company.start('S');
    ws.type("Y{Enter}{Enter}Y{Enter}{Enter}");
    ASSERT_EQ(ws.run("month_end"), "LDGMAIN");
    EXPECT_EQ(check(), std::vector<std::string>{});
}

TEST_F(EntriesCheckTest, AnEntriesFileAtOddsWithTheBooksIsNamedWhereItDiffers) {
    const std::string sound = ws.folder.read("SENTRIES");
    const struct {
        const char* what;
        std::function<void()> damage;
        std::vector<std::string> lines;
    } cases[] = {
        {"an invoice recorded for more than was posted",
         [&] { rewrite<EntryHead>(ws, 2, 2, 0, [](EntryHead& h) { h.gross = 116.0; }); },
         {"CUSTCTRL record 1: invoice S1 (SENTRIES record 2) leaves 16.00 outstanding but STRAN holds 15.00",
          "SENTRIES record 6: the run's postings to account 24 add to 345.00 but its entries to 346.00"}},
        {"a receipt's allocation recorded as more",
         [&] { rewrite<EntryAllocation>(ws, 11, 10, 1, [](EntryAllocation& a) { a.allocated = 101.0; }); },
         {"CUSTCTRL record 1: invoice S1 (SENTRIES record 2) leaves 14.00 outstanding but STRAN holds 15.00"}},
        {"a run's posting the nominal file does not hold",
         [&] { rewrite<EntryPosting>(ws, 8, 6, 2, [](EntryPosting& p) { p.amount = 346.0; }); },
         {"SENTRIES record 6: the run's postings to account 24 add to 346.00 but its entries to 345.00",
          "SDBTRANS record 3: 345.00 to account 24 dated 870315 S.D.B., where the run ended at SENTRIES record 6 "
          "posted 346.00 to account 24"}},
        {"an entry in a run begun after it",
         [&] { rewrite<EntryHead>(ws, 2, 2, 0, [](EntryHead& h) { h.run = 4; }); },
         // and its run's end then misses it.
         {"SENTRIES record 2: run 4 is no entry at or before it",
          "SENTRIES record 6: the run's postings to account 1 add to -300.00 but its entries to -200.00",
          "SENTRIES record 6: the run's postings to account 24 add to 345.00 but its entries to 230.00",
          "SENTRIES record 6: the run's postings to account 25 add to -45.00 but its entries to -30.00",
          "SENTRIES record 6: goods of VAT code 1 300.00 but its entries' 200.00",
          "SENTRIES record 6: VAT -45.00 but its entries' -30.00"}},
        {"a byte damaged",
         [&] {
             std::string all = sound;
             all[4 * kEntryRecordLength + 20] ^= 0x40;
             ws.folder.write("SENTRIES", all);
         },
         {"SENTRIES record 5: damaged: the file is not checked past it"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ws.folder.write("SENTRIES", sound);
        c.damage();
        EXPECT_EQ(check(), c.lines);
    }
}

}  // namespace
}  // namespace daybook::testing
