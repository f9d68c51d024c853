// Checking the rows of an account import, then writing them all at once.
#include "exchange/account_import.h"

#include <set>

#include "accounts/account_details.h"
#include "accounts/discount_terms.h"
#include "core/money.h"
#include "core/text.h"
#include "exchange/exchange_text.h"
#include "setup/common_area_fill.h"
#include "store/file_access.h"
#include "store/ledger_books.h"
#include "store/update.h"

namespace daybook {

namespace {

// Imports accounts in two stages: each row is checked and the good ones are gathered in memory,
// then all of them are written in one update, and only if the report is still sound. One refused
// row therefore keeps the whole file out, while a duplicate name is merely noted and skipped. New
// accounts are numbered upwards in row order from the highest account read at the start. That
// figure is compared again under the header's lock before writing, since the checking is done
// without holding it.
constexpr std::string_view kRequired[] = {"name"};
constexpr std::size_t kTelephoneEntered = 15;   // the screen's field; the record holds 16

// The line number of the row is kept so that the closing notes can pair it with the account number
// given.
struct NewAccount {
    int line = 0;
    AccountDetails details;
};

// The form in which names are compared. Ledger names and imported names both go through it, so the
// blanks that fill a record's field do not make equal names differ.
std::string stored_name(std::string_view name) { return trimmed(std::string(name)); }

class AccountRows {
public:
    AccountRows(const LedgerBooks& books, const DiscountTerms& terms) : books_(books), terms_(terms) {}

