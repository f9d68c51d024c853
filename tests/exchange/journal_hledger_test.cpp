// The demonstration company exported as a journal and read by the real
// hledger, ledger and (through ledger2beancount) Beancount: the journal
// passes their checks, the debtors and creditors come to the control
// accounts and to the aged report's figures, the nominal accounts to the
// trial balance, to the penny; the income statement is the income and
// expense accounts and the balance sheet balances.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <sstream>

#include "core/money.h"
#include "exchange/company_books.h"
#include "exchange/csv.h"
#include "exchange/exchange_text.h"
#include "exchange/journal.h"
#include "platform/drives.h"
#include "setup/common_area_fill.h"
#include "store/account_records.h"
#include "store/entries_file.h"
#include "store/nominal_records.h"
#include "store/posting_table.h"
#include "store/transaction_records.h"
#include "tests/exchange/exchange_fixture.h"

namespace daybook {
namespace {

long long pence(double amount) { return std::llround(round_money(amount) * 100.0); }

// "£1,035.00", "£-2300.00", "0" as hledger prints them, in pence.
long long hledger_pence(std::string text) {
    std::string digits;
    bool negative = false;
    for (char c : text) {
        if (c == '-') negative = true;
        if ((c >= '0' && c <= '9') || c == '.') digits += c;
    }
    if (digits.empty()) return 0;
    const std::size_t point = digits.find('.');
    long long whole = std::stoll(digits.substr(0, point));
    long long cents = point == std::string::npos ? 0 : std::stoll((digits.substr(point + 1) + "00").substr(0, 2));
    return (negative ? -1 : 1) * (whole * 100 + cents);
}

// Every account's balance as hledger reports it, `mode` "--flat" (each
// account's own postings) or "--tree" (with its sub-accounts').
std::map<std::string, long long> hledger_balances(const std::string& journal, const std::string& mode) {
    const testing::CommandResult run = testing::run_command("hledger -f " + testing::shell_quote(journal) +
                                                            " balance " + mode + " --empty -N -O csv");
    EXPECT_EQ(run.status, 0) << run.out;
    std::map<std::string, long long> balances;
    const std::vector<CsvRecord> rows = parse_csv(run.out);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].fields.size() >= 2) balances[rows[i].fields[0]] = hledger_pence(rows[i].fields[1]);
    }
    return balances;
}

long long total_under(const std::map<std::string, long long>& balances, const std::string& parent) {
    long long total = 0;
    for (const auto& [account, amount] : balances) {
        if (account.starts_with(parent + ":")) total += amount;
    }
    return total;
}

// The aged report's figures, computed from the balance file as the report
// computes them: current = rounded current month + rounded unallocated
// cash; balance = the rounded sum of current and the three older amounts.
struct AgedFigures {
    std::map<std::string, long long> by_name;
    std::map<int, std::string> name_of;
    long long total = 0;
};

AgedFigures aged_report_figures(const std::string& folder, const char* names_file, const char* balances_file,
                                const char* transactions_file) {
    const std::vector<Record> names = testing::file_records(folder + "/" + names_file, kAccountRecordLength);
    const std::vector<Record> balances = testing::file_records(folder + "/" + balances_file, kAccountRecordLength);
    const LedgerControl header =
        LedgerControl::decode(testing::file_records(folder + "/" + transactions_file, kTransactionRecordLength).at(0));
    AgedFigures figures;
    for (int n = 1; n <= header.highest_account; ++n) {
        const AccountName name = AccountName::decode(names.at(static_cast<std::size_t>(n - 1)));
        if (is_free_account(name)) continue;
        const AccountBalance b = AccountBalance::decode(balances.at(static_cast<std::size_t>(n - 1)));
        const double current = round_money(b.current_month) + round_money(b.unallocated_cash);
        const long long balance = pence(current + round_money(b.one_month) + round_money(b.two_months) +
                                        round_money(b.three_months_plus));
        std::string trimmed = name.account_name;
        while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
        figures.by_name[trimmed] = balance;
        figures.name_of[n] = trimmed;
        figures.total += balance;
    }
    return figures;
}

