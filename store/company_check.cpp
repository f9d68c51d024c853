// The company check: the files found as start-up finds them, then each
// ledger's counters, chains and balances, its nominal files, its control
// account, and the VAT file.
#include "store/company_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "core/common_area.h"
#include "core/money.h"
#include "platform/plain_files.h"
#include "platform/random_file.h"
#include "platform/run_time_error.h"
#include "store/account_records.h"
#include "store/chain_check.h"
#include "store/entries_check.h"
#include "store/ledger_check.h"
#include "store/nominal_records.h"
#include "store/posting_table.h"
#include "store/run_file.h"
#include "store/status_file.h"
#include "store/transaction_records.h"
#include "store/vat_record.h"

namespace daybook {

namespace {

constexpr std::string_view kVatFile = "VAT";
// Far beyond any balance the suite can hold.
constexpr double kLargestStored = 1e15;

std::string text(long n) { return std::to_string(n); }

// An amount in whole pence as the suite rounds it for storing and comparing;
// a damaged figure beyond any balance is taken as it stands (pence_of), so
// that it still differs from its partner.
long long pence(double amount) { return pence_of(amount); }

// The sign comes from the amount itself, not from the whole pounds, which would lose it below one
// pound: -5 gives "-0.05" and 12345 gives "123.45".
std::string money(long long amount_in_pence) {
    const long long whole = std::llabs(amount_in_pence);
    std::string cents = std::to_string(whole % 100);
    if (cents.size() < 2) cents = "0" + cents;
    return (amount_in_pence < 0 ? "-" : "") + std::to_string(whole / 100) + "." + cents;
}

void add_problem(std::vector<CheckProblem>& problems, const std::string& file, long record, std::string what) {
    problems.push_back({file, record, 0, std::move(what)});
}

void check_last_used(std::vector<CheckProblem>& problems, const CheckedFile& file, long last_used) {
    if (last_used < 1) {
        add_problem(problems, file.name, 1, "last used " + text(last_used) + " below 1");
    } else if (last_used > file.records()) {
        add_problem(problems, file.name, 1,
                    "last used " + text(last_used) + " past the end of the file (" + text(file.records()) + " records)");
    }
}

// A figure the suite can have stored: finite, within any balance, and a
// whole number of pence but for the noise of binary sums. Bytes changed by
// damage seldom make one.
bool stored_amount(double amount) {
    if (!std::isfinite(amount) || std::fabs(amount) >= kLargestStored) return false;
    const double in_pence = amount * 100.0;
    return std::fabs(in_pence - std::nearbyint(in_pence)) <= 0.001 + std::fabs(in_pence) * 1e-12;
}

std::string figure_text(double amount) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", amount);
    return text;
}

void check_stored(std::vector<CheckProblem>& problems, const std::string& file, long record, const char* what,
                  double amount) {
    if (!stored_amount(amount)) add_problem(problems, file, record, std::string(what) + " " + figure_text(amount) + " is no stored amount");
}

// Each posting's balance-after is the one before (or the brought-forward
// balance) plus its amount, and the current balance is the last posting's
// balance-after (the brought-forward balance when it has none).
void check_nominal_balance(std::vector<CheckProblem>& problems, const std::string& file, long a,
                           const NominalAccount& n, const CheckedFile& postings, const ChainWalk& walk) {
    const long long current = pence(n.current_balance);
    const long long brought_forward = pence(n.balance_brought_forward);
    if (walk.records.empty()) {
        if (current != brought_forward) {
            add_problem(problems, file, a, "current balance " + money(current) + " with no postings, brought forward " +
                                               money(brought_forward));
        }
        return;
    }
    long long running = brought_forward;
    for (long r : walk.records) {
        const NominalPosting posting = NominalPosting::decode(postings.record(r));
        const long long expected = running + pence(posting.amount);
        const long long after = pence(posting.balance_after);
        if (after != expected) {
            add_problem(problems, postings.name, r, "balance after " + money(after) + ", expected " + money(expected));
            break;
        }
        running = after;
    }
    const long last = walk.records.back();
    const long long last_after = pence(NominalPosting::decode(postings.record(last)).balance_after);
    if (current != last_after) {
        add_problem(problems, file, a, "current balance " + money(current) + " but " + postings.name + " record " +
                                           text(last) + " holds " + money(last_after));
    }
}

// A ledger's nominal summary as its files hold it: the control record's
// last used and account count, every account's chain, and each account's
// figures and balances along it.
struct NominalWalk {
    long account_count = 0;                 // as the control record holds it
    std::vector<NominalAccount> accounts;   // accounts 1 on, at index 0 on
    std::vector<ChainWalk> walks;
};

NominalWalk walk_nominal(const CheckedFile& accounts_file, const CheckedFile& postings,
                         std::vector<CheckProblem>& problems) {
    NominalWalk out;
    const NominalControl control = NominalControl::decode(postings.record(kNominalControlRecord));
    check_last_used(problems, postings, control.last_record_used);
    // The programs take the account count from the copy in bytes 7-8.
    out.account_count = control.account_count_copy;
    if (out.account_count < 1 || out.account_count > accounts_file.records()) {
        add_problem(problems, postings.name, 1, "account count " + text(out.account_count) + " but " +
                                                    accounts_file.name + " has " + text(accounts_file.records()) +
                                                    " records");
    }
    const long accounts = std::clamp(out.account_count, 0L, accounts_file.records());
    std::vector<ChainHead> heads;
    for (long a = 1; a <= accounts; ++a) {
        out.accounts.push_back(NominalAccount::decode(accounts_file.record(a)));
        heads.push_back({a, out.accounts.back().first_transaction, out.accounts.back().last_transaction});
    }
    out.walks = check_chains({postings, control.last_record_used, accounts_file.name, false}, heads, problems);
    for (long a = 1; a <= accounts; ++a) {
        const NominalAccount& n = out.accounts[static_cast<std::size_t>(a - 1)];
        const ChainWalk& walk = out.walks[static_cast<std::size_t>(a - 1)];
        check_stored(problems, accounts_file.name, a, "brought forward balance", n.balance_brought_forward);
        check_stored(problems, accounts_file.name, a, "current balance", n.current_balance);
        for (long r : walk.records) {
            const NominalPosting posting = NominalPosting::decode(postings.record(r));
            check_stored(problems, postings.name, r, "amount", posting.amount);
            check_stored(problems, postings.name, r, "balance after", posting.balance_after);
        }
        if (walk.whole) check_nominal_balance(problems, accounts_file.name, a, n, postings, walk);
    }
    return out;
}

// The aged total of an account: its four aged amounts, each rounded.
long long aged_total(const AccountBalance& b) {
    // The amounts are added as whole pence, so no fraction of a penny carries from one aged amount
    // into the next.
    return pence(b.current_month) + pence(b.one_month) + pence(b.two_months) + pence(b.three_months_plus);
}

// A ledger's file names, as the common area holds them once start-up has
// chosen the ledger, each under the data drive.
struct LedgerNames {
    std::string prefix;
    // Held by value: select_ledger works on this copy, so choosing one ledger leaves the other's
    // names alone.
    CommonArea common;
    std::string dos(const std::string& name) const { return prefix + name; }
};

class CompanyChecker {
public:
    CompanyChecker(const Drives& drives, const CheckOptions& options, CompanyCheck& out)
        : drives_(drives), options_(options), out_(out) {}

