// Opening the selected ledger's files and moving its records in and out.
#include "store/ledger_books.h"

namespace daybook {

// Gives a ledger's programs typed access to its files: records are read by file and record number
// and decoded, then encoded again on the way back. File names and settings are copied from the
// common area at construction, so a ledger selected later needs a new object, while the file
// access is only referred to and must outlive this one. Files are opened before their records are
// used. hold_header() and release_header() bracket a change to record 1 and share
// header_opened_here_, so they are called in pairs.
LedgerBooks::LedgerBooks(FileAccess& files, const CommonArea& common, LedgerFileNumbers numbers)
    : files_(files),
      numbers_(numbers),
      ledger_path_(common.ledger_path),
      account_file_name_(common.account_file_name),
      control_file_name_(common.control_file_name),
      transaction_file_name_(common.transaction_file_name),
      sales_(common.sales()),
      open_item_(common.ledger_method == "O"),
      extension_in_use_(common.config(30) == 'Y'),
      ptran2_in_use_(!common.sales() && common.config(46) == 'Y') {}

std::string LedgerBooks::name_file_name() const { return ledger_file(account_file_name_); }
std::string LedgerBooks::balance_file_name() const { return ledger_file(control_file_name_); }
std::string LedgerBooks::extension_file_name() const { return ledger_file(sales_ ? "CUSTEXT" : "SUPPEXT"); }
std::string LedgerBooks::transaction_file_name() const { return ledger_file(transaction_file_name_); }

void LedgerBooks::open_accounts() {
    files_.open(numbers_.name, name_file_name(), kAccountRecordLength);
    files_.open(numbers_.balance, balance_file_name(), kAccountRecordLength);
    // Both the setting and a number are needed: kPostingProgramFiles leaves the extension number
    // 0, so those programs do not open the file even when the setting is on.
    if (extension_in_use_ && numbers_.extension != 0) {
        files_.open(numbers_.extension, extension_file_name(), kAccountRecordLength);
    }
}

void LedgerBooks::open_transactions() {
    files_.open(numbers_.transactions, transaction_file_name(), kTransactionRecordLength);
    if (ptran2_in_use_ && numbers_.ptran2 != 0) {
        files_.open(numbers_.ptran2, ledger_file("PTRAN2"), kTransactionRecordLength);
    }
}

void LedgerBooks::close_transactions() {
    files_.close(numbers_.transactions);
    // Asks whether the file is open, since a numbered PTRAN2 was left unopened if its setting is
    // off.
    if (numbers_.ptran2 != 0 && files_.is_open(numbers_.ptran2)) files_.close(numbers_.ptran2);
}

bool LedgerBooks::transactions_open() const { return files_.is_open(numbers_.transactions); }

// Covers the files open at this moment, so it is called after the opens; a file opened later is
// not included.
void LedgerBooks::read_whole_files() {
    read_whole_accounts();
    for (int number : {numbers_.transactions, numbers_.ptran2}) {
        if (number != 0 && files_.is_open(number)) files_.read_whole(number);
    }
}

void LedgerBooks::read_whole_accounts() {
    for (int number : {numbers_.name, numbers_.balance, numbers_.extension}) {
        if (number != 0 && files_.is_open(number)) files_.read_whole(number);
    }
}

void LedgerBooks::read_in_place() {
    for (int number : {numbers_.name, numbers_.balance, numbers_.extension, numbers_.transactions, numbers_.ptran2}) {
        if (number != 0 && files_.is_open(number)) files_.read_in_place(number);
    }
}

AccountName LedgerBooks::read_account_name(int account) const {
    return AccountName::decode(files_.read(numbers_.name, account));
}

AccountBalance LedgerBooks::read_account_balance(int account) const {
    return AccountBalance::decode(files_.read(numbers_.balance, account));
}

Record LedgerBooks::read_account_balance_record(int account) const { return files_.read(numbers_.balance, account); }

AccountExtension LedgerBooks::read_account_extension(int account) const {
    // Goes by the file being open, not by the setting, so a caller without the file gets the free
    // record and needs no check of its own.
    if (numbers_.extension == 0 || !files_.is_open(numbers_.extension)) return AccountExtension::free();
    return AccountExtension::decode(files_.read(numbers_.extension, account));
}

AccountRecords LedgerBooks::read_account(int account) const {
    AccountRecords records;
    records.name = read_account_name(account);
    // Read once and decoded from those same bytes, so that balance and balance_as_read agree; a
    // second read could bring in another program's change.
    records.balance_as_read = read_account_balance_record(account);
    records.balance = AccountBalance::decode(records.balance_as_read);
    records.extension = read_account_extension(account);
    return records;
}

void LedgerBooks::write_account_name(int account, const AccountName& name) {
    files_.write(numbers_.name, account, name.encode());
}

void LedgerBooks::write_account_balance(int account, const AccountBalance& balance) {
    files_.write(numbers_.balance, account, balance.encode());
}

void LedgerBooks::write_account_balance(int account, const AccountBalance& balance, const Record& as_read) {
    files_.write(numbers_.balance, account, balance.encode_over(as_read));
}

// Unlike the read, this does not look whether the extension file is open; the caller has to know
// that it is.
void LedgerBooks::write_account_extension(int account, const AccountExtension& extension) {
    files_.write(numbers_.extension, account, extension.encode());
}

LedgerTransaction LedgerBooks::read_transaction(long record) const {
    return LedgerTransaction::decode(files_.read(numbers_.transactions, record));
}

void LedgerBooks::write_transaction(long record, const LedgerTransaction& transaction) {
    files_.write(numbers_.transactions, record, transaction.encode());
}

Record LedgerBooks::read_transaction_record(long record) const { return files_.read(numbers_.transactions, record); }

void LedgerBooks::write_transaction(long record, const LedgerTransaction& transaction, const Record& as_read) {
    files_.write(numbers_.transactions, record, transaction.encode_over(as_read));
}

Ptran2Record LedgerBooks::read_ptran2(long record) const {
    return Ptran2Record::decode(files_.read(numbers_.ptran2, record));
}

void LedgerBooks::write_ptran2(long record, const Ptran2Record& ptran2) {
    files_.write(numbers_.ptran2, record, ptran2.encode());
}

std::vector<long> LedgerBooks::chain_of(int first_transaction) const {
    return walk_chain(files_, numbers_.transactions, transaction_file_label(), first_transaction);
}

void LedgerBooks::for_each_transaction(int first_transaction,
                                       const std::function<void(long, const LedgerTransaction&)>& visit) const {
    for_each_in_chain(files_, numbers_.transactions, transaction_file_label(), first_transaction, visit);
}

void LedgerBooks::for_each_transaction_while(int first_transaction,
                                             const std::function<bool(long, const LedgerTransaction&)>& visit) const {
    for_each_in_chain_while(files_, numbers_.transactions, transaction_file_label(), first_transaction, visit);
}

long LedgerBooks::append_transaction(int account, const LedgerTransaction& transaction, const AppendOptions& options) {
    // The options are copied so that the ledger's own label can replace whatever file_name the
    // caller set. The call below is qualified with daybook:: because the member of the same name
    // hides the free function.
    AppendOptions named = options;
    named.file_name = transaction_file_label();
    return daybook::append_transaction(files_, numbers_.transactions, numbers_.balance, account, transaction,
                                       open_item_, named);
}

long LedgerBooks::transaction_records_left() const {
    // A last used record of 32,700 leaves 67. No lock is taken, so another program's append can
    // make the figure too high by the time it is used.
    return kLastTransactionRecord - peek_header().last_record_used;
}

int LedgerBooks::step_purchase_invoice_counter() {
    return daybook::step_purchase_invoice_counter(files_, numbers_.transactions);
}

LedgerControl LedgerBooks::hold_header() {
    // Noted before the open, so that the release closes the file only if it was opened here. There
    // is a single flag, so holds do not nest: a second one would find the file open, clear the
    // flag, and the file would stay open after the release.
    header_opened_here_ = !transactions_open();
    if (header_opened_here_) files_.open(numbers_.transactions, transaction_file_name(), kTransactionRecordLength);
    // Locked before record 1 is read, so the header returned cannot be changed by another program
    // that locks the file until it is written back.
    files_.lock_file(numbers_.transactions);
    return peek_header();
}

void LedgerBooks::release_header(const LedgerControl& header) {
    // Written while the lock still stands, so the next program to hold the header reads the new
    // values.
    files_.write(numbers_.transactions, kLedgerControlRecord, header.encode());
    files_.unlock_file(numbers_.transactions);
    if (header_opened_here_) files_.close(numbers_.transactions);
    header_opened_here_ = false;
}

LedgerControl LedgerBooks::read_header() {
    // Ends the hold without writing record 1. Not for use between hold_header() and
    // release_header(): it unlocks the file and clears the flag the release depends on.
    const LedgerControl header = hold_header();
    files_.unlock_file(numbers_.transactions);
    if (header_opened_here_) files_.close(numbers_.transactions);
    header_opened_here_ = false;
    return header;
}

LedgerControl LedgerBooks::peek_header() const {
    return LedgerControl::decode(files_.read(numbers_.transactions, kLedgerControlRecord));
}

}  // namespace daybook