// The trial balance as nominal print computes it: each balance beyond
// 0.009 either way, the totals rounded after each addition.
struct TrialBalance {
    std::map<std::string, long long> by_name;   // in use, or with a balance
    double debit = 0, credit = 0;
};

TrialBalance trial_balance(const std::string& folder, const char* file) {
    TrialBalance trial;
    for (const Record& record : testing::file_records(folder + "/" + file, kNominalAccountRecordLength)) {
        const NominalAccount account = NominalAccount::decode(record);
        const double b = account.current_balance;
        if (b > 0.009) trial.debit = round_money(trial.debit + b);
        if (b < -0.009) trial.credit = round_money(trial.credit - b);
        std::string name = account.name;
        while (!name.empty() && name.back() == ' ') name.pop_back();
        if (!name.starts_with("UNUSED") || pence(b) != 0) trial.by_name[name] = pence(b);
    }
    return trial;
}

// The aged report itself, printed by the real program for every category
// with no minimum: each account line's balance and the totals line's, in
// pence, signed as stored (the sales ledger marks a credit "-", the
// purchase ledger a debit).
struct PrintedAgedReport {
    std::map<int, long long> by_account;
    std::optional<long long> total;
};

long long printed_amount(const std::string& line, std::size_t column, bool sales) {
    const std::string field = line.substr(column - 1, 11);
    const long long pence = hledger_pence(field.substr(0, 10));
    const bool marked = field[10] == '-';
    return sales ? (marked ? -pence : pence) : (marked ? pence : -pence);
}

PrintedAgedReport real_aged_report(const std::string& folder, char ledger) {
    testing::TempFolder out;
    testing::run_command("cd " + testing::shell_quote(folder) + " && printf '\\r\\r\\r\\r E\\r' | DAYBOOK_PRINTER=" +
                         testing::shell_quote(out.file("aged.txt")) + " " +
                         testing::shell_quote(std::string(DAYBOOK_BIN_DIR) + "/daybook-run") +
                         " --date 221226 --ledger " + std::string(1, ledger) + " aged_report >/dev/null 2>&1");
    PrintedAgedReport report;
    std::istringstream lines(out.read("aged.txt"));
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() < 36) continue;
        if (line.substr(13, 11) == "T O T A L S") {
            report.total = printed_amount(line, 26, ledger == 'S');
        } else if (line.substr(0, 4).find_first_not_of(' ') != std::string::npos &&
                   line.substr(0, 4).find_first_not_of(" 0123456789") == std::string::npos) {
            report.by_account[std::stoi(line.substr(0, 4))] = printed_amount(line, 26, ledger == 'S');
        }
    }
    return report;
}

// The trial balance printed by the real nominal print, on a copy of the
// company whose system kind (configuration character 3) is not stand-alone,
// so that the report menu offers it: each account's balance by name
// (debits positive) and the grand totals, in pence.
struct PrintedTrialBalance {
    std::map<std::string, long long> by_name;
    std::optional<long long> debit, credit;
};

PrintedTrialBalance real_trial_balance(const std::string& folder, char ledger) {
    testing::TempFolder copy;
    const std::string books = copy.file("books");
    std::filesystem::copy(folder, books);
    testing::run_command("cd " + testing::shell_quote(books) + " && sed -i 's/^\\(..\\)./\\1I/' STATUS");
    testing::run_command("cd " + testing::shell_quote(books) + " && printf '2\\rE\\rE\\r' | DAYBOOK_PRINTER=" +
                         testing::shell_quote(copy.file("trial.txt")) + " " +
                         testing::shell_quote(std::string(DAYBOOK_BIN_DIR) + "/daybook-run") +
                         " --date 221226 --ledger " + std::string(1, ledger) + " nominal_print >/dev/null 2>&1");
    PrintedTrialBalance trial;
    std::istringstream lines(copy.read("trial.txt"));
    std::string line;
    const auto amount = [&](std::size_t column) { return line.size() >= column ? hledger_pence(line.substr(column - 1, 10)) : 0; };
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        line.resize(std::max<std::size_t>(line.size(), 80), ' ');
        if (line.starts_with("GRAND TOTAL")) {
            trial.debit = amount(41);
            trial.credit = amount(61);
        } else if (line.starts_with(" [")) {
            std::string name = line.substr(7, 30);
            while (!name.empty() && name.back() == ' ') name.pop_back();
            trial.by_name[name] = amount(41) - amount(61);
        }
    }
    return trial;
}