    void run(const std::string& status_line) {
        CommonArea common;
        common.status_line = status_line;
        // The data drive as start-up places every data file: character 32,
        // or the data drive of character 1 when it is "N".
        const char drive = common.config(32) == 'N' ? common.config(1) : common.config(32);
        const std::string prefix = std::string(1, drive) + ":";
        const bool open_item = common.config(2) == 'O';

        const CheckedFile vat = read_checked_file(drives_, prefix + std::string(kVatFile), std::string(kVatFile),
                                                  kVatRecordLength, out_.problems);
        for (char ledger : {'S', 'P'}) {
            LedgerNames names{prefix, common};
            select_ledger(names.common, ledger);
            check_ledger(names, open_item, vat, ledger == 'S' ? out_.sales : out_.purchase);
            check_run_files(prefix, ledger);
        }
        if (!options_.compare_vat) out_.notes.push_back("VAT file not compared with the VAT accounts");
    }

private:
    void problem(const std::string& file, long record, std::string what) {
        add_problem(out_.problems, file, record, std::move(what));
    }

    struct LedgerTotal {
        // None differs from 0: a total of 0 is still compared with the control account, while none
        // skips that comparison.
        std::optional<long long> total;   // none when the balance file is short or missing
    };

    void check_ledger(const LedgerNames& names, bool open_item, const CheckedFile& vat, LedgerCount& count) {
        entries_books_ = EntriesCheckBooks{};
        entries_books_.ledger = names.common.sales() ? 'S' : 'P';
        entries_books_.open_item = open_item;
        entries_books_.balance_file = names.common.control_file_name;
        entries_books_.transaction_file = names.common.transaction_file_name;
        entries_books_.nominal_transaction_file = names.common.nominal_trans_file_name;
        const LedgerTotal ledger = check_accounts(names, open_item, count);
        check_nominal(names, ledger, vat, count);
        check_entries_file(names);
    }

