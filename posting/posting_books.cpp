// Opening a posting program's files and finding its posting accounts.
#include "posting/posting_books.h"

#include <array>

#include "store/company_wide_files.h"
#include "store/nominal_records.h"
#include "store/transaction_records.h"

namespace daybook {

namespace {
constexpr std::array<std::string_view, 6> kSalesAnalysisCodes = {"AA", "AB", "DC", "ED", "CB", "ZB"};
constexpr std::array<std::string_view, 12> kPurchaseAnalysisCodes = {"BA", "BB", "CA", "CD", "CE", "DB",
                                                                     "EC", "LC", "LD", "LB", "ZG", "ZB"};

// The run's file numbers beside the ledger's own (kPostingProgramFiles).
constexpr int kNominalAccountFile = 5;
constexpr int kNominalTransactionFile = 6;
constexpr int kVatFile = 7;
}  // namespace

std::span<const std::string_view> sales_analysis_codes() { return kSalesAnalysisCodes; }
std::span<const std::string_view> purchase_analysis_codes() { return kPurchaseAnalysisCodes; }

PostingBooks::PostingBooks(const CommonArea& common, const Drives& drives)
    : drives_(drives),
      files_(drives),
      ledger_(files_, common, kPostingProgramFiles),
      nominal_(files_, common, {kNominalAccountFile, kNominalTransactionFile}) {
    turnover_takes_gross_ = common.config(14) == 'N';
    // Purchase ledger only: on a sales run the setting is ignored, whatever it holds.
    invoice_numbering_ = !common.sales() && common.config(25) == 'Y';
    nominal_account_count_ = common.nominal_account_count;

    nominal_.load_posting_table(drives);
    vat_account_ = find_category("FC").lowest;
    // The control and default analysis accounts depend on the ledger, while the VAT account's
    // category is the same for both. Each is the lowest account of its category.
    control_account_ = find_category(common.sales() ? "FA" : "GA").lowest;
    default_analysis_account_ = find_category(common.sales() ? "AA" : "BA").lowest;

    ledger_.open_accounts();
    ledger_.open_transactions();
    nominal_.open_accounts();
    nominal_.open_postings();

    const LedgerControl control = ledger_.peek_header();
    maximum_accounts_ = control.capacity;
    highest_account_ = control.highest_account;
    nominal_.read_control();
}

// Reads the file only while the totals hold no name, so an account used on many lines is normally
// read once; a blank name is read again each time. An account outside the totals' range is not
// remembered and gives "". The reference points into `totals` and must not outlive it.
const std::string& PostingBooks::nominal_name(int account, NominalRunTotals& totals) {
    if (!totals.knows_name(account)) {
        totals.remember_name(account, nominal_.read_account(account).name);
    }
    return totals.name(account);
}

bool PostingBooks::usable_for_analysis(int account, NominalRunTotals& totals) {
    // The range is tested first, so a number outside the ledger, such as 0, is turned down without
    // reading the nominal file.
    if (account < 1 || account > nominal_account_count_) return false;
    return daybook::usable_for_analysis(nominal_.posting_table(), analysis_codes(), account, nominal_name(account, totals));
}

void PostingBooks::lock_nominal_accounts() { nominal_.lock_accounts(); }
void PostingBooks::unlock_nominal_accounts() { nominal_.unlock_accounts(); }

// Names not yet remembered need the accounts file, so those wanted for the summary must be fetched
// before this.
void PostingBooks::close_nominal_files() {
    nominal_.close_accounts();
    nominal_.close_postings();
}

// Reads the record, lets `change` alter it in memory, then writes it back. If `change` throws, the
// write is never reached. read_vat_rates() uses the same file number, so `change` should not call
// it.
void PostingBooks::update_vat(const std::function<void(VatRecord&)>& change) {
    VatFile file(files_, ledger_file("VAT"), kVatFile);
    VatRecord vat = file.read_for_change();
    change(vat);
    file.write(vat);
}

std::array<float, kVatCodes> PostingBooks::read_vat_rates() {
    // Read only: no lock, as invoice production reads its rates.
    return VatFile(files_, ledger_file("VAT"), kVatFile).rates();
}

}  // namespace daybook
