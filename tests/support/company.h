// A company for the program tests, built in a workstation's folder by the
// suite's own code: its files as data set-up creates them, the shipped
// posting tables and document layouts beside them, the configuration
// characters changed in STATUS as the configuration program would change
// them, and the common area filled from it all as start-up fills it.
// Accounts, transactions, stock items and nominal accounts are put straight
// into the files; the readers below decode what the programs then wrote.
//
//     Company company(ws, 200, 200);
//     company.customer(1, "ACME LTD").credit_limit(500).invoice("INV001", 115);
//     company.settings("2=B 30=Y").start('S');
//     ws.run("LDG13");
//     EXPECT_EQ(account_balance(ws, 'S', 1).current_month, 115);
#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "setup/company_files.h"
#include "store/account_records.h"
#include "store/entries_file.h"
#include "store/nominal_records.h"
#include "store/record_bytes.h"
#include "store/stock_records.h"
#include "store/transaction_records.h"
#include "store/vat_record.h"
#include "tests/support/workstation.h"

namespace daybook::testing {

// The files of a ledger: 'S' customers, 'P' suppliers.
struct LedgerFiles {
    std::string names, balances, extensions, transactions;
};
LedgerFiles ledger_files(char ledger);

// One account of a ledger. Every call writes its record at once, so a
// chain of calls leaves the files as the last call says.
class Account {
public:
    Account(Workstation& ws, char ledger, int number) : ws_(ws), ledger_(ledger), number_(number) {}

    // Makes the account live: the name with a sample address (1 MARKET
    // PLACE, AB1 2CD, 0123 456789), a free balance record dated 01.03.87,
    // and the ledger's highest account number raised to it when below.
    Account& live(std::string_view name);
    Account& address(std::string_view line_1, std::string_view line_2 = "", std::string_view line_3 = "");
    Account& post_code(std::string_view post_code);
    Account& telephone(std::string_view telephone);
    // The whole balance record, links included, as given.
    Account& balance(const AccountBalance& balance);
    Account& credit_limit(double limit);
    Account& category(char category);
    Account& extension(const AccountExtension& extension);
    // Appends the transaction to the account's chain by the posting
    // programs' own chain code (the running balance kept on a balance
    // forward ledger); the balance record changes in its links only.
    Account& transaction(const LedgerTransaction& transaction);
    // An invoice or credit note of `amount` (positive, as typed) appended
    // with the sign the ledger stores it with, and added to the current
    // month's amount and, on an open item ledger, the account balance.
    Account& invoice(std::string_view reference, double amount, float date = 870301);
    Account& credit_note(std::string_view reference, double amount, float date = 870301);

    int number() const { return number_; }

private:
    Account& posted(char type, std::string_view reference, double amount, float date);
    void change_name(const std::function<void(AccountName&)>& change);
    void change_balance(const std::function<void(AccountBalance&)>& change);

    Workstation& ws_;
    char ledger_;
    int number_;
};

class Company {
public:
    // Creates the company "TEST TRADING CO" on drive C with room for the
    // given numbers of accounts, by data set-up's own code, with the test
    // installation's configuration line (tests/support/workstation.h).
    explicit Company(Workstation& ws, int sales_accounts = 40, int purchase_accounts = 40);
    Company(Workstation& ws, const NewCompany& company);

    // Configuration characters changed in STATUS, each "N=X" with N from 1
    // to 50 ("2=B 30=Y"); anything else is std::invalid_argument. They
    // last until changed again and take effect at the next start().
    Company& settings(std::string_view changes);
    // Installation settings changed as daybook-config changes them
    // ("prompt-payment-vat=full acquisition-codes=4"); one it refuses is
    // std::invalid_argument.
    Company& installation_settings(std::string_view changes);
    // The common area as start-up leaves it for the ledger ('S' or 'P') on
    // the run date (DDMMYY), everything derived from STATUS by start-up's
    // own code.
    Company& start(char ledger = 'S', std::string_view run_date = "150387");

    // A live account (Account::live); the handle writes the rest.
    Account customer(int number, std::string_view name) { return account('S', number).live(name); }
    Account supplier(int number, std::string_view name) { return account('P', number).live(name); }
    Account account(char ledger, int number, std::string_view name) { return account(ledger, number).live(name); }
    // The handle of an account as the files have it, live or free.
    Account account(char ledger, int number) { return Account(ws_, ledger, number); }

    Company& highest_account(char ledger, int highest);
    Company& discount_table(const DiscountTable& table);
    // The item a stock code ("S1") names, by the stock programs' own look-up
    // in the categories set up; every other field of the item stays as set up.
    Company& stock_item(std::string_view stock_code, std::string_view description, double selling_price,
                        double qty_in_stock, char vat_code = '1');
    // A nominal account record of a nominal file (SDBSUMM, PDBSUMM, NOMINAL).
    Company& nominal_account(std::string_view file, int account, const NominalAccount& record);

private:
    Workstation& ws_;
};

// --- records as written, decoded --------------------------------------------

// Record `record` of a company file as stored, at the file's record length.
Record raw_record(const Workstation& ws, std::string_view file, long record);
long record_count(const Workstation& ws, std::string_view file);
// Every file of the company folder, by name, as bytes: compared before and
// after a run to show that it changed nothing.
std::map<std::string, std::string> folder_bytes(const Workstation& ws);
void write_raw_record(Workstation& ws, std::string_view file, long record, const Record& bytes);
template <typename Layout>
Layout read_record(const Workstation& ws, std::string_view file, long record) {
    return Layout::decode(raw_record(ws, file, record));
}

AccountName account_name(const Workstation& ws, char ledger, int account);
AccountBalance account_balance(const Workstation& ws, char ledger, int account);
AccountExtension account_extension(const Workstation& ws, char ledger, int account);
LedgerControl ledger_header(const Workstation& ws, char ledger);
LedgerTransaction transaction(const Workstation& ws, char ledger, long record);
Ptran2Record ptran2(const Workstation& ws, long record);
NominalAccount nominal_account(const Workstation& ws, std::string_view file, int account);
NominalControl nominal_control(const Workstation& ws, std::string_view file);
NominalPosting nominal_posting(const Workstation& ws, std::string_view file, long record);
VatRecord vat_record(const Workstation& ws);
// The ledger's entries file read whole; empty when the company has none.
EntriesLog entries_log(const Workstation& ws, char ledger);
StockItem stock_item(const Workstation& ws, std::string_view stock_code);

}  // namespace daybook::testing
