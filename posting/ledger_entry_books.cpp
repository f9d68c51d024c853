// Opening ledger entry's files and finding its posting accounts.
#include "posting/ledger_entry_books.h"

#include <array>

#include "store/nominal_records.h"
#include "store/transaction_records.h"

namespace daybook {

namespace {
// Opens the files of an entry run and derives its settings and posting accounts from the common
// area and the posting table. The ledger choice is settled first, because it decides which
// configuration flags apply, which categories are looked up and whether the extra purchase file is
// opened. Later lookups read records by account number, while nominal names go through the list
// held in the run totals, which the analysis check uses as well.
constexpr std::array<std::string_view, 6> kSalesAnalysisCodes = {"AA", "AB", "DC", "ED", "CB", "ZB"};
constexpr std::array<std::string_view, 12> kPurchaseAnalysisCodes = {"BA", "BB", "CA", "CD", "CE", "DB",
                                                                     "EC", "LC", "LD", "LB", "ZG", "ZB"};
}  // namespace

// The span points into a static array, so a caller may keep it.
std::span<const std::string_view> sales_analysis_codes() { return kSalesAnalysisCodes; }
std::span<const std::string_view> purchase_analysis_codes() { return kPurchaseAnalysisCodes; }

LedgerEntryBooks::LedgerEntryBooks(const CommonArea& common, const Drives& drives)
    : files_(drives), ledger_path_(common.ledger_path) {
    sales_ = common.sales();
    open_item_ = common.ledger_method == "O";
    turnover_takes_gross_ = common.config(14) == 'N';
    // This flag and the next can be on only for the purchase ledger; on the sales ledger a "Y" is
    // ignored.
    ptran2_in_use_ = !sales_ && common.config(46) == 'Y';
    invoice_numbering_ = !sales_ && common.config(25) == 'Y';
    nominal_account_count_ = common.nominal_account_count;

    table_ = PostingTable::load(drives.host_path(common.nominal_path + common.posting_table_file_name),
                                nominal_account_count_);
    // A category covers a range of accounts, and its lowest number is taken as the account to post
    // to.
    vat_account_ = table_.find_category("FC").lowest;
    control_account_ = table_.find_category(sales_ ? "FA" : "GA").lowest;
    default_analysis_account_ = table_.find_category(sales_ ? "AA" : "BA").lowest;

    files_.open(kAccountNameFile, ledger_file(common.account_file_name), kAccountRecordLength);
    files_.open(kAccountBalanceFile, ledger_file(common.control_file_name), kAccountRecordLength);
    files_.open(kTransactionFile, ledger_file(common.transaction_file_name), kTransactionRecordLength);
    // File number 4 is open only when this flag is set, so check ptran2_in_use() before using it.
    if (ptran2_in_use_) files_.open(kPtran2File, ledger_file("PTRAN2"), kTransactionRecordLength);
    files_.open(kNominalAccountFile, common.nominal_path + common.nominal_file_name, kNominalAccountRecordLength);
    files_.open(kNominalTransactionFile, common.nominal_path + common.nominal_trans_file_name,
                kNominalTransactionRecordLength);

    // The limits are read once, so the accessors keep giving the values found at opening.
    const LedgerControl control = LedgerControl::decode(files_.read(kTransactionFile, kLedgerControlRecord));
    maximum_accounts_ = control.capacity;
    highest_account_ = control.highest_account;
    files_.read(kNominalTransactionFile, kNominalControlRecord);
}

AccountName LedgerEntryBooks::read_account_name(int account) const {
    return AccountName::decode(files_.read(kAccountNameFile, account));
}

AccountBalance LedgerEntryBooks::read_account_balance(int account) const {
    return AccountBalance::decode(files_.read(kAccountBalanceFile, account));
}

const std::string& LedgerEntryBooks::nominal_name(int account, NominalRunTotals& totals) {
    // A second request for the same account reads no file.
    if (!totals.knows_name(account)) {
        totals.remember_name(account, NominalAccount::decode(files_.read(kNominalAccountFile, account)).name);
    }
    return totals.name(account);
}

bool LedgerEntryBooks::usable_for_analysis(int account, NominalRunTotals& totals) {
    // The range is checked first because the name lookup reads the record of that number; 0 is
    // refused without a read.
    if (account < 1 || account > nominal_account_count_) return false;
    // The namespace must be spelled out, since the member of the same name hides the free
    // function.
    return daybook::usable_for_analysis(table_, analysis_codes(), account, nominal_name(account, totals));
}

// Afterwards only names already remembered can be looked up; the ledger's own files stay open.
void LedgerEntryBooks::close_nominal_files() {
    files_.close(kNominalAccountFile);
    files_.close(kNominalTransactionFile);
}

}  // namespace daybook
