// The journal of books that month-end, cash book and odd names have been
// at: part-paid items, unallocated cash, brought-forward balances, names
// that need mending, nominal balances their postings do not carry. hledger
// reads it and every account comes to the figure the suite shows.
#include <gtest/gtest.h>

#include "core/text.h"
#include "exchange/account_roots.h"
#include "exchange/company_books.h"
#include "exchange/csv.h"
#include "exchange/exchange_text.h"
#include "exchange/journal.h"
#include "store/posting_table.h"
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
        {"\xAB PRICE LTD                  ", "1/2 PRICE LTD"},   // Beancount takes no "½" at the start of a name
        {"\xA6" "BC: \xAB                       ", "aBC- \u00BD"},
    };
    for (const auto& c : cases) EXPECT_EQ(account_name_part(c.stored), c.part) << c.stored;
}

// Every account of the shipped posting tables stands under a root, its
// own category deciding where its group holds both kinds.
TEST(JournalRootsTest, EveryAccountOfTheShippedTablesIsPlaced) {
    for (const auto& [ledger, file, count] : {std::tuple{'S', "SDBSUMM.TAB", 29}, std::tuple{'P', "PDBSUMM.TAB", 134}}) {
        const PostingTable table = PostingTable::load(std::string(DAYBOOK_SOURCE_DIR) + "/install/" + file, count);
        for (int account = 1; account <= count; ++account)
            EXPECT_TRUE(root_of(ledger, table.account_code(account)).has_value()) << file << " " << account;
    }
    const struct {
        char ledger;
        std::string code;
        std::optional<Root> root;
    } cases[] = {
        {'S', "AA", Root::kIncome},   {'S', "BC", Root::kIncome},      {'S', "CB", Root::kExpenses},
        {'S', "ED", Root::kAssets},   {'S', "FA", Root::kAssets},      {'S', "FC", Root::kAssets},
        {'S', "ZB", Root::kAssets},   {'P', "AC", Root::kIncome},      {'P', "BA", Root::kExpenses},
        {'P', "FC", Root::kAssets},   {'P', "GA", Root::kLiabilities}, {'P', "LB", Root::kExpenses},
        {'P', "LC", Root::kAssets},   {'P', "ZG", Root::kExpenses},    {'P', "ZB", Root::kAssets},
        {'P', "L", std::nullopt},     {'P', "ZX", std::nullopt},       {'S', "GA", std::nullopt},
        {'S', "", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(root_of(c.ledger, c.code), c.root) << c.ledger << " " << c.code;
}

// What ledger2beancount makes of a name, by which namesakes are found.
TEST(JournalNamesTest, TheBeancountFormIsLedger2beancountsOwn) {
    const struct {
        std::string account, form;
    } cases[] = {
        {"assets:=SUM(A1-A9)", "Assets:XSUM-A1-A9-"},
        {"assets:SMITH; JONES", "Assets:SMITH--JONES"},
        {"equity:opening balances", "Equity:Opening-balances"},
        {"assets:CAF\u00C9 ROYAL \u00A3", "Assets:CAF\u00C9-ROYAL--"},
        {"assets:\u00E9COLE", "Assets:\u00C9COLE"},
        {"assets:O'BRIEN, \"QUOTES\" & CO", "Assets:O-BRIEN---QUOTES----CO"},
    };
    for (const auto& c : cases) EXPECT_EQ(beancount_form(c.account), c.form) << c.account;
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
    EXPECT_EQ(balances["assets:CURRENT ASSETS:DEBTORS CONTROL:ACME- BUILDERS"], "\u00A3115.00") << balance.out;
    EXPECT_EQ(balances["assets:CURRENT ASSETS:DEBTORS CONTROL:SMITH & CO (2)"], "\u00A310.01");
    EXPECT_EQ(balances["assets:CURRENT ASSETS:DEBTORS CONTROL:SMITH & CO (3)"], "\u00A320.02");
    EXPECT_EQ(balances["assets:CURRENT ASSETS:DEBTORS CONTROL:OLD DEBTS LTD"], "\u00A3200.00");
    EXPECT_EQ(balances["liabilities:CURRENT LIABILITIES:CREDITORS CONTROL:TIMBER; ETC"], "\u00A3-100.00");
    EXPECT_EQ(balances["income:INCOME:SALES 1"], "\u00A3464.03") << balance.out;
    EXPECT_EQ(balances["income:INCOME:SALES 2"], "\u00A3-90.00");
    // The control account holds what its ledger's accounts do not: here
    // nothing was posted to it, so all of their balances stand against it.
    EXPECT_EQ(balances["assets:CURRENT ASSETS:DEBTORS CONTROL"], "\u00A3-345.03");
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

// Names a spreadsheet, hledger or Beancount would stumble on, amounts at
// the edges, and a nominal account whose category no row of the journal's
// table places.
TEST(JournalOfAwkwardNames, BeancountTakesItWithTheSameBalances) {
    Workstation ws;
    Company company(ws, 20, 20);
    const std::string names[] = {"O'BRIEN, \"QUOTES\" & CO", "SMITH; JONES", "SMITH, JONES", "A:B  TRADING #1",
                                 "SMITH LTD", "SMITH LTD", "=SUM(A1:A9)", "\xAB PRICE LTD", "\xA6" "BC LTD",
                                 "CAF\x90 ROYAL \x9c"};
    int number = 0;
    for (const std::string& name : names) {
        ++number;
        company.customer(number, name).invoice("I" + std::to_string(number), number % 2 ? 0.01 : 99999.99);
    }
    company.supplier(1, "O'BRIEN, \"QUOTES\" & CO").invoice("P1", 0.01);
    // Sales account 29 (the contras) given a category the table has no row for.
    std::string table = ws.folder.read("SDBSUMM.TAB");
    const std::size_t last = table.rfind("\"ZB\"");
    ASSERT_NE(last, std::string::npos);
    table.replace(last, 4, "\"QQ\"");
    ws.folder.write("SDBSUMM.TAB", table);
    NominalAccount contras = testing::nominal_account(ws, "SDBSUMM", 29);
    contras.balance_brought_forward = contras.current_balance = 5;
    company.nominal_account("SDBSUMM", 29, contras);
    company.start('S');

    const Journal journal = build_journal(read_company_books(ws.drives), "1987-03-15");
    ASSERT_EQ(journal.warnings.size(), 1u);
    EXPECT_EQ(journal.warnings[0], "SDBSUMM account 29 CONTRAS TO PURCHASE LEDGER: its category \"QQ\" in SDBSUMM.TAB "
                                   "is not one the journal places under a root; it stands under equity:not placed");
    ws.folder.write("books.journal", journal.text);
    const std::string path = testing::shell_quote(ws.folder.file("books.journal"));
    const testing::CommandResult check = testing::run_command("hledger -f " + path + " check --strict ordereddates 2>&1");
    EXPECT_EQ(check.status, 0) << check.out;
    const testing::CommandResult strict =
        testing::run_command("ledger -f " + path + " balance --strict --pedantic >/dev/null 2>&1");
    EXPECT_EQ(strict.status, 0);

    std::map<std::string, std::string> balances;
    for (const CsvRecord& row : parse_csv(testing::run_command("hledger -f " + path + " balance --flat -N -O csv").out))
        balances[row.fields.at(0)] = row.fields.at(1);
    const std::string debtors = "assets:CURRENT ASSETS:DEBTORS CONTROL:";
    for (const auto& [name, amount] :
         {std::pair{"O'BRIEN, \"QUOTES\" & CO", "\u00A30.01"}, {"SMITH; JONES (2)", "\u00A399999.99"},
          {"SMITH, JONES (3)", "\u00A30.01"}, {"A-B TRADING #1", "\u00A399999.99"}, {"SMITH LTD (5)", "\u00A30.01"},
          {"SMITH LTD (6)", "\u00A399999.99"}, {"=SUM(A1-A9)", "\u00A30.01"}, {"1/2 PRICE LTD", "\u00A399999.99"},
          {"aBC LTD", "\u00A30.01"}, {"CAF\u00C9 ROYAL \u00A3", "\u00A399999.99"}}) {
        EXPECT_EQ(balances[debtors + name], amount) << name << "\n" << journal.text;
    }
    EXPECT_EQ(balances["equity:not placed:CONTRAS TO PURCHASE LEDGER"], "\u00A35.00");

    // Beancount: every account valid once ledger2beancount has capitalised
    // it, each one apart (SMITH; JONES and SMITH, JONES are both
    // SMITH--JONES there but for their numbers), each to the same balance.
    const std::string beancount = ws.folder.file("books.beancount");
    const testing::CommandResult converted =
        testing::run_command("ledger2beancount " + path + " >" + testing::shell_quote(beancount) + " 2>/dev/null");
    ASSERT_EQ(converted.status, 0);
    const testing::CommandResult bean = testing::run_command("bean-check " + testing::shell_quote(beancount) + " 2>&1");
    EXPECT_EQ(bean.status, 0) << bean.out;
    const testing::CommandResult query =
        testing::run_command("bean-query -f csv " + testing::shell_quote(beancount) +
                             " 'SELECT account, sum(number) AS total GROUP BY account' 2>&1");
    std::map<std::string, std::string> bean_balances;
    for (const CsvRecord& row : parse_csv(query.out)) bean_balances[trimmed(row.fields.at(0))] = trimmed(row.fields.back());
    int compared = 0;
    for (const auto& [account, amount] : balances) {
        if (amount == "0" || account == "account") continue;
        std::string pounds = amount;
        pounds.erase(pounds.find("\u00A3"), std::string("\u00A3").size());
        EXPECT_EQ(bean_balances[beancount_form(account)], pounds) << account;
        ++compared;
    }
    EXPECT_GE(compared, 13);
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
    EXPECT_EQ(b["assets:CURRENT ASSETS:DEBTORS CONTROL:ACME BUILDERS"], "\u00A3-5.00") << journal.text;   // 115 + 50 - 140 - 30
    EXPECT_EQ(b["assets:CURRENT ASSETS:BANK A/C 1:sales daybook"], "\u00A3140.00");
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
    EXPECT_EQ(b["assets:CURRENT ASSETS:DEBTORS CONTROL:ACME BUILDERS"], "\u00A3-5.00") << journal.text;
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