    // Checking goes on after a refusal, so one run reports a row's several problems together;
    // details come back only if none was found.
    std::optional<AccountDetails> check(const ImportRow& row, ImportReport& report) {
        RowCheck check(row, report);
        AccountDetails d;
        d.name = check.text("name", AccountName::kAccountNameWidth);
        // The test of sound() comes first so that a name already refused by text() is not reported
        // as empty too.
        if (check.sound() && trimmed(d.name).empty()) check.refuse("name: empty (an account needs a name)");
        // Tested at full record width, as the ledger would hold it. An account stored under such a
        // name would be taken for a free one by later reads. The blank test avoids a second
        // message for an empty name.
        if (is_free_account(fixed_text(d.name, AccountName::kAccountNameWidth)) && !trimmed(d.name).empty())
            check.refuse("name: \"UNUSED\" marks a free account");
        for (std::size_t i = 0; i < 3; ++i)
            d.address[i] = check.text("address_" + std::to_string(i + 1), AccountName::kAddressLineWidth);
        // The tail of a long post code lives in the extension record, so the wider entry is
        // allowed only when that file is in use.
        const std::size_t post_code_width =
            AccountName::kPostCodeWidth + (books_.extension_in_use() ? AccountExtension::kPostCodeTailWidth : 0);
        d.post_code = check.text("post_code", post_code_width);
        d.telephone = check.text("telephone", kTelephoneEntered);

        const std::string limit = trimmed(row["credit_limit"]);
        // An empty cell leaves the limit at its default. Otherwise both ends are allowed: 0 and
        // the highest limit pass, a negative amount does not.
        if (!limit.empty()) {
            const AmountCheck amount = check_amount(spreadsheet_amount(limit));
            if (!amount.valid)
                check.refuse("credit_limit: \"" + limit + "\" is not an amount (digits, and two after a point)");
            else if (amount.value < 0 || amount.value > kHighestCreditLimit)
                check.refuse("credit_limit: " + limit + " is outside 0 to 10000000.00");
            else
                d.credit_limit = amount.value;
        }

        const std::string terms = check.text("terms", AccountBalance::kTermsCodeWidth);
        d.terms = terms_code_from_answer(terms);
        // Blank terms are allowed and skip the look-up; for other codes group 0 means that the
        // discount table does not have them.
        if (!is_blank_terms(d.terms) && terms_.group_of(d.terms) == 0)
            check.refuse("terms: \"" + trimmed(terms) + "\" is not a group of the discount table");
        d.category = check.text("category", AccountBalance::kCategoryWidth);

        d.telex = check.text("telex", AccountExtension::kTelexWidth);
        d.contact = check.text("contact", AccountExtension::kContactWidth);
        // Refused rather than dropped: write_new_accounts() writes the extension record only when
        // extension files are in use, so these values would be lost without a word.
        if (!books_.extension_in_use() && (!d.telex.empty() || !d.contact.empty()))
            check.refuse("telex and contact are kept only with extension files in use (configuration character 30)");
        if (!check.sound()) return std::nullopt;
        return d;
    }

private:
    const LedgerBooks& books_;
    const DiscountTerms& terms_;
};

// The new accounts' records, numbered from `first`, and the ledger's
// highest account raised to the last: the one place where an import
// writes, all of it one update, under the header's lock and each account's
// record locks, as account create writes them.
// False, with nothing written, when another program has created an
// account since the numbers were given out.
bool write_new_accounts(LedgerBooks& books, const std::vector<NewAccount>& accounts, int first, float run_date) {
    Update update(books.files());
    LedgerControl header = books.hold_header();
    // With first 41 the header must still say 40. If it says 41, number 41 is taken and writing
    // would overwrite that account. The lock is given back on this path as well.
    if (header.highest_account != first - 1) {
        books.release_header(header);
        return false;   // the update is dropped
    }
    int number = first;
    for (const NewAccount& account : accounts) {
        books.lock_name(number);
        books.lock_balance(number);
        // Made anew for each account, so that nothing of the previous one carries over into fields
        // the row left empty.
        AccountRecords records;
        records.balance = AccountBalance::free(run_date);
        put_details(account.details, books.sales(), records);
        books.write_account_name(number, records.name);
        books.write_account_balance(number, records.balance);
        if (books.extension_in_use()) books.write_account_extension(number, records.extension);
        books.unlock_name(number);
        books.unlock_balance(number);
        // Raised in the held copy of the header as the accounts are written: three accounts from
        // 41 leave it at 43. The header is given back before the commit.
        if (number > header.highest_account) header.highest_account = number;
        ++number;
    }
    books.release_header(header);
    update.commit();
    return true;
}

}  // namespace

ImportReport import_accounts(const Drives& drives, std::string_view csv_text, const AccountImportOptions& options) {
    ImportReport report;
    CommonArea common;
    // The common area is filled first, because the file access to the chosen ledger and the
    // discount terms are set up from it.
    take_status_line(common, read_installation_status(drives));
    select_ledger_files(common, drives, options.ledger);
    common.run_date_number = options.run_date_number;

    FileAccess files(drives);
    LedgerBooks books(files, common, kAccountProgramFiles);
    books.open_accounts();
    const DiscountTerms terms = load_discount_terms(files, common);
    const LedgerControl header = books.read_header();

    std::set<std::string> names;
    for (int n = 1; n <= header.highest_account; ++n) {
        const AccountName name = books.read_account_name(n);
        // Free accounts are left out, so their marker name does not count as a name in use.
        if (!is_free_account(name)) names.insert(stored_name(name.account_name));
    }

    const std::vector<ImportRow> rows = import_rows(csv_text, kRequired, report, options.encoding);
    AccountRows checker(books, terms);
    std::vector<NewAccount> accounts;
    for (const ImportRow& row : rows) {
        std::optional<AccountDetails> details = checker.check(row, report);
        if (!details) continue;
        // Brought to record width before trimming, so the comparison is with the name as it will
        // be stored.
        const std::string name = stored_name(fixed_text(details->name, AccountName::kAccountNameWidth));
        if (!options.duplicates && names.count(name)) {
            report.notes.push_back("line " + std::to_string(row.line) + ": " + exported_text(name) +
                                   " is in the ledger already; skipped");
            continue;
        }
        // Accepted names join those of the ledger, so without the duplicates option a second row
        // of the same name is skipped as well.
        names.insert(name);
        accounts.push_back({row.line, std::move(*details)});
    }
    const int first = header.highest_account + 1;
    // With capacity 100 and highest account 97 there is room for 3, numbered from 98. A highest
    // account above the capacity gives 0, not a negative room.
    const int room = std::max(0, header.capacity - header.highest_account);
    if (static_cast<int>(accounts.size()) > room) {
        report.problems.push_back({0, std::to_string(accounts.size()) + " new accounts, but the ledger has room for " +
                                          std::to_string(room) + " more (accounts " + std::to_string(first) + " to " +
                                          std::to_string(header.capacity) + ")"});
    }
    // Sorted after the room check, the last to add a problem before the report is returned or the
    // writing starts.
    sort_problems(report);
    if (!report.ok()) {
        files.close_all();
        return report;
    }
    // With no accounts to add, the header is not locked and no update is begun; the import still
    // ends normally with 0 written.
    if (!accounts.empty() && !write_new_accounts(books, accounts, first, options.run_date_number)) {
        report.problems.push_back({0, "another program created an account while the file was checked; nothing "
                                      "imported, import it again"});
        files.close_all();
        return report;
    }
    // Noted only after the commit, when the numbers are certain. Position i gets first + i, the
    // same order in which write_new_accounts() counted.
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        report.notes.push_back("line " + std::to_string(accounts[i].line) + ": account " +
                               std::to_string(first + static_cast<int>(i)) + " " +
                               exported_text(fixed_text(accounts[i].details.name, AccountName::kAccountNameWidth)));
    }
    report.written = static_cast<int>(accounts.size());
    files.close_all();
    return report;
}

}  // namespace daybook
