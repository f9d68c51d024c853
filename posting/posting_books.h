// What a posting program holds open for a run: the ledger's own files (its
// LedgerBooks), the nominal account and posting files and the VAT file, the
// limits read from the transaction file's record 1, the ledger's settings
// from the configuration line, and the posting accounts found through the
// posting table (VAT, control, default analysis and the valid analysis
// ranges). Ledger entry's screen, posting and end of run work through it.
#pragma once
#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/common_area.h"
#include "platform/drives.h"
#include "posting/nominal_run_totals.h"
#include "store/account_records.h"
#include "store/file_access.h"
#include "store/ledger_books.h"
#include "store/nominal_books.h"
#include "store/nominal_posting.h"
#include "store/posting_table.h"
#include "store/vat_record.h"

namespace daybook {

// The valid analysis categories of each ledger.
std::span<const std::string_view> sales_analysis_codes();
std::span<const std::string_view> purchase_analysis_codes();

class PostingBooks {
public:
    // Loads the posting table and opens the ledger's files: account name,
    // account balance, transaction file (and PTRAN2 on the purchase ledger
    // when it is in use), nominal account and nominal transaction files.
    PostingBooks(const CommonArea& common, const Drives& drives);

    LedgerBooks& ledger() { return ledger_; }
    const LedgerBooks& ledger() const { return ledger_; }
    FileAccess& files() { return files_; }
    const FileAccess& files() const { return files_; }
    // Where the company's files are (the run files beside them too).
    const Drives& drives() const { return drives_; }
    NominalFiles nominal_files() const { return nominal_.numbers(); }
    NominalBooks& nominal() { return nominal_; }

    bool sales() const { return ledger_.sales(); }
    bool open_item() const { return ledger_.open_item(); }
    // Configuration character 14 "N": turnover to date takes the gross total.
    bool turnover_takes_gross() const { return turnover_takes_gross_; }
    bool ptran2_in_use() const { return ledger_.ptran2_in_use(); }
    bool invoice_numbering() const { return invoice_numbering_; }

    int maximum_accounts() const { return maximum_accounts_; }
    int highest_account() const { return highest_account_; }
    int nominal_account_count() const { return nominal_account_count_; }

    int vat_account() const { return vat_account_; }
    int control_account() const { return control_account_; }
    int default_analysis_account() const { return default_analysis_account_; }
    // The posting table's range for a category code (0, 0 when absent).
    CategoryRange find_category(std::string_view code) const { return nominal_.posting_table().find_category(code); }
    std::span<const std::string_view> analysis_codes() const {
        return sales() ? sales_analysis_codes() : purchase_analysis_codes();
    }

    AccountName read_account_name(int account) const { return ledger_.read_account_name(account); }
    AccountBalance read_account_balance(int account) const { return ledger_.read_account_balance(account); }

    // The nominal account's 30-character name, read from the file the first
    // time and remembered in the run totals' name list.
    const std::string& nominal_name(int account, NominalRunTotals& totals);
    // In one of the ledger's analysis ranges, within the ledger's accounts,
    // and not "UNUSED".
    bool usable_for_analysis(int account, NominalRunTotals& totals);

    // The whole nominal account file, locked for the nominal run.
    void lock_nominal_accounts();
    void unlock_nominal_accounts();
    void close_nominal_files();
    // The VAT file (one for both ledgers): opened, read, changed, written
    // back and closed.
    void update_vat(const std::function<void(VatRecord&)>& change);
    // The VAT file's six rates, read now.
    std::array<float, kVatCodes> read_vat_rates();

    std::string ledger_file(std::string_view name) const { return ledger_.ledger_file(name); }
    void close_all() { files_.close_all(); }

private:
    const Drives& drives_;
    FileAccess files_;
    LedgerBooks ledger_;
    NominalBooks nominal_;
    bool turnover_takes_gross_ = true;
    bool invoice_numbering_ = false;
    int maximum_accounts_ = 0;
    int highest_account_ = 0;
    int nominal_account_count_ = 0;
    int vat_account_ = 0;
    int control_account_ = 0;
    int default_analysis_account_ = 0;
};

}  // namespace daybook