long long control_balance(const std::string& folder, const char* summary, const char* table, std::string_view code) {
    const std::vector<Record> accounts = testing::file_records(folder + "/" + summary, kNominalAccountRecordLength);
    const PostingTable posting = PostingTable::load(folder + "/" + table, static_cast<int>(accounts.size()));
    const int control = posting.find_category(code).lowest;
    return pence(NominalAccount::decode(accounts.at(static_cast<std::size_t>(control - 1))).current_balance);
}

// The journal's accounts of the demonstration company: its customers and
// suppliers under the two control accounts, and each nominal account it
// uses where the posting tables' groups place it.
constexpr std::string_view kDebtorsControl = "assets:CURRENT ASSETS:DEBTORS CONTROL";
constexpr std::string_view kCreditorsControl = "liabilities:CURRENT LIABILITIES:CREDITORS CONTROL";

struct NominalPlace {
    const char* summary;
    const char* name;      // as stored, without its trailing blanks
    const char* account;   // in the journal
};
constexpr NominalPlace kDemoNominal[] = {
    {"SDBSUMM", "SALES 1", "income:INCOME:SALES 1"},
    {"SDBSUMM", "SUNDRY INCOME 1", "income:INCOME:SUNDRY INCOME 1"},
    {"SDBSUMM", "DEBTORS CONTROL", "assets:CURRENT ASSETS:DEBTORS CONTROL"},
    {"SDBSUMM", "V.A.T.", "assets:CURRENT ASSETS:V.A.T.:sales daybook"},
    {"SDBSUMM", "BANK A/C 1", "assets:CURRENT ASSETS:BANK A/C 1:sales daybook"},
    {"PDBSUMM", "DISCOUNTS RECEIVED", "income:INCOME:DISCOUNTS RECEIVED"},
    {"PDBSUMM", "PURCHASES 1", "expenses:DIRECT COSTS:PURCHASES 1"},
    {"PDBSUMM", "CREDITORS CONTROL", "liabilities:CURRENT LIABILITIES:CREDITORS CONTROL"},
    {"PDBSUMM", "V.A.T.", "assets:CURRENT ASSETS:V.A.T.:purchase daybook"},
    {"PDBSUMM", "BANK A/C 1", "assets:CURRENT ASSETS:BANK A/C 1:purchase daybook"},
};

// Every account's balance as hledger reports it: of its own postings
// (flat), and with its sub-accounts' (tree).
struct HledgerBalances {
    std::map<std::string, long long> own, total;
};

HledgerBalances hledger_balances(const std::string& journal) {
    return {hledger_balances(journal, "--flat"), hledger_balances(journal, "--tree")};
}

// The rows of an hledger report in CSV: the first field and the amount of the last.
std::map<std::string, long long> report_rows(const std::string& command) {
    const testing::CommandResult run = testing::run_command(command);
    EXPECT_EQ(run.status, 0) << command << "\n" << run.out;
    std::map<std::string, long long> rows;
    for (const CsvRecord& row : parse_csv(run.out)) {
        // Amounts only: a title or heading row names the report's dates.
        const std::string& last = row.fields.back();
        const bool amount = last == "0" || last.find("\u00A3") != std::string::npos;
        if (row.fields.size() >= 2 && amount) rows[row.fields[0]] = hledger_pence(last);
    }
    return rows;
}

