// The selected ledger's own files, as every program of a ledger uses them:
// the account name, balance and extension files, the transaction file with
// its control record (record 1), and PTRAN2 on the purchase ledger. Each
// program numbers its files as its dialogue always has (the lock requests
// name them), so the numbers are a plan handed in once and kept private;
// callers read and write accounts, transactions and the header by name.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common_area.h"
#include "store/account_records.h"
#include "store/file_access.h"
#include "store/transaction_chain.h"
#include "store/transaction_records.h"

namespace daybook {

// The last record a transaction file can have: its record pointers are 2 bytes.
inline constexpr long kLastTransactionRecord = 32767;

// The file numbers of one program's ledger files; 0 for a file it never opens.
struct LedgerFileNumbers {
    int name = 0;
    int balance = 0;
    int extension = 0;
    int transactions = 0;
    int ptran2 = 0;
};

// Account maintenance, the lists and the listings.
inline constexpr LedgerFileNumbers kAccountProgramFiles{.name = 1, .balance = 4, .extension = 5, .transactions = 2};
// Ledger entry and the posting programs built like it.
inline constexpr LedgerFileNumbers kPostingProgramFiles{.name = 1, .balance = 2, .transactions = 3, .ptran2 = 4};

// One account's records as read. The balance record's bytes are kept so
// that a rewrite leaves every number nobody changed exactly as it was.
struct AccountRecords {
    AccountName name;
    AccountBalance balance;
    Record balance_as_read;
    AccountExtension extension;   // the free record when extension files are off
};

class LedgerBooks {
public:
    LedgerBooks(FileAccess& files, const CommonArea& common, LedgerFileNumbers numbers);

    // Settings of the selected ledger.
    bool sales() const { return sales_; }
    bool open_item() const { return open_item_; }
    // Configuration character 30: telex and contact names in CUSTEXT / SUPPEXT.
    bool extension_in_use() const { return extension_in_use_; }
    // Configuration character 46 on the purchase ledger.
    bool ptran2_in_use() const { return ptran2_in_use_; }
    // A file of the ledger's drive and folder ("C:" + name).
    std::string ledger_file(std::string_view name) const { return ledger_path_ + std::string(name); }
    std::string name_file_name() const;
    std::string balance_file_name() const;
    std::string extension_file_name() const;
    std::string transaction_file_name() const;
    // "STRAN" or "PTRAN", as a damaged chain's run-time error names it.
    std::string transaction_file_label() const { return sales_ ? "STRAN" : "PTRAN"; }

    // The name and balance files, and the extension file when in use and
    // the program has a number for it.
    void open_accounts();
    // The transaction file, and PTRAN2 when in use and numbered.
    void open_transactions();
    void close_transactions();
    bool transactions_open() const;
    // For a program that only reads the ledger, or holds its files locked
    // whole: each open file is read whole now, in one piece, and the reads
    // come from what was read (FileAccess::read_whole) until read_in_place.
    void read_whole_files();
    // The same for the account files only (a program that reads no items).
    void read_whole_accounts();
    void read_in_place();

    // Accounts.
    AccountName read_account_name(int account) const;
    AccountBalance read_account_balance(int account) const;
    Record read_account_balance_record(int account) const;
    AccountExtension read_account_extension(int account) const;
    // Name, balance and (when the extension file is open) extension records.
    AccountRecords read_account(int account) const;
    void write_account_name(int account, const AccountName& name);
    // A whole new balance record (created or returned to the free state).
    void write_account_balance(int account, const AccountBalance& balance);
    // Over the record as read, keeping unchanged numbers' bytes.
    void write_account_balance(int account, const AccountBalance& balance, const Record& as_read);
    void write_account_extension(int account, const AccountExtension& extension);
    void lock_name(int account) { files_.lock_record(numbers_.name, account); }
    void unlock_name(int account) { files_.unlock_record(numbers_.name, account); }
    void lock_balance(int account) { files_.lock_record(numbers_.balance, account); }
    void unlock_balance(int account) { files_.unlock_record(numbers_.balance, account); }
    void lock_extension(int account) { files_.lock_record(numbers_.extension, account); }
    void unlock_extension(int account) { files_.unlock_record(numbers_.extension, account); }

    // Transactions (the transaction file open).
    LedgerTransaction read_transaction(long record) const;
    void write_transaction(long record, const LedgerTransaction& transaction);
    // A rewrite over the record as read, keeping the bytes of unchanged numbers.
    Record read_transaction_record(long record) const;
    void write_transaction(long record, const LedgerTransaction& transaction, const Record& as_read);
    void lock_transaction(long record) { files_.lock_record(numbers_.transactions, record); }
    void unlock_transaction(long record) { files_.unlock_record(numbers_.transactions, record); }
    Ptran2Record read_ptran2(long record) const;
    void write_ptran2(long record, const Ptran2Record& ptran2);
    void lock_ptran2(long record) { files_.lock_record(numbers_.ptran2, record); }
    void unlock_ptran2(long record) { files_.unlock_record(numbers_.ptran2, record); }
    long transaction_record_count() const { return files_.record_count(numbers_.transactions); }
    // Records still free after the last used, from record 1 as it stands
    // now: the 2-byte record pointers stop the file at record 32,767.
    long transaction_records_left() const;
    // The account's transactions in chain order; a damaged chain stops the
    // walk with the store's run-time error naming the file and record.
    std::vector<long> chain_of(int first_transaction) const;
    void for_each_transaction(int first_transaction,
                              const std::function<void(long record, const LedgerTransaction&)>& visit) const;
    // The same walk, ended early by a visit that returns false.
    void for_each_transaction_while(int first_transaction,
                                    const std::function<bool(long record, const LedgerTransaction&)>& visit) const;
    // The five steps of a posting program's append (see append_transaction).
    long append_transaction(int account, const LedgerTransaction& transaction, const AppendOptions& options);
    // Purchase invoice numbering: steps record 1's counter under its lock.
    int step_purchase_invoice_counter();

    // The ledger header (record 1 of the transaction file).
    // Opens the transaction file, locks it, reads record 1, unlocks and
    // closes it again (unless it was already open).
    LedgerControl read_header();
    // Opens the transaction file and locks it; record 1 is read and the file
    // stays locked until release_header writes it back.
    LedgerControl hold_header();
    void release_header(const LedgerControl& header);
    // With the transaction file open, record 1 without a lock (display only).
    LedgerControl peek_header() const;
    void lock_header() { files_.lock_file(numbers_.transactions); }
    void unlock_header() { files_.unlock_file(numbers_.transactions); }

    FileAccess& files() { return files_; }
    const FileAccess& files() const { return files_; }
    void close_all() { files_.close_all(); }

private:
    FileAccess& files_;
    LedgerFileNumbers numbers_;
    std::string ledger_path_;
    std::string account_file_name_;
    std::string control_file_name_;
    std::string transaction_file_name_;
    bool sales_ = true;
    bool open_item_ = false;
    bool extension_in_use_ = false;
    bool ptran2_in_use_ = false;
    bool header_opened_here_ = false;
};

// Whether an account number is free: its name record holds the free mark.
inline bool is_free(const LedgerBooks& books, int account) { return is_free_account(books.read_account_name(account)); }

}  // namespace daybook
