// What ledger entry holds open for a run: the ledger's data files through
// file access, the limits read from the transaction file's record 1, the
// ledger's settings from the configuration line, and the posting accounts
// found through the posting table (VAT, control, default analysis and the
// valid analysis ranges). The entry screen, the posting and the end of run
// all work through it.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "framework/common_area.h"
#include "platform/drives.h"
#include "posting/nominal_run_totals.h"
#include "store/account_records.h"
#include "store/file_access.h"
#include "store/nominal_posting.h"
#include "store/posting_table.h"

namespace daybook {

// File numbers of the run.
enum LedgerEntryFile : int {
    kAccountNameFile = 1,
    kAccountBalanceFile = 2,
    kTransactionFile = 3,
    kPtran2File = 4,
    kNominalAccountFile = 5,
    kNominalTransactionFile = 6,
    kVatFile = 7,
};

// The valid analysis categories of each ledger.
std::span<const std::string_view> sales_analysis_codes();
std::span<const std::string_view> purchase_analysis_codes();

class LedgerEntryBooks {
public:
    // Loads the posting table and opens the ledger's files: account name,
    // account balance, transaction file (and PTRAN2 on the purchase ledger
    // when it is in use), nominal account and nominal transaction files.
    LedgerEntryBooks(const CommonArea& common, const Drives& drives);

    FileAccess& files() { return files_; }
    const FileAccess& files() const { return files_; }
    NominalFiles nominal_files() const { return {kNominalAccountFile, kNominalTransactionFile}; }

    bool sales() const { return sales_; }
    bool open_item() const { return open_item_; }
    // Configuration character 14 "N": turnover to date takes the gross total.
    bool turnover_takes_gross() const { return turnover_takes_gross_; }
    bool ptran2_in_use() const { return ptran2_in_use_; }
    bool invoice_numbering() const { return invoice_numbering_; }

    int maximum_accounts() const { return maximum_accounts_; }
    int highest_account() const { return highest_account_; }
    int nominal_account_count() const { return nominal_account_count_; }

    int vat_account() const { return vat_account_; }
    int control_account() const { return control_account_; }
    int default_analysis_account() const { return default_analysis_account_; }
    std::span<const std::string_view> analysis_codes() const {
        return sales_ ? sales_analysis_codes() : purchase_analysis_codes();
    }

    AccountName read_account_name(int account) const;
    AccountBalance read_account_balance(int account) const;

    // The nominal account's 30-character name, read from the file the first
    // time and remembered in the run totals' name list.
    const std::string& nominal_name(int account, NominalRunTotals& totals);
    // In one of the ledger's analysis ranges, within the ledger's accounts,
    // and not "UNUSED".
    bool usable_for_analysis(int account, NominalRunTotals& totals);

    std::string ledger_file(std::string_view name) const { return ledger_path_ + std::string(name); }
    void close_nominal_files();
    void close_all() { files_.close_all(); }

private:
    FileAccess files_;
    PostingTable table_;
    std::string ledger_path_;
    bool sales_ = true;
    bool open_item_ = false;
    bool turnover_takes_gross_ = true;
    bool ptran2_in_use_ = false;
    bool invoice_numbering_ = false;
    int maximum_accounts_ = 0;
    int highest_account_ = 0;
    int nominal_account_count_ = 0;
    int vat_account_ = 0;
    int control_account_ = 0;
    int default_analysis_account_ = 0;
};

}  // namespace daybook
