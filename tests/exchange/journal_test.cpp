// The journal of books that month-end, cash book and odd names have been
// at: part-paid items, unallocated cash, brought-forward balances, names
// that need mending, nominal balances their postings do not carry. hledger
// reads it and every account comes to the figure the suite shows.
#include <gtest/gtest.h>

#include "exchange/company_books.h"
#include "exchange/csv.h"
#include "exchange/journal.h"
#include "store/fixed_text.h"
#include "tests/exchange/exchange_fixture.h"
#include "tests/support/company.h"

namespace daybook {
namespace {

using testing::Company;
using testing::Workstation;

TEST(JournalNamesTest, NamesAreMendedForHledger) {
    const struct {
        std::string stored, part;
    } cases[] = {
        {"ACME  BUILDERS   LTD          ", "ACME BUILDERS LTD"},
        {"  LEADING BLANKS              ", "LEADING BLANKS"},
        {"RATIO: 2:1 LTD                ", "RATIO- 2-1 LTD"},
        {"CAF\x82 ROYAL                    ", "CAF\u00E9 ROYAL"},
        {"TAB\tIN NAME                   ", "TAB IN NAME"},
        {"                              ", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(account_name_part(c.stored), c.part) << c.stored;
}

TEST(JournalDatesTest, StoredDatesBecomeIsoDates) {
    EXPECT_EQ(iso_date(870315), "1987-03-15");
    EXPECT_EQ(iso_date(261222), "2026-12-22");
    EXPECT_EQ(iso_date(800101), "1980-01-01");
    EXPECT_EQ(iso_date(791231), "2079-12-31");
    EXPECT_EQ(iso_date(880229), "1988-02-29");
    EXPECT_EQ(iso_date(870229), "");
    EXPECT_EQ(iso_date(871301), "");
    EXPECT_EQ(iso_date(0), "");
}

class JournalOfWorkedBooks : public ::testing::Test {
protected:
    JournalOfWorkedBooks() : company(ws, 20, 20) {}

    void SetUp() override {
        // Open item. Account 1: an invoice, an invoice part paid this month
        // (20.00 of 50.00), and 30.00 of cash not yet allocated.
        AccountBalance acme = AccountBalance::free(870301);
        acme.current_month = 145;
        acme.unallocated_cash = -30;
        acme.account_balance = 115;
        company.customer(1, "ACME:  BUILDERS").balance(acme);
        LedgerTransaction item;
        item.date = 870302;
        item.type = kInvoiceType;
        item.reference = fixed_text("INV1", 6);
        item.amount = 115;
        company.account('S', 1).transaction(item);
        item.reference = fixed_text("INV2", 6);
        item.amount = 50;
        company.account('S', 1).transaction(item);
        LedgerTransaction part = testing::transaction(ws, 'S', 3);
        part.paid_or_balance = 20;
        testing::write_raw_record(ws, "STRAN", 3, part.encode());
        // Two customers of one name.
        company.customer(2, "SMITH & CO").invoice("S1", 10.01);
        company.customer(3, "SMITH & CO").invoice("S2", 20.02);
        // Month-end has dropped this one's settled items: 200.00 one month old, no items.
        AccountBalance old = AccountBalance::free(870301);
        old.one_month = 200;
        company.customer(4, "OLD DEBTS LTD").balance(old);
        company.supplier(1, "TIMBER; ETC").invoice("P1", 100);

        // Sales account 1 carries 464.03 brought forward with no postings;
        // sales account 2 says -90.00 though nothing was posted to it.
        NominalAccount control = testing::nominal_account(ws, "SDBSUMM", 1);
        control.balance_brought_forward = 464.03;
        control.current_balance = 464.03;
        company.nominal_account("SDBSUMM", 1, control);
        NominalAccount sales = testing::nominal_account(ws, "SDBSUMM", 2);
        sales.current_balance = -90;
        company.nominal_account("SDBSUMM", 2, sales);
        company.start('S');
    }

    Workstation ws;
    Company company;
};

TEST_F(JournalOfWorkedBooks, HledgerReadsItAndEveryAccountComesToTheSuitesFigure) {
    const Journal journal = build_journal(read_company_books(ws.drives), "1987-03-15");
    ws.folder.write("books.journal", journal.text);
    const std::string path = ws.folder.file("books.journal");
    const testing::CommandResult check =
        testing::run_command("hledger -f " + testing::shell_quote(path) + " check --strict ordereddates 2>&1");
    EXPECT_EQ(check.status, 0) << check.out << journal.text;

    const testing::CommandResult balance =
        testing::run_command("hledger -f " + testing::shell_quote(path) + " balance --flat -N -O csv 2>&1");
    std::map<std::string, std::string> balances;
    for (const CsvRecord& row : parse_csv(balance.out)) balances[row.fields.at(0)] = row.fields.at(1);
    EXPECT_EQ(balances["assets:debtors:ACME- BUILDERS"], "\u00A3115.00") << balance.out;
    EXPECT_EQ(balances["assets:debtors:SMITH & CO (2)"], "\u00A310.01");
    EXPECT_EQ(balances["assets:debtors:SMITH & CO (3)"], "\u00A320.02");
    EXPECT_EQ(balances["assets:debtors:OLD DEBTS LTD"], "\u00A3200.00");
    EXPECT_EQ(balances["liabilities:creditors:TIMBER; ETC"], "\u00A3-100.00");
    EXPECT_EQ(balances["nominal:sales:SALES 1"], "\u00A3464.03") << balance.out;
    EXPECT_EQ(balances["nominal:sales:SALES 2"], "\u00A3-90.00");
    EXPECT_EQ(balances["equity:opening balances"], "\u00A3-464.03");

    // The part payment, the unallocated cash and the brought-forward balance
    // stand as their own transactions.
    EXPECT_NE(journal.text.find("(INV2) Allocated this month ACME: BUILDERS"), std::string::npos) << journal.text;
    EXPECT_NE(journal.text.find(" Unallocated cash ACME: BUILDERS\n"), std::string::npos);
    EXPECT_NE(journal.text.find("1987-03-01 Balance brought forward OLD DEBTS LTD\n"), std::string::npos);
    // A description stops at ";" in hledger: the name keeps its words.
    EXPECT_NE(journal.text.find("Invoice TIMBER, ETC"), std::string::npos);

    // What the postings do not carry is named and put to the difference account.
    ASSERT_EQ(journal.warnings.size(), 1u);
    EXPECT_EQ(journal.warnings[0],
              "SDBSUMM account 2: current balance -90.00 but brought forward and postings make 0.00; the difference "
              "is put to equity:nominal difference");
    EXPECT_EQ(balances[std::string(kNominalDifference)], "\u00A390.00");
}

// Books older than the entries file: two invoices and 30.00 of cash left
// unallocated, on the ledger only. A receipt posted since (in the entries
// file) settles the first and part pays the second. The journal shows the
// receipt whole at its own date, the invoices from the ledger as before
// less what the receipt already carries, and every account comes to the
// suite's figure; after a month-end drops the settled invoice, what the
// ledger no longer holds of the older books is their balance brought
// forward.
class JournalOfBooksOlderThanTheEntries : public ::testing::Test {
protected:
    JournalOfBooksOlderThanTheEntries() : company(ws) {}
    void SetUp() override {
        AccountBalance acme = AccountBalance::free(870301);
        acme.unallocated_cash = -30;
        acme.account_balance = -30;
        company.customer(1, "ACME BUILDERS").balance(acme).invoice("INV1", 115).invoice("INV2", 50);
        company.start('S');
        ws.type("{Enter}B{Enter}1{Enter}{Enter}{Enter}CHQ1{Enter}1{Enter}140.00{Enter}{Enter}{Enter}*{Enter}E{Enter}E{Enter}");
        ASSERT_EQ(ws.run("cash_book"), "LDGMAIN");
    }
    std::map<std::string, std::string> balances(const std::string& text) {
        ws.folder.write("books.journal", text);
        const std::string path = ws.folder.file("books.journal");
        const testing::CommandResult check =
            testing::run_command("hledger -f " + testing::shell_quote(path) + " check --strict ordereddates 2>&1");
        EXPECT_EQ(check.status, 0) << check.out << text;
        const testing::CommandResult balance =
            testing::run_command("hledger -f " + testing::shell_quote(path) + " balance --flat -N -O csv 2>&1");
        std::map<std::string, std::string> out;
        for (const CsvRecord& row : parse_csv(balance.out)) out[row.fields.at(0)] = row.fields.at(1);
        return out;
    }
    Workstation ws;
    Company company;
};

TEST_F(JournalOfBooksOlderThanTheEntries, TheReceiptIsShownWholeAndTheOlderItemsLessWhatItCarries) {
    const Journal journal = build_journal(read_company_books(ws.drives), "1987-03-15");
    EXPECT_EQ(journal.warnings, std::vector<std::string>{});
    std::map<std::string, std::string> b = balances(journal.text);
    EXPECT_EQ(b["assets:debtors:ACME BUILDERS"], "\u00A3-5.00") << journal.text;   // 115 + 50 - 140 - 30
    EXPECT_EQ(b["nominal:sales:BANK A/C 1"], "\u00A3140.00");
    EXPECT_NE(journal.text.find("1987-03-15 (CHQ1) Receipt ACME BUILDERS  ; SENTRIES record 2\n"), std::string::npos)
        << journal.text;
    EXPECT_NE(journal.text.find("(INV1) Invoice ACME BUILDERS"), std::string::npos);
    EXPECT_NE(journal.text.find(" Unallocated cash ACME BUILDERS\n"), std::string::npos) << "the older 30.00";
    EXPECT_EQ(journal.text.find("Allocated this month"), std::string::npos) << "the receipt carries its allocations";
    EXPECT_EQ(journal.text.find("Balance brought forward"), std::string::npos) << journal.text;
}

TEST_F(JournalOfBooksOlderThanTheEntries, AfterAMonthEndTheSettledOlderInvoiceIsTheBalanceBroughtForward) {
    company.start('S');
    ws.type("Y{Enter}{Enter}Y{Enter}{Enter}");
    ASSERT_EQ(ws.run("month_end"), "LDGMAIN");
    const Journal journal = build_journal(read_company_books(ws.drives), "1987-03-15");
    std::map<std::string, std::string> b = balances(journal.text);
    EXPECT_EQ(b["assets:debtors:ACME BUILDERS"], "\u00A3-5.00") << journal.text;
    // INV2 as it was invoiced (month-end left 25.00 of it), the receipt
    // whole, and INV1, settled and dropped, brought forward.
    const std::size_t inv2 = journal.text.find("(INV2) Invoice ACME BUILDERS (Bal B/F)  ; STRAN record 2\n");
    ASSERT_NE(inv2, std::string::npos) << journal.text;
    const std::string leg = journal.text.substr(inv2, journal.text.find('\n', journal.text.find('\n', inv2) + 1) - inv2);
    EXPECT_TRUE(leg.ends_with("\u00A350.00")) << leg;
    EXPECT_NE(journal.text.find("1987-03-15 (CHQ1) Receipt ACME BUILDERS"), std::string::npos);
    const std::size_t forward = journal.text.find("Balance brought forward ACME BUILDERS");
    ASSERT_NE(forward, std::string::npos) << journal.text;
    EXPECT_NE(journal.text.find("\u00A3115.00", forward), std::string::npos);
}

}  // namespace
}  // namespace daybook