long long sum_of(const std::map<std::string, long long>& rows, std::string_view prefix) {
    long long total = 0;
    for (const auto& [name, amount] : rows) {
        if (name.starts_with(prefix)) total += amount;
    }
    return total;
}

// Each customer and supplier comes to the aged report, printed by the real
// program, and the ledgers together to their control accounts, the
// control account's own postings and its customers' or suppliers' making
// its balance: the debtors and creditors count once.
void expect_ledgers_come_to_the_aged_report(const std::string& demo, const HledgerBalances& balances) {
    const AgedFigures debtors = aged_report_figures(demo, "CUSTNA", "CUSTCTRL", "STRAN");
    const AgedFigures creditors = aged_report_figures(demo, "SUPPNA", "SUPPCTRL", "PTRAN");
    ASSERT_EQ(debtors.by_name.size(), 4u);
    ASSERT_EQ(creditors.by_name.size(), 3u);
    EXPECT_GT(debtors.total, 0);
    EXPECT_LT(creditors.total, 0);
    const long long debtors_control = control_balance(demo, "SDBSUMM", "SDBSUMM.TAB", "FA");
    const long long creditors_control = control_balance(demo, "PDBSUMM", "PDBSUMM.TAB", "GA");

    for (const auto& [ledger, figures, control, balance] :
         {std::tuple{'S', &debtors, kDebtorsControl, debtors_control},
          std::tuple{'P', &creditors, kCreditorsControl, creditors_control}}) {
        const std::string parent = std::string(control) + ":";
        const PrintedAgedReport printed = real_aged_report(demo, ledger);
        ASSERT_TRUE(printed.total.has_value()) << ledger;
        EXPECT_EQ(*printed.total, figures->total) << ledger;
        for (const auto& [number, amount] : printed.by_account) {
            const std::string name = figures->name_of.at(number);
            EXPECT_EQ(balances.own.count(parent + name) ? balances.own.at(parent + name) : 0, amount) << name;
        }
        long long nonzero = 0, sum = 0;
        for (const auto& [name, amount] : figures->by_name) {
            nonzero += amount != 0;
            EXPECT_EQ(balances.own.count(parent + name) ? balances.own.at(parent + name) : 0, amount) << name;
            sum += amount;
        }
        EXPECT_EQ(static_cast<long long>(printed.by_account.size()), nonzero) << "the report leaves out only zero balances";
        EXPECT_EQ(sum, figures->total);
        EXPECT_EQ(total_under(balances.own, std::string(control)), figures->total) << ledger;
        EXPECT_EQ(balances.total.at(std::string(control)), balance) << ledger;
        EXPECT_EQ(figures->total, balance) << "the ledger agrees with its control account";
        EXPECT_EQ(balances.own.count(std::string(control)) ? balances.own.at(std::string(control)) : 0, 0)
            << "what the control account holds beyond its ledger's accounts";
    }
}

// Every nominal account is its trial balance figure, printed by the real
// nominal print, and the debit and credit totals are its grand totals.
void expect_nominal_accounts_come_to_the_trial_balance(const std::string& demo, const HledgerBalances& balances) {
    for (const char* summary : {"SDBSUMM", "PDBSUMM"}) {
        const TrialBalance trial = trial_balance(demo, summary);
        const PrintedTrialBalance printed = real_trial_balance(demo, summary == std::string("SDBSUMM") ? 'S' : 'P');
        ASSERT_TRUE(printed.debit.has_value()) << summary;
        long long debit = 0, credit = 0;
        std::set<std::string> placed;
        for (const NominalPlace& place : kDemoNominal) {
            if (place.summary != std::string(summary)) continue;
            placed.insert(place.name);
            ASSERT_TRUE(balances.total.count(place.account)) << place.account;
            const long long amount = balances.total.at(place.account);
            EXPECT_EQ(amount, trial.by_name.at(place.name)) << place.account;
            EXPECT_EQ(printed.by_name.count(place.name) ? printed.by_name.at(place.name) : 0, amount) << place.account;
            (amount > 0 ? debit : credit) += amount;
        }
        for (const auto& [name, amount] : trial.by_name) {
            if (amount != 0) {
                EXPECT_TRUE(placed.count(name)) << summary << " " << name << " is in the journal";
            }
        }
        EXPECT_EQ(debit, pence(trial.debit)) << summary;
        EXPECT_EQ(-credit, pence(trial.credit)) << summary;
        EXPECT_EQ(*printed.debit, debit) << summary;
        EXPECT_EQ(*printed.credit, -credit) << summary;
        EXPECT_GT(debit, 0) << summary;
    }
    // Nothing outside the accounts named: every posting found its place.
    for (const auto& [account, amount] : balances.own) {
        const bool ledger = account.starts_with(std::string(kDebtorsControl) + ":") ||
                            account.starts_with(std::string(kCreditorsControl) + ":");
        const bool nominal = std::any_of(std::begin(kDemoNominal), std::end(kDemoNominal),
                                         [&](const NominalPlace& p) { return p.account == account; });
        EXPECT_TRUE(ledger || nominal) << account;
    }
}