    // The ledger's entries file, when the company has one, against what the
    // rest of the check read.
    void check_entries_file(const LedgerNames& names) {
        const std::string file(entries_file_name(entries_books_.ledger));
        std::string path;
        try {
            path = drives_.host_path(names.dos(file));
        } catch (const RunTimeError&) {
            return;
        }
        // None: a company from before the file, or a ledger never posted to;
        // empty: made for a first entry that a stop kept from being written.
        if (!host_file_exists(path) || host_file_size(path) == 0) return;
        const CheckedFile bytes = read_checked_file(drives_, names.dos(file), file, 1, out_.problems);
        for (CheckProblem& p : check_entries(file, bytes.bytes, entries_books_)) out_.problems.push_back(std::move(p));
    }

    // --- posting runs kept beside the ledger's files -------------------------

    // A run file holding entries is a run whose entries are on the ledger
    // and not yet on the nominal ledger: one still open on a terminal, or
    // one stopped, which the next posting program posts. A damaged one
    // stops every posting program of the ledger until it is dealt with.
    void check_run_files(const std::string& prefix, char ledger) {
        const std::string folder = folder_of_path(drives_.host_path(prefix + "RUN"));
        for (const std::string& name : run_file_names(folder, ledger)) {
            if (is_run_file_in_making(name)) continue;
            std::vector<Record> records;
            try {
                const RandomFile file(folder + "/" + name, kRunRecordLength);
                for (long r = 1; r <= file.record_count(); ++r) records.push_back(file.read(r));
            } catch (const RunTimeError&) {
                continue;   // gone since the folder was read
            }
            const RunFileReading reading = read_run_file(records);
            if (!reading.header) {
                problem(name, 0, "damaged run file (" + reading.damage + "): the posting programs stop at it");
            } else if (reading.header->pending()) {
                problem(name, 0, std::string(run_program_name(reading.header->program)) + " run of " +
                                     reading.header->run_date + ", " + text(reading.header->entries) +
                                     (reading.header->entries == 1 ? " entry" : " entries") +
                                     " on the ledger not yet on the nominal ledger (a run still open, or "
                                     "stopped: the next posting program posts it)");
            }
        }
    }

    // --- the ledger: record 1, the account chains, the account balances ---

    LedgerTotal check_accounts(const LedgerNames& names, bool open_item, LedgerCount& count) {
        const CommonArea& c = names.common;
        auto& problems = out_.problems;
        const CheckedFile account_names = read_checked_file(drives_, names.dos(c.account_file_name), c.account_file_name,
                                                            kAccountRecordLength, problems, kAccountFileFewest);
        const CheckedFile balances = read_checked_file(drives_, names.dos(c.control_file_name), c.control_file_name,
                                                       kAccountRecordLength, problems, kAccountFileFewest);
        const CheckedFile transactions = read_checked_file(drives_, names.dos(c.transaction_file_name),
                                                           c.transaction_file_name, kTransactionRecordLength, problems);
        const LedgerStructure structure = check_ledger_structure(account_names, balances, transactions, problems);
        if (!structure.control || !balances.present) return {};
        const std::string& tran = transactions.name;
        const long accounts = structure.accounts;
        const std::vector<AccountBalance>& balance = structure.balance;
        const std::vector<ChainWalk>& walks = structure.walks;

        long long total = 0;
        for (long a = 1; a <= accounts; ++a) {
            const AccountBalance& b = balance[static_cast<std::size_t>(a)];
            const ChainWalk& walk = walks[static_cast<std::size_t>(a - 1)];
            count.transactions += static_cast<long>(walk.records.size());
            if (account_names.present && a <= account_names.records() &&
                !is_free_account(AccountName::decode(account_names.record(a)))) {
                ++count.accounts_in_use;
            }
            const long long aged = aged_total(b);
            total += aged + (open_item ? pence(b.unallocated_cash) : 0);
            if (!walk.whole) continue;   // its figures cannot be trusted; the chain is already named
            const std::size_t problems_before = problems.size();
            if (open_item) {
                check_open_items(balances.name, a, b, aged, transactions, walk);
            } else if (!walk.records.empty()) {
                const long last = walk.records.back();
                const long long after = pence(LedgerTransaction::decode(transactions.record(last)).paid_or_balance);
                if (aged != after) {
                    problem(balances.name, a, "aged total " + money(aged) + " but balance after " + tran + " record " +
                                                  text(last) + " is " + money(after));
                }
            }
            // The entries are held to an account whose items hold together;
            // one that does not is named already.
            if (problems.size() != problems_before) continue;
            std::vector<LedgerTransaction>& items = entries_books_.items[static_cast<int>(a)];
            for (long r : walk.records) items.push_back(LedgerTransaction::decode(transactions.record(r)));
        }
        if (!structure.balances_complete) return {};
        return {total};
    }

