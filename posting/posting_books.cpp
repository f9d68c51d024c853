// Opening a posting program's files and finding its posting accounts.
#include "posting/posting_books.h"

#include <array>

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
    : drives_(drives), files_(drives), ledger_(files_, common, kPostingProgramFiles) {
    turnover_takes_gross_ = common.config(14) == 'N';
    invoice_numbering_ = !common.sales() && common.config(25) == 'Y';
    nominal_account_count_ = common.nominal_account_count;

    table_ = PostingTable::load(drives.host_path(common.nominal_path + common.posting_table_file_name),
                                nominal_account_count_);
    vat_account_ = table_.find_category("FC").lowest;
    control_account_ = table_.find_category(common.sales() ? "FA" : "GA").lowest;
    default_analysis_account_ = table_.find_category(common.sales() ? "AA" : "BA").lowest;

    ledger_.open_accounts();
    ledger_.open_transactions();
    files_.open(kNominalAccountFile, common.nominal_path + common.nominal_file_name, kNominalAccountRecordLength);
    files_.open(kNominalTransactionFile, common.nominal_path + common.nominal_trans_file_name,
                kNominalTransactionRecordLength);

    const LedgerControl control = ledger_.peek_header();
    maximum_accounts_ = control.capacity;
    highest_account_ = control.highest_account;
    files_.read(kNominalTransactionFile, kNominalControlRecord);
}

NominalFiles PostingBooks::nominal_files() const { return {kNominalAccountFile, kNominalTransactionFile}; }

const std::string& PostingBooks::nominal_name(int account, NominalRunTotals& totals) {
    if (!totals.knows_name(account)) {
        totals.remember_name(account, NominalAccount::decode(files_.read(kNominalAccountFile, account)).name);
    }
    return totals.name(account);
}

bool PostingBooks::usable_for_analysis(int account, NominalRunTotals& totals) {
    if (account < 1 || account > nominal_account_count_) return false;
    return daybook::usable_for_analysis(table_, analysis_codes(), account, nominal_name(account, totals));
}

void PostingBooks::lock_nominal_accounts() { files_.lock_file(kNominalAccountFile); }
void PostingBooks::unlock_nominal_accounts() { files_.unlock_file(kNominalAccountFile); }

void PostingBooks::close_nominal_files() {
    files_.close(kNominalAccountFile);
    files_.close(kNominalTransactionFile);
}

void PostingBooks::update_vat(const std::function<void(VatRecord&)>& change) {
    files_.open(kVatFile, ledger_file("VAT"), kVatRecordLength);
    VatRecord vat = read_vat(files_, kVatFile);
    change(vat);
    write_vat(files_, kVatFile, vat);
    files_.close(kVatFile);
}

std::array<float, kVatCodes> PostingBooks::read_vat_rates() {
    // Read only: no lock, as invoice production reads its rates.
    files_.open(kVatFile, ledger_file("VAT"), kVatRecordLength);
    const VatRecord vat = VatRecord::decode(files_.read_existing(kVatFile, kVatRecord));
    files_.close(kVatFile);
    return vat.rates;
}

}  // namespace daybook