// hledger's income statement is the nominal analysis accounts of income
// and expenses; its balance sheet balances once the year's profit is in.
void expect_income_statement_and_balance_sheet(const std::string& demo, const std::string& journal) {
    const std::string hledger = "hledger -f " + testing::shell_quote(journal);
    const std::map<std::string, long long> statement = report_rows(hledger + " incomestatement --flat -O csv");
    long long income = 0, expenses = 0;
    for (const NominalPlace& place : kDemoNominal) {
        const long long figure = trial_balance(demo, place.summary).by_name.at(place.name);
        const std::string account = place.account;
        if (account.starts_with("income:")) {
            EXPECT_EQ(statement.at(account), -figure) << account << ": revenue shows as a positive figure";
            income -= figure;
        } else if (account.starts_with("expenses:")) {
            EXPECT_EQ(statement.at(account), figure) << account;
            expenses += figure;
        } else {
            EXPECT_EQ(statement.count(account), 0u) << account;
        }
    }
    EXPECT_GT(income, 0);
    EXPECT_GT(expenses, 0);
    EXPECT_EQ(statement.at("Net:"), income - expenses);
    EXPECT_EQ(sum_of(statement, "income:"), income);
    EXPECT_EQ(sum_of(statement, "expenses:"), expenses);

    // Assets less liabilities less equity is the profit of the income statement.
    const std::map<std::string, long long> sheet = report_rows(hledger + " balancesheetequity --flat -O csv");
    EXPECT_EQ(sheet.at("Net:"), income - expenses);
    const long long assets = sum_of(sheet, "assets:"), liabilities = sum_of(sheet, "liabilities:"),
                    equity = sum_of(sheet, "equity:");
    EXPECT_EQ(assets - liabilities - equity, income - expenses);
    EXPECT_EQ(sum_of(report_rows(hledger + " balancesheet --flat -O csv"), "liabilities:"), liabilities);
}

// ledger reads it strictly, every account declared, to the same balances.
void expect_ledger_agrees(const std::string& journal, const HledgerBalances& balances) {
    const testing::CommandResult run =
        testing::run_command("ledger -f " + testing::shell_quote(journal) +
                             " balance --strict --pedantic --flat --empty --no-total"
                             " --balance-format '%(account)|%(display_total)\\n' 2>&1");
    EXPECT_EQ(run.status, 0) << run.out;
    std::istringstream lines(run.out);
    std::string line;
    int accounts = 0;
    while (std::getline(lines, line)) {
        const std::size_t bar = line.rfind('|');
        ASSERT_NE(bar, std::string::npos) << line;
        const std::string account = line.substr(0, bar);
        ASSERT_TRUE(balances.total.count(account)) << account;
        EXPECT_EQ(hledger_pence(line.substr(bar + 1)), balances.total.at(account)) << account;
        ++accounts;
    }
    EXPECT_GT(accounts, 10);
}