    // Takes the items on the chain as the reference for both other figures. An item of 100.00 with
    // 40.00 paid leaves 60.00; an aged total of 60.00 agrees, and so does a balance of 50.00 with
    // unallocated cash of -10.00, as 50.00 - (-10.00) = 60.00. With no items, both must be 0.00.
    void check_open_items(const std::string& file, long account, const AccountBalance& b, long long aged,
                          const CheckedFile& transactions, const ChainWalk& walk) {
        double outstanding = 0;
        for (long r : walk.records) {
            const LedgerTransaction item = LedgerTransaction::decode(transactions.record(r));
            outstanding += item.amount - item.paid_or_balance;
        }
        // The items are summed unrounded and rounded once here, unlike the aged total, which
        // rounds each part first.
        const long long items = pence(outstanding);
        const long long balance = pence(b.account_balance - b.unallocated_cash);
        if (aged != items) {
            problem(file, account, "aged total " + money(aged) + " but items outstanding " + money(items));
        }
        // Tested separately from the aged total, so one account can raise both problems.
        if (balance != items) {
            problem(file, account,
                    "balance less unallocated cash " + money(balance) + " but items outstanding " + money(items));
        }
    }

    // --- the nominal files of the ledger, its control account, the VAT ---

    void check_nominal(const LedgerNames& names, const LedgerTotal& ledger, const CheckedFile& vat,
                       LedgerCount& count) {
        const CommonArea& c = names.common;
        auto& problems = out_.problems;
        const CheckedFile accounts_file = read_checked_file(drives_, names.dos(c.nominal_file_name), c.nominal_file_name,
                                                            kNominalAccountRecordLength, problems);
        const CheckedFile postings = read_checked_file(drives_, names.dos(c.nominal_trans_file_name),
                                                       c.nominal_trans_file_name, kNominalTransactionRecordLength,
                                                       problems);
        if (!postings.present || postings.records() < 1 || !accounts_file.present) return;
        const std::size_t problems_before = problems.size();

        const NominalWalk nominal = walk_nominal(accounts_file, postings, problems);
        const long account_count = nominal.account_count;
        const long accounts = static_cast<long>(nominal.accounts.size());
        const auto account = [&nominal](long a) -> const NominalAccount& {
            return nominal.accounts[static_cast<std::size_t>(a - 1)];
        };
        long long movement = 0;
        for (long a = 1; a <= accounts; ++a) {
            const ChainWalk& walk = nominal.walks[static_cast<std::size_t>(a - 1)];
            count.postings += static_cast<long>(walk.records.size());
            movement += pence(account(a).current_balance) - pence(account(a).balance_brought_forward);
            if (!walk.whole) continue;
            for (long r : walk.records) {
                entries_books_.postings[r] = {static_cast<int>(a), NominalPosting::decode(postings.record(r))};
            }
        }
        if (accounts == account_count && movement != 0) {
            problem(accounts_file.name, 0, "balances less brought forward add to " + money(movement) + ", not 0.00");
        }
        // The run ends are held to nominal files that hold together; damage
        // to them is named already.
        if (problems.size() != problems_before) entries_books_.postings.clear();

        const std::optional<PostingTable> table = posting_table(names, account_count);
        if (!table) return;
        const bool sales = c.sales();
        entries_books_.control_account = table->find_category(sales ? "FA" : "GA").lowest;
        entries_books_.vat_account = table->find_category("FC").lowest;
        entries_books_.discount_account = table->find_category(sales ? "BC" : "AC").lowest;
        const auto account_of = [&](std::string_view code, std::string_view what) -> const NominalAccount* {
            const int n = table->find_category(code).lowest;
            if (n >= 1 && n <= accounts) return &account(n);
            if (n >= 1 && n <= account_count) return nullptr;   // a short account file, already named
            problem(c.posting_table_file_name, 0, std::string("no ") + std::string(what) + " account (" +
                                                      std::string(code) + ") among the nominal accounts");
            return nullptr;
        };
        const std::string_view control_code = sales ? "FA" : "GA";
        const std::string control_name = sales ? "debtors control" : "creditors control";
        if (const NominalAccount* ctl = account_of(control_code, control_name); ctl && ledger.total) {
            const long long held = pence(ctl->current_balance);
            if (held != *ledger.total) {
                problem(accounts_file.name, table->find_category(control_code).lowest,
                        control_name + " " + money(held) + " but ledger total " + money(*ledger.total));
            }
        }
        if (!options_.compare_vat) return;
        if (const NominalAccount* vat_account = account_of("FC", "VAT"); vat_account && vat.present &&
                                                                          vat.records() >= 1) {
            const VatRecord figures = VatRecord::decode(vat.record(kVatRecord));
            const long long file_vat = pence(sales ? figures.total_output_vat : figures.total_input_vat);
            const long long held = pence(vat_account->current_balance);
            if (file_vat != held) {
                problem(vat.name, kVatRecord,
                        std::string(sales ? "output" : "input") + " VAT " + money(file_vat) + " but " +
                            accounts_file.name + " record " + text(table->find_category("FC").lowest) +
                            " (VAT account) holds " + money(held));
            }
        }
    }

