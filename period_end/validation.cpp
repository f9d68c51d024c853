// Accounts validation: the question, the printer warning, then the ledger
// check (every account, the totals, the control total) or the nominal
// check, printed through the plain page service. Nothing is written.
#include "period_end/validation.h"

#include <cmath>

#include "period_end/validation_check.h"
#include "period_end/validation_report.h"
#include "store/ledger_books.h"
#include "store/nominal_books.h"
#include "store/nominal_posting.h"
#include "store/nominal_records.h"
#include "store/posting_table.h"
#include "ui/chain_names.h"
#include "ui/console.h"
#include "ui/program_entry.h"
#include "ui/report_page.h"

namespace daybook {

namespace {

// Checks the books of the ledger in use against themselves and prints what disagrees. After the
// question and the printer warning, run sets up the report and takes one branch: the sales or
// purchase ledger check, or the nominal check. Each branch goes through its accounts in number
// order, hands their figures to the functions of validation_check and prints the lines that
// validation_report builds. Both use the same file access, page and report settings, and both
// leave a notice on the station for the menu that follows.
constexpr std::string_view kTitle = "ACCOUNTS VALIDATION";
constexpr std::string_view kQuestion = "O.K. to Continue ( Y/N ) ";
// Six headings because the heading builders in validation_report.cpp return six lines, which
// use_headings stores as page headings 1 to 6; change the two together.
constexpr int kPageLength = 62, kHeadingCount = 6;
// Validation's own numbers for the ledger files, and the nominal files.
constexpr LedgerFileNumbers kValidationFiles{.name = 3, .balance = 1, .transactions = 2};
// Kept clear of the ledger's numbers 1 to 3, since both sets of books are opened through the same
// files_.
constexpr NominalFiles kNominalFiles{4, 5};

// A number as the run time prints one: a blank where a sign would go, the
// digits and a blank after.
std::string printed_number(int number) { return " " + std::to_string(number) + " "; }

// Serves a single run. report_ and page_ hold nothing useful until set_up_report has filled them,
// so that call has to come before either check prints.
class Validation {
public:
    explicit Validation(Console& console)
        : console_(console), common_(console.common()), files_(console.station().drives) {}

    std::string run() {
        console_.screen_heading(kTitle);
        if (!continue_asked()) return exit();
        printer_warning_with_heading(console_, kTitle);
        set_up_report();
        if (common_.ledger == "S" || common_.ledger == "P") ledger_check();
        else nominal_check();
        return exit();
    }

private:
    // One key, read directly and echoed: "N" or "n" leaves, anything else goes on.
    bool continue_asked() {
        console_.print_at(8, centre_offset(kQuestion, 1), kQuestion);
        const int key = console_.read_key();
        // Only codes 32 to 126 are echoed; a control key shows nothing on the screen but still
        // counts as a yes.
        if (key >= 32 && key < 127) console_.print(std::string(1, static_cast<char>(key)));
        return key != 'N' && key != 'n';
    }

    // Reached after a check and also when the question is answered N, so either way the files are
    // closed and the menu returned is the one for the ledger in use.
    std::string exit() {
        files_.close_all();
        return std::string(common_.ledger == "S" || common_.ledger == "P" ? chain::kLedgerMenu : chain::kNominalMenu);
    }

    void set_up_report() {
        report_.company_name = common_.company_name;
        report_.run_date = common_.run_date;
        // Anything but "P" counts as sales, the nominal ledger included; the nominal check's lines
        // do not look at this flag.
        report_.sales = common_.ledger != "P";
        report_.open_item = common_.ledger_method == "O";
        report_.print = print_settings(common_);
        page_.set_up(kPageLength, kHeadingCount);
    }

    void print(const std::string& line) {
        page_.line() = line;
        report_print_line_plain(page_, console_.station().printer, report_.print);
    }
    void print(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) print(line);
    }
    void use_headings(const std::vector<std::string>& headings) {
        // The vector counts from 0 and the page's headings from 1.
        for (std::size_t n = 0; n < headings.size(); ++n) page_.heading(static_cast<int>(n) + 1) = headings[n];
    }

    // Prints a line for each account that disagrees, then the ledger total, then that total
    // against the control account. Accounts that agree leave no line, so a ledger in order prints
    // only the totals and the balance message.
    void ledger_check() {
        use_headings(ledger_check_headings(report_));
        LedgerBooks books(files_, common_, kValidationFiles);
        books.open_accounts();
        books.open_transactions();
        books.read_whole_files();   // the ledger as it stands now, read in large pieces
        const int highest = books.peek_header().highest_account;
        console_.print_at(10, 30, "Checking Account No. ");
        long long ledger_total = 0;
        for (int account = 1; account <= highest; ++account) {
            console_.print_at(10, 50, printed_number(account));
            const AccountBalance balance = books.read_account_balance(account);
            // Added before the test for items below, so that an account without items still counts
            // towards the total compared with the control account.
            ledger_total += ledger_total_part(balance, report_.open_item);
            // Without a last item there is no transactions figure to compare, and under balance
            // forward transactions_of would go on to read record 0.
            if (balance.last_transaction == 0) continue;
            if (auto found = check_account(balance, transactions_of(books, balance), report_.open_item)) {
                print(account_error_line(account, *found, report_.open_item, report_.sales));
            }
        }
        print(ledger_totals_lines(ledger_total, report_.sales));
        books.close_all();

        const long long control_total = control_account_total();
        print(control_total_lines(control_total, ledger_total, report_.sales));
        // Both totals are whole pence, so plain equality is exact: 1234.56 against 1234.55 is
        // 123456 against 123455, and does not balance.
        if (control_total == ledger_total) {
            console_.print(console_.cursor(12, 22) + console_.reverse_on() + "TOTALS BALANCE " +
                           console_.reverse_off() + " - SEE PRINT-OUT");
        }
        // The menu chained to says it again, since this screen goes at once.
        console_.station().notes.notice = std::string("ACCOUNTS VALIDATION: ") +
                                          (control_total == ledger_total ? "TOTALS BALANCE" : "TOTALS DON'T BALANCE") +
                                          " - SEE PRINT-OUT";
        console_.print(console_.cursor(22, 1));
        for (int n = 0; n < 4; ++n) console_.bell();
    }