// ledger2beancount turns it into Beancount, which bean-check passes, with
// the same debtors and creditors account by account.
void expect_beancount_agrees(const std::string& journal, testing::TempFolder& folder,
                             const HledgerBalances& balances) {
    const std::string beancount = folder.file("books.beancount");
    const testing::CommandResult converted = testing::run_command(
        "ledger2beancount " + testing::shell_quote(journal) + " >" + testing::shell_quote(beancount) + " 2>&1");
    ASSERT_EQ(converted.status, 0) << converted.out;
    const testing::CommandResult check = testing::run_command("bean-check " + testing::shell_quote(beancount) + " 2>&1");
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_EQ(check.out, "");

    const testing::CommandResult query = testing::run_command(
        "bean-query -f csv " + testing::shell_quote(beancount) +
        " 'SELECT account, sum(number) AS total GROUP BY account ORDER BY account' 2>&1");
    ASSERT_EQ(query.status, 0) << query.out;
    std::map<std::string, long long> bean;
    for (const CsvRecord& row : parse_csv(query.out)) {
        if (row.fields.size() == 2 && row.fields[0] != "account") bean[trimmed(row.fields[0])] = hledger_pence(row.fields[1]);
    }
    int compared = 0;
    for (const auto& [account, amount] : balances.own) {
        if (!account.starts_with(kDebtorsControl) && !account.starts_with(kCreditorsControl)) continue;
        const std::string name = beancount_form(account);
        EXPECT_EQ(bean.count(name) ? bean.at(name) : 0, amount) << account << " as " << name;
        ++compared;
    }
    EXPECT_EQ(compared, 9) << "the two control accounts, four customers and three suppliers";
    EXPECT_EQ(sum_of(bean, beancount_form(kDebtorsControl)), balances.total.at(std::string(kDebtorsControl)));
    EXPECT_EQ(sum_of(bean, beancount_form(kCreditorsControl)), balances.total.at(std::string(kCreditorsControl)));
}

// The company's journal passes hledger's checks, and its debtors,
// creditors and nominal accounts come to the suite's own figures in
// hledger, ledger and Beancount alike.
void expect_journal_adds_up(const std::string& demo, testing::TempFolder& folder) {
    std::string err;
    const testing::CommandResult exported = testing::run_tool("daybook-export", {"journal", demo}, &err);
    ASSERT_EQ(exported.status, 0) << err;
    EXPECT_EQ(err, "") << "sound books export without warnings";
    folder.write("books.journal", exported.out);
    const std::string journal = folder.file("books.journal");

    // Parsed, every transaction balanced, and in strict mode every account
    // and the commodity declared, the dates in order.
    const testing::CommandResult check = testing::run_command("hledger -f " + testing::shell_quote(journal) +
                                                              " check --strict ordereddates 2>&1");
    EXPECT_EQ(check.status, 0) << check.out;

    const HledgerBalances balances = hledger_balances(journal);
    expect_ledgers_come_to_the_aged_report(demo, balances);
    expect_nominal_accounts_come_to_the_trial_balance(demo, balances);
    expect_income_statement_and_balance_sheet(demo, journal);
    expect_ledger_agrees(journal, balances);
    expect_beancount_agrees(journal, folder, balances);
    EXPECT_EQ(balances.own.count(std::string(kNominalDifference)), 0u);
}

// After its ledger entry, stock, invoicing, cash book, statements and
// validation runs.
TEST(JournalHledgerTest, TheDemonstrationCompanyAddsUpInHledger) {
    testing::TempFolder folder;
    const std::string demo = folder.file("demo");
    testing::make_demo_company(demo);
    expect_journal_adds_up(demo, folder);
}