    // The ledger's posting table, when it is there; without it the posting
    // programs cannot run, so its control and VAT accounts are not compared.
    std::optional<PostingTable> posting_table(const LedgerNames& names, long account_count) {
        const std::string& name = names.common.posting_table_file_name;
        std::string path;
        try {
            // A name that cannot be turned into a host path is treated like a missing file,
            // through the empty path.
            path = drives_.host_path(names.dos(name));
        } catch (const RunTimeError&) {
            path.clear();
        }
        if (path.empty() || !host_file_exists(path)) {
            out_.notes.push_back((names.common.sales() ? "debtors" : "creditors") + std::string(" control not compared: ") +
                                 name + " missing");
            return std::nullopt;
        }
        try {
            // The count comes straight from the control record and may be negative, so it is
            // raised to 0 before loading.
            return PostingTable::load(path, static_cast<int>(std::max(account_count, 0L)));
        } catch (const RunTimeError& error) {
            problem(name, 0, "cannot be read (" + error_text(error.code()) + ")");
            return std::nullopt;
        }
    }

    const Drives& drives_;
    const CheckOptions& options_;
    CompanyCheck& out_;
    EntriesCheckBooks entries_books_;   // the ledger being checked, for its entries file
};

std::string count_text(std::string_view ledger, const LedgerCount& c) {
    return std::string(ledger) + " ledger " + text(c.accounts_in_use) + " accounts in use, " + text(c.transactions) +
           " transactions, " + text(c.postings) + " nominal postings";
}

}  // namespace

// Record 0 is tested first, so last_record has no effect on a problem about the whole file.
// std::to_string is called directly because the member text hides the helper of that name here.
std::string CheckProblem::line() const {
    if (record == 0) return file + ": " + text;
    if (last_record != 0) return file + " records " + std::to_string(record) + " to " + std::to_string(last_record) + ": " + text;
    return file + " record " + std::to_string(record) + ": " + text;
}

// Holds the problems only, in the order found; the notes appear in summary.
std::vector<std::string> CompanyCheck::lines() const {
    std::vector<std::string> out;
    for (const CheckProblem& p : problems) out.push_back(p.line());
    return out;
}

// Two problems read "2 problems: sales ledger ...; purchase ledger ...", with each note after a
// further semicolon. Notes do not alter the opening word or count.
std::string CompanyCheck::summary() const {
    std::string out = clean() ? "clean" : text(static_cast<long>(problems.size())) +
                                              (problems.size() == 1 ? " problem" : " problems");
    out += ": " + count_text("sales", sales) + "; " + count_text("purchase", purchase);
    for (const std::string& note : notes) out += "; " + note;
    return out;
}

std::vector<CheckProblem> check_nominal_summary(const FileAccess& files, int account_file, int posting_file) {
    const auto whole = [&files](int file_number) {
        CheckedFile file;
        file.name = files.file_name(file_number);
        file.record_length = files.record_length(file_number);
        file.present = true;
        const long records = files.record_count(file_number);
        for (long r = 1; r <= records; ++r) file.bytes += files.read(file_number, r);
        return file;
    };
    std::vector<CheckProblem> problems;
    const CheckedFile postings = whole(posting_file);
    if (postings.records() < 1) {
        add_problem(problems, postings.name, 0, "no control record");
        return problems;
    }
    walk_nominal(whole(account_file), postings, problems);
    return problems;
}

CompanyCheck check_company(const Drives& drives, const CheckOptions& options) {
    std::string status_line;
    try {
        status_line = read_status_line(drives);
    } catch (const RunTimeError& error) {
        throw CheckUnreadable(drives.working_folder() + ": STATUS cannot be read (" + error_text(error.code()) + ")");
    }
    CompanyCheck result;
    CompanyChecker(drives, options, result).run(status_line);
    return result;
}

}  // namespace daybook