    // T: the running balance on the last item (balance forward), or the
    // items outstanding along the chain (open item).
    long long transactions_of(const LedgerBooks& books, const AccountBalance& balance) {
        // Under balance forward the last item already holds the running balance, so one record is
        // enough. The caller has made sure that last_transaction is not 0.
        if (!report_.open_item) return pence_of(books.read_transaction(balance.last_transaction).paid_or_balance);
        // Gathered in chain order, because items_outstanding_pence rounds its total after each
        // item.
        std::vector<LedgerTransaction> items;
        books.for_each_transaction(balance.first_transaction,
                                   [&](long, const LedgerTransaction& item) { items.push_back(item); });
        return items_outstanding_pence(items);
    }

    // The current balance of the ledger's control account: the lowest
    // account of "FA" (sales) or "GA" (purchase) in the posting table.
    long long control_account_total() {
        NominalBooks nominal(files_, common_, kNominalFiles);
        nominal.load_posting_table(console_.station().drives);
        const int control = nominal.posting_table().find_category(report_.sales ? "FA" : "GA").lowest;
        // With no such account in the table the control total is 0, and a ledger total other than
        // 0 is then printed as a discrepancy of its whole amount.
        if (control < 1) return 0;
        nominal.open_accounts();
        const NominalAccount account = nominal.read_account(control);
        nominal.close_accounts();
        return pence_of(account.current_balance);
    }

    // Two separate results come out of one pass: the postings of each account added up against the
    // balance on its last one, and the grand totals, which are taken from the accounts' current
    // balances and so include accounts with no postings.
    void nominal_check() {
        use_headings(nominal_check_headings(report_));
        NominalBooks nominal(files_, common_, kNominalFiles);
        nominal.open_accounts();
        nominal.open_postings();
        nominal.read_whole();
        console_.screen_heading("NOMINAL ACCOUNTS VALIDATION");
        console_.print_at(10, 25, "Validating Nominal Account No. - ");
        long long debit_total = 0, credit_total = 0;
        int disagreeing = 0;
        for (int n = 1; n <= common_.nominal_account_count; ++n) {
            std::string number = std::to_string(n);
            // Padded to three places so that the number stays right-aligned as it grows: 7 becomes
            // two blanks and "7". The size is unsigned, so without the test a number of four
            // digits would wrap round to a huge count of blanks.
            console_.print_at(10, 56, std::string(number.size() < 3 ? 3 - number.size() : 0, ' ') + number);
            const NominalAccount account = nominal.read_account(n);
            if (account.first_transaction != 0) {
                std::vector<double> amounts;
                // Starts as the balance brought forward, so if the chain yields no posting the
                // check compares that balance with itself and finds nothing.
                double last_balance = account.balance_brought_forward;
                for (const ChainedPosting& link : nominal.chain_of(account)) {
                    amounts.push_back(link.posting.amount);
                    last_balance = link.posting.balance_after;
                }
                if (auto figures = daybook::check_nominal(account.balance_brought_forward, amounts, last_balance)) {
                    print(nominal_error_line(n, *figures));
                    ++disagreeing;
                }
            }
            // Credits keep their minus sign in the sum: balances of 50.00, -20.00 and -30.00 give
            // a debit total of 5000 and a credit total of -5000. A zero balance goes into neither.
            const long long balance = pence_of(account.current_balance);
            if (balance > 0) debit_total += balance;
            if (balance < 0) credit_total += balance;
        }
        print(nominal_total_lines(debit_total, credit_total));
        // Counts accounts, not pence: 0 gives "EVERY ACCOUNT AGREES", 1 gives "1 ACCOUNT DOESN'T
        // AGREE" and 3 gives "3 ACCOUNTS DON'T AGREE".
        console_.station().notes.notice =
            "NOMINAL VALIDATION: " +
            (disagreeing == 0 ? std::string("EVERY ACCOUNT AGREES")
                              : std::to_string(disagreeing) + (disagreeing == 1 ? " ACCOUNT DOESN'T" : " ACCOUNTS DON'T") +
                                    " AGREE") +
            " - SEE PRINT-OUT";
    }

    Console& console_;
    const CommonArea& common_;
    // Shared by the ledger and nominal books of a run, and closed as a whole in exit.
    FileAccess files_;
    ValidationReportSettings report_;
    ReportPage page_;
};

}  // namespace

std::string validation(Station& station) { return run_program<Validation>(station); }

}  // namespace daybook