// Month-end on both ledgers: settled items gone, part-paid ones brought
// forward with what is left of them.
TEST(JournalHledgerTest, TheDemonstrationCompanyAfterMonthEndAddsUpInHledger) {
    testing::TempFolder folder;
    const std::string demo = folder.file("demo");
    testing::make_demo_company(demo);
    const auto items = [&](const char* file) { return testing::file_records(demo + "/" + file, kTransactionRecordLength); };
    const LedgerControl before = LedgerControl::decode(items("STRAN").at(0));
    for (const char* ledger : {"S", "P"}) {
        testing::run_command("cd " + testing::shell_quote(demo) + " && printf 'Y\\r\\rY\\r\\rE\\r' | " +
                             testing::shell_quote(std::string(DAYBOOK_BIN_DIR) + "/daybook-run") +
                             " --date 221226 --ledger " + ledger + " month_end >/dev/null 2>&1");
    }
    const LedgerControl after = LedgerControl::decode(items("STRAN").at(0));
    ASSERT_LT(after.last_record_used, before.last_record_used) << "month-end dropped the settled items";
    expect_journal_adds_up(demo, folder);
}

// A receipt dated days after the invoices it pays, then a month-end on
// both ledgers: the journal still carries the receipt whole at its own
// date, through the bank account, and every figure still comes to the
// suite's reports.
TEST(JournalHledgerTest, AfterAMonthEndAReceiptIsCarriedAtItsOwnDateThroughTheBank) {
    testing::TempFolder folder;
    const std::string demo = folder.file("demo");
    testing::make_demo_company(demo);
    const EntriesLog before = EntriesLog::parse("SENTRIES", testing::read_file(demo + "/SENTRIES"));
    ASSERT_FALSE(before.entries().empty());
    const long invoiced = static_cast<long>(before.entries().front().head.date);   // YYMMDD
    const long day = invoiced % 100;
    const long paid = invoiced - day + (day <= 25 ? day + 3 : day - 3);
    char typed[32];
    std::snprintf(typed, sizeof typed, "%02d%02d%02d", static_cast<int>(paid % 100), static_cast<int>(paid / 100 % 100),
                  static_cast<int>(paid / 10000 % 100));
    // Castle Hotels pays 1,000.00 of its invoice: the printer warning, bank
    // 1, the receipt allocated with "*", the end of the run.
    testing::run_command("cd " + testing::shell_quote(demo) + " && printf '\\rB\\r1\\r\\r" + typed +
                         "\\rLATE1\\r3\\r1000.00\\r\\r\\r*\\rE\\rE\\rE\\r' | " +
                         testing::shell_quote(std::string(DAYBOOK_BIN_DIR) + "/daybook-run") + " --date " + typed +
                         " --ledger S cash_book >/dev/null 2>&1");
    const EntriesLog after_receipt = EntriesLog::parse("SENTRIES", testing::read_file(demo + "/SENTRIES"));
    ASSERT_EQ(after_receipt.entries().size(), before.entries().size() + 1) << "the receipt was posted";
    for (const char* ledger : {"S", "P"}) {
        testing::run_command("cd " + testing::shell_quote(demo) + " && printf 'Y\\r\\rY\\r\\rE\\r' | " +
                             testing::shell_quote(std::string(DAYBOOK_BIN_DIR) + "/daybook-run") + " --date " + typed +
                             " --ledger " + ledger + " month_end >/dev/null 2>&1");
    }
    expect_journal_adds_up(demo, folder);

    const std::string journal = folder.read("books.journal");
    const std::string iso = iso_date(static_cast<float>(paid));
    const std::size_t at = journal.find(iso + " (LATE1) Receipt CASTLE HOTELS PLC");
    ASSERT_NE(at, std::string::npos) << journal;
    const std::string receipt = journal.substr(at, journal.find("\n\n", at) - at);
    EXPECT_NE(receipt.find("assets:CURRENT ASSETS:DEBTORS CONTROL:CASTLE HOTELS PLC"), std::string::npos) << receipt;
    EXPECT_NE(receipt.find("-\u00A31000.00"), std::string::npos) << receipt;
    EXPECT_NE(receipt.find("assets:CURRENT ASSETS:BANK A/C 1:sales daybook"), std::string::npos) << receipt;
    EXPECT_EQ(journal.find("Allocated this month"), std::string::npos) << "every receipt is shown as itself";
}

}  // namespace
}  // namespace daybook
